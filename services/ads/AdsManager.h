#pragma once
// The advertisement service: the one door through which the game shows rewarded advertisements and the banner.
// - It starts when created: behind the terms panel when bUseTermsAndATT, then the device's advertising service
//   through the MediationComp on its object. Ready() tells when both have started.
// - A show request keeps its caller's object and callback, replacing any kept before. The callback is called
//   once, on the main thread, and only while the caller's object exists: true when the reward was earned (a
//   rewarded advertisement watched through, or an interstitial standing in for one, closed or not shown),
//   false when a rewarded one was closed early or could not be shown.
// - Its events tell the analytics of every showing: OnAdAvailable and OnAdStarted when one starts,
//   OnAdAvailable again when a failed display is retried or a connectivity check ran, OnAdShown when it ends,
//   OnAdDisplayError when a display failed.
// - Asking for a rewarded advertisement when none is loaded starts a connectivity check: a HEAD request to the
//   setting "ConnectivityCheckUrl" with a 3 s time-out.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/device/Advertising.h"
#include "services/ads/AdInfo.h"
#include "services/ads/MediationSettings.h"
#include "services/core/SingleInstance.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvel
{
class MediationComp;
class TermsAndATT;

class AdsManager : public Brontel::SingleInstance<AdsManager>
{
public:
    using EAdType = Quorvel::EAdType;
    enum class EResultCode
    {
        OK = 0,
        NOT_LOADED = 1,
        ERROR = 4
    };
    using ResultCallback = std::function<void(bool)>;

    static constexpr std::string_view ObjectName = "AdsManager";
    static constexpr std::string_view MissingInstanceText = "[Brontel] AdsManager wasn't created yet!";
    static constexpr std::string_view DuplicateText = "[Brontel] Two AdsManagers at the same time!";
    static constexpr int ConnectivityTimeoutSeconds = 3;

    bool bInitializeOnStart = true;
    MediationSettings CustomSettings;
    bool bUseTermsAndATT = false;
    bool bCanShowBanner = true;
    bool bHasInternet = true;
    Engine::Ref<TermsAndATT> Terms;
    Engine::Ref<MediationComp> Mediation;
    std::optional<AdInfo> CurrentAdInfo;
    Engine::Ref<Engine::Object> AdsInstigatorObj;
    ResultCallback CallbackPending;
    bool bReady = false;

    Engine::Event<> OnAdsManagerInitialized;
    Engine::Event<> OnNewRewardedLoaded;
    Engine::Event<const Engine::Device::AdRecord&, const Engine::Device::AdError&, const AdInfo&> OnAdDisplayError;
    Engine::Event<const AdInfo&> OnAdShown;
    Engine::Event<const AdInfo&> OnAdAvailable;
    Engine::Event<const AdInfo&> OnAdStarted;

    static void Describe(Engine::Fields<AdsManager>& InFields);

    /// An AdsManager exists, has started, and so has the device's advertising service.
    static bool Ready();
    /// Both give ERROR while another showing is under way, which keeps its caller and callback.
    static EResultCode ShowRewarded(Engine::Ref<Engine::Object> InCaller, ResultCallback InCallback,
                                    const std::string& InPlacement);
    static EResultCode ShowInterForced(Engine::Ref<Engine::Object> InCaller, ResultCallback InCallback,
                                       const std::string& InPlacement);
    /// A rewarded advertisement, or an interstitial under the placement followed by "_i" when none is loaded;
    /// true when one is being shown.
    static bool ShowRewardedWithSubstitution(Engine::Ref<Engine::Object> InCaller, ResultCallback InCallback,
                                             const std::string& InPlacement);
    static void ToggleBanner(bool bInShow, Engine::Device::EBannerPosition InPosition);

    /// Starts the service, behind the terms panel when asked.
    void InitMediation();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitMediationInternal();
    void ShowAdInner(EAdType InType, const std::string& InPlacement);
    void Keep(Engine::Ref<Engine::Object> InCaller, ResultCallback InCallback);
    Engine::Routine CheckInternetConnection();
    void ToggleMediationHandlers(bool bInOn);

    void Mediation_OnFinishAds(bool bInFinished);
    void Mediation_OnAdLoaded(bool bInRewarded);
    void Mediation_OnInterDismissed();
    void Mediation_OnError(const Engine::Device::AdRecord& InAd, const Engine::Device::AdError& InError,
                           EAdType InType);
    void Mediation_OnBannerRevenue(const std::string& InUnit, const Engine::Device::AdRecord& InAd);
    void Mediation_OnBannerLoaded(const std::string& InUnit, const Engine::Device::AdRecord& InAd,
                                  const std::optional<Engine::Device::AdError>& InError);

    Engine::Routine ConnectivityCheck;
    bool bMediationStarted = false;
};

} // namespace Quorvel
