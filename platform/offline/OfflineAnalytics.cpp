/*
 * Turns each analytics event into one JSON object and appends it through AnalyticsFile. Metrics
 * events are written as they come, while profile attributes gather in memory until a report writes
 * them. Revenue events pass only while collection is on, and the dependency check answers on its
 * own thread, which has to be joined before another check starts or the service is destroyed.
 */
#include "platform/offline/OfflineAnalytics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Platform
{
namespace
{
nlohmann::ordered_json ParamsJson(const Engine::Device::AnalyticsParams& InParams)
{
    // Starting from an object makes an event without parameters write {} instead of null.
    nlohmann::ordered_json Out = nlohmann::ordered_json::object();
    for (const auto& [Key, Value] : InParams)
    {
        nlohmann::ordered_json& Slot = Out[Key];
        std::visit([&Slot](const auto& InHeld) { Slot = InHeld; }, Value);
    }
    return Out;
}
} // namespace

void AnalyticsFile::Append(std::string_view InSdk, const std::string& InEvent,
                           const Engine::Device::AnalyticsParams& InParams)
{
    nlohmann::ordered_json Line;
    Line["sdk"] = InSdk;
    Line["event"] = InEvent;
    Line["params"] = ParamsJson(InParams);
    std::ofstream Out(Path, std::ios::binary | std::ios::app);
    // Indent -1 keeps the object on one line. The replace handler substitutes invalid UTF-8, where
    // the default one would throw.
    Out << Line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    Out.flush();
    if (Out || bReportedFailure)
        return;
    bReportedFailure = true;
    Engine::Log::Error(fmt::format("Unable to write the analytics to {}", Path.string()));
}

void OfflineMetrics::ReportEvent(const std::string& InName, const Engine::Device::AnalyticsParams& InParams)
{
    File->Append("metrics", InName, InParams);
}

void OfflineMetrics::SetProfileAttribute(const std::string& InName, const std::string& InValue)
{
    Profile.Set(InName, InValue);
}

void OfflineMetrics::ReportUserProfile()
{
    // The profile is not cleared, so each report repeats every attribute set so far.
    File->Append("metrics", "profile", Profile);
}

OfflineRevenueAnalytics::~OfflineRevenueAnalytics()
{
    FinishCheck();
}

void OfflineRevenueAnalytics::FinishCheck()
{
    if (Checker.joinable())
        Checker.join();
}

void OfflineRevenueAnalytics::CheckAndFixDependencies(CheckDone InDone)
{
    // Assigning to a thread that is still joinable ends the program, so an earlier check is waited
    // for. InDone runs on the worker and must not call FinishCheck, or the thread would join
    // itself.
    FinishCheck();
    Checker = std::thread([Done = std::move(InDone)] { Done(Engine::Device::EDependencyStatus::Available); });
}

void OfflineRevenueAnalytics::LogEvent(const std::string& InName, const Engine::Device::AnalyticsParams& InParams)
{
    if (bCollecting)
        File->Append("revenue", InName, InParams);
}

void OfflineAttribution::Init(const std::string& InDevKey, const std::string& /*InAppId*/)
{
    bHasKey = !InDevKey.empty();
}

void OfflineAttribution::Start()
{
    // The key is a secret: only whether there is one is told.
    Engine::Log::Info(fmt::format("Attribution: started offline{}{}", bHasKey ? "" : " without a developer key",
                                  bDebug ? ", in debug mode" : ""));
}

} // namespace Platform
