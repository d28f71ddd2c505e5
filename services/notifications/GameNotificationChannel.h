#pragma once
// A channel of local notifications, as the game registers it with the device.

#include "engine/device/Notifications.h"

#include <string>

namespace Notifications
{

using NotificationStyle = Engine::Device::ENotificationStyle;
using PrivacyMode = Engine::Device::ENotificationPrivacy;

struct GameNotificationChannel
{
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = false;
    bool ShowLights = false;
    bool Vibrates = false;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Default;
    PrivacyMode Privacy = PrivacyMode::Private;

    Engine::Device::NotificationChannel ToDevice() const
    {
        return {Id, Name, Description, ShowsBadge, ShowLights, Vibrates, HighPriority, Style, Privacy};
    }
};

} // namespace Notifications
