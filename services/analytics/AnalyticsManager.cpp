/*
 * Starts the SDK components found from its object, then listens to AdsManager and turns each of
 * its events into a named event with parameters. Everything sent as an event passes through
 * CustomEvent, which asks Metrics for the live metrics component and drops the event when there is
 * none. The static calls reach that component through the single instance, so they work from
 * anywhere once the instance exists and its components have been started. bListening records
 * whether the handlers are attached, so that OnDestroy knows if there is anything to undo.
 */
#include "services/analytics/AnalyticsManager.h"

#include "engine/core/JsonFields.h"
#include "engine/device/Advertising.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AttributionComp.h"
#include "services/analytics/MetricsComp.h"

namespace BrontelAnalytics
{
namespace
{
constexpr const char* NoManagerText = "[Brontel] Analytics Manager doesn't exist!";
constexpr const char* NoMetricsText = "[Brontel] Metrics SDK is not initialized!";

std::string AdTypeName(Quorvel::EAdType InType)
{
    switch (InType)
    {
    case Quorvel::EAdType::REWARDED:
        return "rewarded";
    case Quorvel::EAdType::INTER:
        return "interstitial";
    case Quorvel::EAdType::BANNER:
        break;
    }
    return "banner";
}

// Keeps the parameter present with a visible text: an empty message is sent as "NULL", not as an
// empty string.
std::string OrNull(const std::string& InText)
{
    return InText.empty() ? "NULL" : InText;
}
} // namespace

void AnalyticsManager::Describe(Engine::Fields<AnalyticsManager>& InFields)
{
    InFields.Add("bInitOnAwake", &AnalyticsManager::bInitOnAwake)
        .Add("bSubscribeOnStart", &AnalyticsManager::bSubscribeOnStart);
}

void AnalyticsManager::OnCreate()
{
    // An object that fails to claim the instance starts no SDK, so a duplicate does not start them
    // a second time.
    if (!ClaimInstance())
        return;
    // With the flag off, nothing else in this class calls StartComponents; MetricsComp then stays
    // as it was, and while it is unset events are dropped with an error in the log.
    if (bInitOnAwake)
        StartComponents();
}

void AnalyticsManager::StartComponents()
{
    // The reference is kept even when StartSdk returns false, so Metrics can hand out a component
    // whose start failed. Neither SDK depends on the other here: a failed metrics start is logged
    // and attribution is still tried.
    MetricsComp = Owner().Find<BrontelAnalytics::MetricsComp>();
    if (MetricsComp && MetricsComp->StartSdk())
        Engine::Log::Info("[Brontel] Metrics SDK is initialized");
    else
        Engine::Log::Error(NoMetricsText);

    AttributionComp = Owner().Find<BrontelAnalytics::AttributionComp>();
    if (AttributionComp && AttributionComp->StartSdk())
        Engine::Log::Info("[Brontel] Attribution SDK is initialized");
    else
        Engine::Log::Error("[Brontel] Attribution SDK is not initialized!");
}

void AnalyticsManager::OnStart()
{
    if (IsInstance() && bSubscribeOnStart)
        ToggleAdsListeners(true);
}

void AnalyticsManager::OnDestroy()
{
    // The advertisement manager may be destroyed first, so Instance is reached only after Exist
    // confirms it.
    if (bListening && Quorvel::AdsManager::Exist())
        ToggleAdsListeners(false);
}

void AnalyticsManager::ToggleAdsListeners(bool bInOn)
{
    // Turning on searches the world and accepts finding nothing; turning off takes the instance,
    // which the caller must have checked.
    Quorvel::AdsManager* Ads = bInOn ? GetWorld().FindFirst<Quorvel::AdsManager>() : &Quorvel::AdsManager::Instance();
    if (!Ads)
        return;
    // Set only once a manager is found, so after a failed search it stays false and OnDestroy
    // skips the removal.
    bListening = bInOn;
    if (bInOn)
    {
        Ads->OnAdAvailable.Add(this, &AnalyticsManager::OnAdAvailable);
        Ads->OnAdShown.Add(this, &AnalyticsManager::OnAdShown);
        Ads->OnAdDisplayError.Add(this, &AnalyticsManager::OnAdDisplayError);
        Ads->OnAdStarted.Add(this, &AnalyticsManager::OnAdStarted);
        return;
    }
    Ads->OnAdAvailable.Remove(this, &AnalyticsManager::OnAdAvailable);
    Ads->OnAdShown.Remove(this, &AnalyticsManager::OnAdShown);
    Ads->OnAdDisplayError.Remove(this, &AnalyticsManager::OnAdDisplayError);
    Ads->OnAdStarted.Remove(this, &AnalyticsManager::OnAdStarted);
}

BrontelAnalytics::MetricsComp* AnalyticsManager::Metrics()
{
    // The two failures log different texts, which tells a missing manager from a manager without
    // its metrics component.
    if (!Exist())
    {
        Engine::Log::Error(NoManagerText);
        return nullptr;
    }
    BrontelAnalytics::MetricsComp* Found = Instance().MetricsComp.Get();
    if (!Found)
        Engine::Log::Error(NoMetricsText);
    return Found;
}

void AnalyticsManager::CustomEvent(const std::string& InEventName, const Engine::Device::AnalyticsParams& InParams,
                                   bool bInSendEventsBuffer)
{
    if (BrontelAnalytics::MetricsComp* Found = Metrics())
        Found->SendCustomEvent(InEventName, InParams, bInSendEventsBuffer);
}

void AnalyticsManager::RateUs(int InResult)
{
    Engine::Device::AnalyticsParams Params;
    Params.Set("rate_result", std::int64_t{InResult});
    CustomEvent("rate_us", Params, false);
}

void AnalyticsManager::ABTestGroup(const std::string& InGroup)
{
    BrontelAnalytics::MetricsComp* Found = Metrics();
    // The component can exist without its Sdk pointer, and this method uses the SDK directly
    // instead of going through CustomEvent.
    if (!Found || !Found->Sdk)
        return;
    // The attribute goes in first, so that the profile reported next carries the group.
    Found->Sdk->SetProfileAttribute("ab_test_group", InGroup);
    Found->Sdk->ReportUserProfile();
}

Engine::Device::AnalyticsParams AnalyticsManager::GetAdAttributes(const Quorvel::AdInfo& InInfo)
{
    Engine::Device::AnalyticsParams Params;
    Params.Set("ad_type", AdTypeName(InInfo.AdType));
    Params.Set("placement", InInfo.Placement);
    // The flag is sent as a number: 1 with a connection, 0 without.
    Params.Set("connection", std::int64_t{InInfo.HasInternet ? 1 : 0});
    Params.Set("result", InInfo.Availability);
    return Params;
}

void AnalyticsManager::OnAdAvailable(const Quorvel::AdInfo& InInfo)
{
    CustomEvent("video_ads_available", GetAdAttributes(InInfo), false);
}

void AnalyticsManager::OnAdStarted(const Quorvel::AdInfo& InInfo)
{
    CustomEvent("video_ads_started", GetAdAttributes(InInfo), false);
}

void AnalyticsManager::OnAdShown(const Quorvel::AdInfo& InInfo)
{
    CustomEvent("video_ads_watch", GetAdAttributes(InInfo), false);
}

void AnalyticsManager::OnAdDisplayError(const Engine::Device::AdRecord& InAd, const Engine::Device::AdError& InError,
                                        const Quorvel::AdInfo& InInfo)
{
    // Built by hand instead of with GetAdAttributes, so this event carries the failure's details
    // and the placement but no "ad_type", "connection" or "result".
    Engine::Device::AnalyticsParams Params;
    Params.Set("network", InAd.NetworkName.empty() ? std::string("unknown") : InAd.NetworkName);
    Params.Set("error_message", OrNull(InError.Message));
    Params.Set("error_code", InError.CodeName);
    Params.Set("ad_load_failure_info", OrNull(InError.LoadFailureInfo));
    Params.Set("placement", InInfo.Placement);
    CustomEvent("ad_display_error", Params, false);
}

} // namespace BrontelAnalytics
