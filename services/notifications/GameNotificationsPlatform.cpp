/*
 * Forwards the manager's calls to the device service it was built with, which it refers to but
 * does not own. Scheduling adds the default channel, registering converts the channel to the
 * device's form, and a notification received during play is only logged.
 */
#include "services/notifications/GameNotificationsPlatform.h"

#include "engine/core/Log.h"

namespace Notifications
{

GameNotificationsPlatform::GameNotificationsPlatform(Engine::Device::LocalNotifications& InDevice) : Device(InDevice)
{
    Device.EventNotificationReceived.Add(this, &GameNotificationsPlatform::OnNotificationReceived);
}

GameNotificationsPlatform::~GameNotificationsPlatform()
{
    // Undoes the constructor's Add: the event belongs to the device service, which can outlive
    // this object and must not call into it afterwards.
    Device.EventNotificationReceived.Remove(this, &GameNotificationsPlatform::OnNotificationReceived);
}

void GameNotificationsPlatform::RegisterChannel(const GameNotificationChannel& InChannel)
{
    Device.RegisterChannel(InChannel.ToDevice());
}

int GameNotificationsPlatform::ScheduleNotification(const Engine::Device::Notification& InNotification)
{
    // DefaultChannelId is read on each call, so it has to be set before the first notification is
    // scheduled.
    Device.Schedule(InNotification, DefaultChannelId);
    return InNotification.Id;
}

void GameNotificationsPlatform::CancelNotification(int InId)
{
    Device.Cancel(InId);
}

void GameNotificationsPlatform::CancelAllNotifications()
{
    Device.CancelAll();
}

void GameNotificationsPlatform::DismissNotification(int InId)
{
    Device.Dismiss(InId);
}

void GameNotificationsPlatform::DismissAllNotifications()
{
    Device.DismissAll();
}

void GameNotificationsPlatform::OnForegrounding()
{
    Device.OnForegrounding();
}

void GameNotificationsPlatform::OnBackgrounding()
{
    Device.OnBackgrounding();
}

void GameNotificationsPlatform::OnNotificationReceived(const Engine::Device::Notification& InNotification)
{
    Engine::Log::Info(fmt::format("Notification {} arrived while playing.", InNotification.Id));
}

} // namespace Notifications
