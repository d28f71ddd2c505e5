#pragma once
// Local notifications on a machine that cannot deliver them: the channels and the pending reminders, with all
// their fields, are kept in notifications.json in the data folder, rewritten whole at every change and read
// back at start. Nothing is ever shown, so nothing is ever delivered or dismissed. Main thread only.

#include "engine/device/Notifications.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Platform
{

class OfflineNotifications final : public Engine::Device::LocalNotifications
{
public:
    static constexpr const char* FileName = "notifications.json";

    struct Pending
    {
        Engine::Device::Notification Notification;
        std::string ChannelId;
    };

    /// Reads what InFolder holds; an unreadable file is reported and left for the next write to replace.
    explicit OfflineNotifications(const std::filesystem::path& InFolder);

    void RegisterChannel(const Engine::Device::NotificationChannel& InChannel) override;
    void Schedule(const Engine::Device::Notification& InNotification, const std::string& InChannelId) override;
    void Cancel(int InId) override;
    void CancelAll() override;
    void Dismiss(int /*InId*/) override {}
    void DismissAll() override {}
    void OnForegrounding() override {}
    void OnBackgrounding() override {}

    const std::vector<Engine::Device::NotificationChannel>& Channels() const { return ChannelList; }
    const std::vector<Pending>& PendingNotifications() const { return PendingList; }

private:
    void Read();
    void Write();

    std::filesystem::path Path;
    std::vector<Engine::Device::NotificationChannel> ChannelList;
    std::vector<Pending> PendingList;
    bool bReportedFailure = false;
};

} // namespace Platform
