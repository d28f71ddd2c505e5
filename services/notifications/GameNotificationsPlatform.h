#pragma once
// The game's side of the device's local notifications: a default channel, and the one listener of the
// device's notification-received event, for as long as it lives.

#include "engine/device/Notifications.h"
#include "services/notifications/GameNotificationChannel.h"

#include <string>

namespace Notifications
{

class GameNotificationsPlatform
{
public:
    explicit GameNotificationsPlatform(Engine::Device::LocalNotifications& InDevice);
    ~GameNotificationsPlatform();
    GameNotificationsPlatform(const GameNotificationsPlatform&) = delete;
    GameNotificationsPlatform& operator=(const GameNotificationsPlatform&) = delete;

    std::string DefaultChannelId;

    void RegisterChannel(const GameNotificationChannel& InChannel);
    /// Schedules on the default channel; returns the notification's id.
    int ScheduleNotification(const Engine::Device::Notification& InNotification);
    void CancelNotification(int InId);
    void CancelAllNotifications();
    void DismissNotification(int InId);
    void DismissAllNotifications();
    void OnForegrounding();
    void OnBackgrounding();

private:
    void OnNotificationReceived(const Engine::Device::Notification& InNotification);

    Engine::Device::LocalNotifications& Device;
};

} // namespace Notifications
