#pragma once
// The device's local notifications: channels, and reminders scheduled for a local time that the device
// delivers while the game is away. Main thread only.

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace Engine::Device
{

enum class ENotificationStyle : std::int8_t
{
    None = 0,
    NoSound = 2,
    Default = 3,
    Popup = 4
};

enum class ENotificationPrivacy : std::int8_t
{
    Secret = -1,
    Private = 0,
    Public = 1
};

struct NotificationChannel
{
    std::string Id;
    std::string Name;
    std::string Description;
    bool bShowsBadge = false;
    bool bShowLights = false;
    bool bVibrates = false;
    bool bHighPriority = false;
    ENotificationStyle Style = ENotificationStyle::Default;
    ENotificationPrivacy Privacy = ENotificationPrivacy::Private;
};

struct NotificationColor
{
    std::uint8_t R = 0, G = 0, B = 0, A = 255;
};

struct Notification
{
    int Id = 0;
    std::string Title;
    std::string Body;
    DateTime DeliveryTime; // local
    std::string SmallIcon;
    std::string LargeIcon;
    NotificationColor Color;
};

class LocalNotifications
{
public:
    virtual ~LocalNotifications() = default;

    /// Raised when a notification arrives while the game runs.
    Event<const Notification&> EventNotificationReceived;

    virtual void RegisterChannel(const NotificationChannel& InChannel) = 0;
    /// Schedules InNotification on the channel, replacing a pending one with the same id.
    virtual void Schedule(const Notification& InNotification, const std::string& InChannelId) = 0;
    /// Removes a pending notification.
    virtual void Cancel(int InId) = 0;
    virtual void CancelAll() = 0;
    /// Removes a delivered notification from the device's list.
    virtual void Dismiss(int InId) = 0;
    virtual void DismissAll() = 0;
    virtual void OnForegrounding() = 0;
    virtual void OnBackgrounding() = 0;
};

} // namespace Engine::Device
