/*
 * Turns the application's pauses and resumes into scheduled and cancelled reminders. OnCreate()
 * subscribes to the pause event, but the handler ignores it until Initialize() has stored the
 * texts and built the platform wrapper. From then on a pause leads through OnBackgrounding() to
 * ScheduleAllNotifications(), which hands one notification per reminder to the platform, and a
 * resume leads to OnForegrounding(), which cancels the same ids. Platform stays null on a device
 * without local notifications, and scheduling or cancelling then has no effect.
 */
#include "services/notifications/GameNotificationsManager.h"

#include "engine/core/Log.h"
#include "engine/device/AppLifecycle.h"
#include "engine/scene/World.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/core/Settings.h"
#include "framework/locale/Locale.h"
#include "framework/persistence/Persistence.h"

#include <stdexcept>

namespace Notifications
{
namespace
{
// Four pairs of title and description, the least that ScheduleAllNotifications() accepts; AllTexts
// adds the pair for the reminder some hours later.
constexpr std::size_t DayTexts = 8;
constexpr std::size_t AllTexts = 10;
constexpr int LaterHours = 8;

} // namespace

void GameNotificationsManager::OnCreate()
{
    if (Engine::Device::AppLifecycle* App = GetWorld().Service<Engine::Device::AppLifecycle>())
        App->EventOnApplicationPause.Add(this, &GameNotificationsManager::OnApplicationPause);
}

void GameNotificationsManager::OnDestroy()
{
    if (Engine::Device::AppLifecycle* App = GetWorld().Service<Engine::Device::AppLifecycle>())
        App->EventOnApplicationPause.Remove(this, &GameNotificationsManager::OnApplicationPause);
    // Destroying the platform also takes its own listener off the device's notification event.
    Platform.reset();
}

void GameNotificationsManager::Initialize(std::string InChannel, std::vector<std::string> InNotificationStrings)
{
    if (Initialized)
        throw std::logic_error("NotificationsManager already initialized.");
    NotificationTexts = std::move(InNotificationStrings);
    // Set before the device is looked up, so a device without notifications still counts as
    // initialised: scheduling does not throw there, but a second Initialize() does.
    Initialized = true;

    Engine::Device::LocalNotifications* Device = GetWorld().Service<Engine::Device::LocalNotifications>();
    if (!Device)
    {
        Engine::Log::Error("This device has no local notifications.");
        return;
    }
    Platform = std::make_unique<GameNotificationsPlatform>(*Device);
    // Copied here because the same string is moved into Channel.Id below; reminders are scheduled
    // on this id, so the two must match.
    Platform->DefaultChannelId = InChannel;

    GameNotificationChannel Channel;
    Channel.Id = std::move(InChannel);
    Channel.Name = "Game Channel";
    Channel.Description = "Generic notifications";
    Channel.Style = NotificationStyle::Popup;
    Channel.ShowsBadge = false;
    Channel.ShowLights = true;
    Channel.Vibrates = true;
    Channel.HighPriority = true;
    Channel.Privacy = PrivacyMode::Public;
    Platform->RegisterChannel(Channel);

    // The game is already in the foreground at this point and no resume event announces it, so the
    // visit is counted and leftover reminders are cancelled by hand.
    OnForegrounding();
}

void GameNotificationsManager::Initialize(std::string InChannel)
{
    if (InChannel.empty())
        if (const Tamblo::Settings* Held = Tamblo::Settings::Current())
            InChannel = Held->GetString("ApplicationId").value_or("");
    std::vector<std::string> Texts;
    // The order matters: ScheduleAllNotifications() picks the texts by index, title first, so DAY7
    // must stay at 6 and 7 and 8HOURS at 8 and 9.
    for (const char* Id :
         {"SID_NOTIF_DAY1_T", "SID_NOTIF_DAY1_D", "SID_NOTIF_DAY2_T", "SID_NOTIF_DAY2_D", "SID_NOTIF_DAY3_T",
          "SID_NOTIF_DAY3_D", "SID_NOTIF_DAY7_T", "SID_NOTIF_DAY7_D", "SID_NOTIF_8HOURS_T", "SID_NOTIF_8HOURS_D"})
        Texts.push_back(Tamblo::Locale::GetText(Id));
    Initialize(std::move(InChannel), std::move(Texts));
}

void GameNotificationsManager::RequireInitialized() const
{
    if (!Initialized)
        throw std::logic_error("Must call Initialize() first.");
}

Engine::Device::Notification GameNotificationsManager::CreateNotification() const
{
    RequireInitialized();
    Engine::Device::Notification Made;
    Made.SmallIcon = SmallIcon;
    Made.LargeIcon = LargeIcon;
    Made.Color = AccentColor;
    return Made;
}

int GameNotificationsManager::ScheduleNotification(const Engine::Device::Notification& InNotification)
{
    RequireInitialized();
    // Without a platform nothing is scheduled, yet the caller still gets the notification's own id
    // back.
    return Platform ? Platform->ScheduleNotification(InNotification) : InNotification.Id;
}

void GameNotificationsManager::CancelNotification(int InId)
{
    if (Platform)
        Platform->CancelNotification(InId);
}

void GameNotificationsManager::CancelAllNotifications()
{
    if (Platform)
        Platform->CancelAllNotifications();
}

void GameNotificationsManager::DismissNotification(int InId)
{
    if (Platform)
        Platform->DismissNotification(InId);
}

void GameNotificationsManager::DismissAllNotifications()
{
    if (Platform)
        Platform->DismissAllNotifications();
}

void GameNotificationsManager::OnForegrounding()
{
    if (Platform)
        Platform->OnForegrounding();
    Tamblo::Persistence::AddVisitedTime(Engine::DateTime::Now());
    // These are the ids that CreateAndSchedule() assigns; a new reminder type must be added here
    // too, or it would still arrive after the player has returned.
    for (const NotificationType Id : {NotificationType::HOURS, NotificationType::DAY_NEXT, NotificationType::DAY_2,
                                      NotificationType::DAY_3, NotificationType::DAY_7})
        CancelNotification(static_cast<int>(Id));
}

void GameNotificationsManager::OnBackgrounding()
{
    if (Platform)
        Platform->OnBackgrounding();
    ScheduleAllNotifications();
}

void GameNotificationsManager::ScheduleAllNotifications()
{
    // Eight or nine texts give the four day reminders, ten or more give all five, and fewer than
    // eight give none.
    if (!Initialized || NotificationTexts.size() < DayTexts)
    {
        Engine::Log::Error("Cant show notifications!");
        return;
    }
    const int Hour = Tamblo::Persistence::GetMostVisitedTime();
    const Engine::DateTime Midnight = Engine::DateTime::Now().Date();
    // Counts whole days from today's midnight, not from the moment of the pause. With a busiest
    // hour of 18, a pause on Monday at 23:30 puts the first reminder on Tuesday at 18:00.
    const auto At = [&](int InDays) { return Midnight.AddDays(InDays).AddHours(Hour); };
    const std::vector<std::string>& T = NotificationTexts;
    CreateAndSchedule(NotificationType::DAY_NEXT, T[0], T[1], At(1));
    CreateAndSchedule(NotificationType::DAY_2, T[2], T[3], At(2));
    CreateAndSchedule(NotificationType::DAY_3, T[4], T[5], At(3));
    CreateAndSchedule(NotificationType::DAY_7, T[6], T[7], At(7));
    // This one counts from the present moment instead, so a pause at 21:00 makes it due at 05:00.
    if (T.size() >= AllTexts)
        CreateAndSchedule(NotificationType::HOURS, T[8], T[9], Engine::DateTime::Now().AddHours(LaterHours));
}

void GameNotificationsManager::CreateAndSchedule(NotificationType InId, const std::string& InTitle,
                                                 const std::string& InBody, Engine::DateTime InTime)
{
    Engine::Device::Notification Made = CreateNotification();
    Made.Id = static_cast<int>(InId);
    Made.Title = InTitle;
    // Only the body has its written line breaks converted; the title is passed on as it stands.
    Made.Body = Tamblo::ExtensionMethods::WithLineBreaks(InBody, 'n');
    Made.DeliveryTime = InTime;
    ScheduleNotification(Made);
}

void GameNotificationsManager::OnApplicationPause(bool bInPaused)
{
    // The subscription starts in OnCreate(), so a pause can arrive before Initialize(). Without a
    // platform, visits are not counted here either.
    if (!Platform || !Initialized)
        return;
    if (bInPaused)
        OnBackgrounding();
    else
        OnForegrounding();
}

} // namespace Notifications
