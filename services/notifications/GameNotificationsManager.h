#pragma once
// The game's reminders. Once initialised with a channel and its texts, it schedules reminders for days 1,
// 2, 3 and 7 at the player's busiest hour of the day whenever the application goes to the background, and
// cancels them, counting a visit, whenever it comes back. It is the one listener of the application's pause.
// - Texts come in title and description pairs: days 1, 2, 3, 7, then an optional one 8 hours later. Line
//   breaks in them are written as the two characters \n.
// - A reminder is due at local midnight of the day it names plus the busiest hour, in the local time of that
//   day, summer time included.
// - Initialising twice, or scheduling before initialising, throws std::logic_error.

#include "engine/device/Notifications.h"
#include "engine/scene/Component.h"
#include "services/notifications/GameNotificationsPlatform.h"

#include <memory>
#include <string>
#include <vector>

namespace Notifications
{

class GameNotificationsManager : public Engine::Component
{
public:
    enum class NotificationType
    {
        DAY_NEXT = 1,
        DAY_2 = 2,
        DAY_3 = 3,
        DAY_7 = 4,
        HOURS = 5
    };

    static constexpr const char* SmallIcon = "ic_stat_mail";
    static constexpr const char* LargeIcon = "big";
    static constexpr Engine::Device::NotificationColor AccentColor{0, 179, 2, 255};

    std::unique_ptr<GameNotificationsPlatform> Platform;
    bool Initialized = false;
    std::vector<std::string> NotificationTexts;

    void Initialize(std::string InChannel, std::vector<std::string> InNotificationStrings);
    /// The same with the localised texts of all five reminders; an empty channel is the application's id.
    void Initialize(std::string InChannel);

    /// A notification with the game's icons and colour.
    Engine::Device::Notification CreateNotification() const;
    int ScheduleNotification(const Engine::Device::Notification& InNotification);
    void CancelNotification(int InId);
    void CancelAllNotifications();
    void DismissNotification(int InId);
    void DismissAllNotifications();

    /// The application resumed (and at initialisation): counts a visit and cancels the reminders.
    virtual void OnForegrounding();
    /// The application paused: schedules the reminders anew.
    virtual void OnBackgrounding();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnApplicationPause(bool bInPaused);
    void ScheduleAllNotifications();
    void CreateAndSchedule(NotificationType InId, const std::string& InTitle, const std::string& InBody,
                           Engine::DateTime InTime);
    void RequireInitialized() const;
};

} // namespace Notifications
