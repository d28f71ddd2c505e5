#pragma once
// The component that drives the device's advertising service for the advertisement manager: it starts the
// service, keeps one rewarded advertisement and one interstitial loaded, sets up the banner, and turns the
// service's events into its own.
// - A failed load is tried again 3 s of game time later; every showing that ends, and every failed display,
//   starts the next load of that kind at once.
// - A rewarded showing reports its end once through onFinishAdsEvent: true when the reward came, false when it
//   was closed first. A showing made again after a failed display reports the same way.
// - Every event of the service arrives on the main thread; this component leaves them when it is destroyed.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/device/Advertising.h"
#include "engine/device/Hardware.h"
#include "engine/scene/Component.h"
#include "services/ads/AdInfo.h"
#include "services/ads/MediationSettings.h"

#include <optional>
#include <string>

namespace Quorvel
{

class MediationComp : public Engine::Component
{
public:
    static constexpr const char* NoUnit = "empty";

    std::optional<Engine::Device::AdRecord> ShowedInfo;
    MediationSettings Settings;
    std::string RewardedID = NoUnit;
    std::string BannerID = NoUnit;
    std::string InterstitialID = NoUnit;
    bool bInitialized = false;
    bool bShowDebug = false;

    Engine::Event<bool> onFinishAdsEvent;
    Engine::Event<const Engine::Device::AdRecord&, const Engine::Device::AdError&, EAdType> onErrorEvent;
    Engine::Event<> onInterDismissedEvent;
    Engine::Event<> OnBannerInitialized;
    /// True for a rewarded advertisement, false for an interstitial.
    Engine::Event<bool> onAdLoadedEvent;
    Engine::Event<const std::string&, const Engine::Device::AdRecord&, const std::optional<Engine::Device::AdError>&>
        onBannerLoadedEvent;
    Engine::Event<const std::string&, const Engine::Device::AdRecord&> onBannerRevenueEvent;

    static void Describe(Engine::Fields<MediationComp>& InFields);

    /// The targeting keyword for a device: "tier_upper" or "tier_lower".
    static std::string TargetingTier(const Engine::Device::Hardware& InDevice);

    /// Starts the service with InSettings; nothing without an SDK key or a service on this device.
    void Init(const MediationSettings& InSettings);
    /// Nothing until the service has started.
    void ShowBanner(bool bInShow, Engine::Device::EBannerPosition InPosition);

    bool IsRewardedReady() const;
    bool IsInterstitialReady() const;
    /// Shows the loaded advertisement of that kind, when there is one.
    void ShowRewarded(const std::string& InPlacement);
    void ShowInterstitial(const std::string& InPlacement);

protected:
    void OnDestroy() override;

private:
    void OnSdkStarted();
    void SetUpBanner();
    void SubscribeRewarded();
    void SubscribeInterstitial();
    void LoadRewarded();
    void LoadInterstitial();
    Engine::Task<> LoadAgainLater(Engine::Device::EAdFormat InFormat);
    void Leave();

    void OnRewardedLoaded(const std::string& InUnit, const Engine::Device::AdRecord& InAd);
    void OnRewardedLoadFailed(const std::string& InUnit, const Engine::Device::AdError& InError);
    void OnRewardedDisplayFailed(const std::string& InUnit, const Engine::Device::AdError& InError,
                                 const Engine::Device::AdRecord& InAd);
    void OnRewardedReceivedReward(const std::string& InUnit, const Engine::Device::AdReward& InReward,
                                  const Engine::Device::AdRecord& InAd);
    void OnRewardedHidden(const std::string& InUnit, const Engine::Device::AdRecord& InAd);
    void OnInterstitialLoaded(const std::string& InUnit, const Engine::Device::AdRecord& InAd);
    void OnInterstitialLoadFailed(const std::string& InUnit, const Engine::Device::AdError& InError);
    void OnInterstitialDisplayFailed(const std::string& InUnit, const Engine::Device::AdError& InError,
                                     const Engine::Device::AdRecord& InAd);
    void OnInterstitialHidden(const std::string& InUnit, const Engine::Device::AdRecord& InAd);
    void OnBannerLoaded(const std::string& InUnit, const Engine::Device::AdRecord& InAd);
    void OnBannerLoadFailed(const std::string& InUnit, const Engine::Device::AdError& InError);
    void OnBannerRevenuePaid(const std::string& InUnit, const Engine::Device::AdRecord& InAd);

    Engine::Device::AdMediation* Sdk = nullptr;
    /// The last rewarded advertisement loaded: the one in hand when a failed display is shown again.
    std::optional<Engine::Device::AdRecord> LoadedRewarded;
    Engine::Task<> RewardedReload;
    Engine::Task<> InterstitialReload;
};

/// The texts of the service's records, as the log shows them.
std::string RecordText(const Engine::Device::AdRecord& InAd);
std::string RecordText(const Engine::Device::AdError& InError);

} // namespace Quorvel
