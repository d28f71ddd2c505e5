#pragma once
// Analytics that never leave the machine: every event is one line of analytics.jsonl in the data folder,
// {"sdk":..., "event":..., "params":{...}}, with the parameters in their order. The metrics service ("metrics")
// and the revenue service ("revenue") write there; the attribution service only notes in the log that it
// started. Lines are written at once; a file that cannot be written is reported once.

#include "engine/device/Analytics.h"

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace Platform
{

class AnalyticsFile
{
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit AnalyticsFile(const std::filesystem::path& InFolder) : Path(InFolder / FileName) {}

    void Append(std::string_view InSdk, const std::string& InEvent, const Engine::Device::AnalyticsParams& InParams);
    const std::filesystem::path& FilePath() const { return Path; }

private:
    std::filesystem::path Path;
    bool bReportedFailure = false;
};

class OfflineMetrics final : public Engine::Device::AnalyticsSdk
{
public:
    explicit OfflineMetrics(std::shared_ptr<AnalyticsFile> InFile) : File(std::move(InFile)) {}

    void ReportEvent(const std::string& InName, const Engine::Device::AnalyticsParams& InParams) override;
    void SendEventsBuffer() override {}
    void SetProfileAttribute(const std::string& InName, const std::string& InValue) override;
    /// Writes the profile as a "profile" line.
    void ReportUserProfile() override;

private:
    std::shared_ptr<AnalyticsFile> File;
    Engine::Device::AnalyticsParams Profile;
};

/// Its dependency check answers from a worker thread, as a phone's service may.
class OfflineRevenueAnalytics final : public Engine::Device::RevenueAnalytics
{
public:
    explicit OfflineRevenueAnalytics(std::shared_ptr<AnalyticsFile> InFile) : File(std::move(InFile)) {}
    ~OfflineRevenueAnalytics() override;

    void CheckAndFixDependencies(CheckDone InDone) override;
    /// Waits for the check's thread to have answered, for a caller that must know it has.
    void FinishCheck();
    void SetCollectionEnabled(bool bInEnabled) override { bCollecting = bInEnabled; }
    /// Written only while collection is on.
    void LogEvent(const std::string& InName, const Engine::Device::AnalyticsParams& InParams) override;

private:
    std::shared_ptr<AnalyticsFile> File;
    std::thread Checker;
    bool bCollecting = false;
};

class OfflineAttribution final : public Engine::Device::Attribution
{
public:
    void SetDebug(bool bInDebug) override { bDebug = bInDebug; }
    void Init(const std::string& InDevKey, const std::string& InAppId) override;
    void Start() override;

private:
    bool bDebug = false;
    bool bHasKey = false;
};

} // namespace Platform
