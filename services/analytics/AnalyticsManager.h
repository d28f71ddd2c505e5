#pragma once
// The analytics service: the game's custom events go to the device's analytics service, and every event of
// the advertisement service becomes an analytics event ("video_ads_available", "video_ads_started",
// "video_ads_watch", "ad_display_error"). Its SDK components sit on its object.

#include "engine/core/Json.h"
#include "engine/device/Analytics.h"
#include "services/ads/AdInfo.h"
#include "services/core/SingleInstance.h"

#include <string>
#include <string_view>

namespace Engine::Device
{
struct AdRecord;
struct AdError;
} // namespace Engine::Device

namespace BrontelAnalytics
{
class MetricsComp;
class AttributionComp;

class AnalyticsManager : public Brontel::SingleInstance<AnalyticsManager>
{
public:
    static constexpr std::string_view ObjectName = "AnalyticsManager";
    static constexpr std::string_view MissingInstanceText = "AnalyticsManager wasn't created yet!";
    static constexpr std::string_view DuplicateText = "Already have Analytics on scene!";

    bool bInitOnAwake = true;
    bool bSubscribeOnStart = true;
    Engine::Ref<BrontelAnalytics::MetricsComp> MetricsComp;
    Engine::Ref<BrontelAnalytics::AttributionComp> AttributionComp;

    static void Describe(Engine::Fields<AnalyticsManager>& InFields);

    static void CustomEvent(const std::string& InEventName, const Engine::Device::AnalyticsParams& InParams,
                            bool bInSendEventsBuffer);
    /// "rate_us" with "rate_result".
    static void RateUs(int InResult);
    /// Puts the player in an A/B test group in the analytics profile.
    static void ABTestGroup(const std::string& InGroup);

    /// The parameters of an advertisement event: "ad_type", "placement", "connection" (1 or 0), "result".
    static Engine::Device::AnalyticsParams GetAdAttributes(const Quorvel::AdInfo& InInfo);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void StartComponents();
    void ToggleAdsListeners(bool bInOn);
    /// The service's events are lost without a manager or its metrics component.
    static BrontelAnalytics::MetricsComp* Metrics();

    void OnAdAvailable(const Quorvel::AdInfo& InInfo);
    void OnAdStarted(const Quorvel::AdInfo& InInfo);
    void OnAdShown(const Quorvel::AdInfo& InInfo);
    void OnAdDisplayError(const Engine::Device::AdRecord& InAd, const Engine::Device::AdError& InError,
                          const Quorvel::AdInfo& InInfo);

    bool bListening = false;
};

} // namespace BrontelAnalytics
