/*
 * Holds channels and pending reminders in two lists and mirrors them to a JSON file. The
 * constructor reads the file once; from then on the lists lead, and a method that changes them
 * calls Write, which saves both together. The converters come in pairs, one to JSON and one back,
 * so a key added to one side belongs in the other too.
 */
#include "platform/offline/OfflineNotifications.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Platform
{
namespace
{
using Engine::Device::ENotificationPrivacy;
using Engine::Device::ENotificationStyle;
using Engine::Device::Notification;
using Engine::Device::NotificationChannel;
using Json = nlohmann::ordered_json;

std::string StyleName(ENotificationStyle InStyle)
{
    switch (InStyle)
    {
    case ENotificationStyle::None:
        return "None";
    case ENotificationStyle::NoSound:
        return "NoSound";
    case ENotificationStyle::Default:
        return "Default";
    case ENotificationStyle::Popup:
        break;
    }
    return "Popup";
}

// Searches through StyleName, so the names are spelled in one place; a new style has to join both
// that switch and this list. Text that matches none, such as "Loud" or an empty string, gives
// Default.
ENotificationStyle StyleOf(const std::string& InName)
{
    for (const ENotificationStyle S : {ENotificationStyle::None, ENotificationStyle::NoSound,
                                       ENotificationStyle::Default, ENotificationStyle::Popup})
        if (StyleName(S) == InName)
            return S;
    return ENotificationStyle::Default;
}

std::string PrivacyName(ENotificationPrivacy InPrivacy)
{
    switch (InPrivacy)
    {
    case ENotificationPrivacy::Secret:
        return "Secret";
    case ENotificationPrivacy::Private:
        return "Private";
    case ENotificationPrivacy::Public:
        break;
    }
    return "Public";
}

// Works as StyleOf does but falls back to Private, so missing or unknown text is not taken as
// Public.
ENotificationPrivacy PrivacyOf(const std::string& InName)
{
    for (const ENotificationPrivacy P :
         {ENotificationPrivacy::Secret, ENotificationPrivacy::Private, ENotificationPrivacy::Public})
        if (PrivacyName(P) == InName)
            return P;
    return ENotificationPrivacy::Private;
}

Json ChannelJson(const NotificationChannel& InChannel)
{
    return {{"id", InChannel.Id},
            {"name", InChannel.Name},
            {"description", InChannel.Description},
            {"showsBadge", InChannel.bShowsBadge},
            {"showLights", InChannel.bShowLights},
            {"vibrates", InChannel.bVibrates},
            {"highPriority", InChannel.bHighPriority},
            {"style", StyleName(InChannel.Style)},
            {"privacy", PrivacyName(InChannel.Privacy)}};
}

// A missing key takes the default given here; a key holding the wrong type throws, and Read
// catches it.
NotificationChannel ChannelOf(const Json& InJson)
{
    NotificationChannel C;
    C.Id = InJson.value("id", "");
    C.Name = InJson.value("name", "");
    C.Description = InJson.value("description", "");
    C.bShowsBadge = InJson.value("showsBadge", false);
    C.bShowLights = InJson.value("showLights", false);
    C.bVibrates = InJson.value("vibrates", false);
    C.bHighPriority = InJson.value("highPriority", false);
    C.Style = StyleOf(InJson.value("style", ""));
    C.Privacy = PrivacyOf(InJson.value("privacy", ""));
    return C;
}

Json PendingJson(const OfflineNotifications::Pending& InPending)
{
    const Notification& N = InPending.Notification;
    // PendingOf reads back only deliveryTime, the local form; deliveryTimeUtc is written beside it
    // for the same moment and is not read here.
    const Engine::DateTime Local = N.DeliveryTime.ToLocalTime();
    return {{"id", N.Id},
            {"channel", InPending.ChannelId},
            {"title", N.Title},
            {"body", N.Body},
            {"deliveryTime", Local.ToIsoText()},
            {"deliveryTimeUtc", Local.ToUniversalTime().ToIsoText()},
            {"smallIcon", N.SmallIcon},
            {"largeIcon", N.LargeIcon},
            {"color", {N.Color.R, N.Color.G, N.Color.B, N.Color.A}}};
}

OfflineNotifications::Pending PendingOf(const Json& InJson)
{
    OfflineNotifications::Pending P;
    Notification& N = P.Notification;
    N.Id = InJson.value("id", 0);
    P.ChannelId = InJson.value("channel", "");
    N.Title = InJson.value("title", "");
    N.Body = InJson.value("body", "");
    // Absent or unparsable text becomes a default DateTime, so the reminder is kept rather than
    // dropped.
    N.DeliveryTime = Engine::DateTime::ParseIsoText(InJson.value("deliveryTime", "")).value_or(Engine::DateTime());
    N.SmallIcon = InJson.value("smallIcon", "");
    N.LargeIcon = InJson.value("largeIcon", "");
    const Json Color = InJson.value("color", Json::array());
    // Anything but an array of four, such as [255, 0, 0], leaves the color the notification was
    // constructed with.
    if (Color.is_array() && Color.size() == 4)
        N.Color = {Color[0].get<std::uint8_t>(), Color[1].get<std::uint8_t>(), Color[2].get<std::uint8_t>(),
                   Color[3].get<std::uint8_t>()};
    return P;
}
} // namespace

OfflineNotifications::OfflineNotifications(const std::filesystem::path& InFolder) : Path(InFolder / FileName)
{
    Read();
}

void OfflineNotifications::Read()
{
    const std::optional<std::string> Text = Engine::ReadWholeFile(Path);
    if (!Text)
        return;
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // catches.
    const Json Parsed = Json::parse(*Text, nullptr, false);
    if (Parsed.is_discarded() || !Parsed.is_object())
    {
        Engine::Log::Error(fmt::format("The notifications in {} cannot be read; they start empty.", Path.string()));
        return;
    }
    try
    {
        for (const Json& C : Parsed.value("channels", Json::array()))
            ChannelList.push_back(ChannelOf(C));
        for (const Json& P : Parsed.value("pending", Json::array()))
            PendingList.push_back(PendingOf(P));
    }
    catch (const Json::exception&)
    {
        Engine::Log::Error(fmt::format("The notifications in {} cannot be read; they start empty.", Path.string()));
        // Entries may have been added before the throw. With two channels read and then a pending
        // id of "7" instead of 7, both lists are emptied, so nothing half read remains.
        ChannelList.clear();
        PendingList.clear();
    }
}

void OfflineNotifications::Write()
{
    Json Out;
    Out["channels"] = Json::array();
    for (const NotificationChannel& C : ChannelList)
        Out["channels"].push_back(ChannelJson(C));
    Out["pending"] = Json::array();
    for (const Pending& P : PendingList)
        Out["pending"].push_back(PendingJson(P));

    // Written beside and moved over, so that a crash never leaves half a file.
    std::filesystem::path Fresh = Path;
    Fresh += ".new";
    {
        // The inner block closes the stream before the rename, since some systems refuse to move
        // an open file.
        std::ofstream File(Fresh, std::ios::binary | std::ios::trunc);
        File << Out.dump(2) << '\n';
        // Flushing brings a write error out before the test. On failure the old file stays as it
        // was, and the lists keep the change for the next Write.
        File.flush();
        if (!File)
        {
            // exchange returns the flag's former value, so of both failure paths only the first
            // failure is logged.
            if (!std::exchange(bReportedFailure, true))
                Engine::Log::Error(fmt::format("Unable to write the notifications to {}", Path.string()));
            return;
        }
    }
    std::error_code Failed;
    // This overload puts a failure in Failed instead of throwing, and it replaces an existing
    // file.
    std::filesystem::rename(Fresh, Path, Failed);
    if (Failed && !std::exchange(bReportedFailure, true))
        Engine::Log::Error(fmt::format("Unable to write the notifications to {}", Path.string()));
}

void OfflineNotifications::RegisterChannel(const NotificationChannel& InChannel)
{
    const auto Same = [&](const NotificationChannel& C) { return C.Id == InChannel.Id; };
    // A channel with a known id is overwritten where it stands, so the order of channels holds.
    if (auto It = std::find_if(ChannelList.begin(), ChannelList.end(), Same); It != ChannelList.end())
        *It = InChannel;
    else
        ChannelList.push_back(InChannel);
    Write();
}

void OfflineNotifications::Schedule(const Notification& InNotification, const std::string& InChannelId)
{
    // Removing first keeps one reminder per id and moves a rescheduled one to the end: with 1, 2,
    // 3 pending, scheduling 2 again gives 1, 3, 2.
    std::erase_if(PendingList, [&](const Pending& P) { return P.Notification.Id == InNotification.Id; });
    PendingList.push_back({InNotification, InChannelId});
    Write();
}

void OfflineNotifications::Cancel(int InId)
{
    // An id that is not pending changes nothing, so the file is not rewritten.
    if (std::erase_if(PendingList, [InId](const Pending& P) { return P.Notification.Id == InId; }) > 0)
        Write();
}

void OfflineNotifications::CancelAll()
{
    if (PendingList.empty())
        return;
    PendingList.clear();
    Write();
}

} // namespace Platform
