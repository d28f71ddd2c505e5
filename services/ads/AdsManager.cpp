/*
 * Runs the game's full-screen advertisements one at a time on top of MediationComp. A request
 * passes through a static method that checks readiness, keeps the caller and callback, and fills
 * CurrentAdInfo, whose presence marks a showing as under way. The component's events then come
 * back to the Mediation_ handlers, which retry a failed display or end the showing, answer the
 * caller and raise the analytics events. Starting goes from OnCreate through the optional terms
 * gate to InitMediationInternal, which subscribes those handlers.
 */
#include "services/ads/AdsManager.h"

#include "engine/core/JsonFields.h"
#include "engine/visual/VisualJson.h"
#include "framework/core/Settings.h"
#include "framework/net/HttpCall.h"
#include "services/ads/MediationComp.h"
#include "services/ads/TermsAndATT.h"

namespace Quorvel
{
namespace
{
constexpr const char* NoManagerText = "[Brontel] Ads Manager doesn't exist!";
constexpr int NoRetryDisplayErrors[] = {-5602, -23};
constexpr const char* UnknownPlacement = "unknown";

bool IsRetried(const Engine::Device::AdError& InError)
{
    for (const int Code : NoRetryDisplayErrors)
        if (InError.Code == Code)
            return false;
    return true;
}

// An empty placement is recorded as UnknownPlacement, and that text then also goes to the
// mediation service, since ShowAdInner passes on the placement from the record.
AdInfo MakeInfo(std::string InPlacement, EAdType InType, bool bInInternet, std::string InAvailability)
{
    AdInfo Info;
    Info.Placement = InPlacement.empty() ? UnknownPlacement : std::move(InPlacement);
    Info.AdType = InType;
    Info.HasInternet = bInInternet;
    Info.Availability = std::move(InAvailability);
    return Info;
}
} // namespace

void AdsManager::Describe(Engine::Fields<AdsManager>& InFields)
{
    InFields.Add("bInitializeOnStart", &AdsManager::bInitializeOnStart)
        .Add("CustomSettings", &AdsManager::CustomSettings)
        .Add("bUseTermsAndATT", &AdsManager::bUseTermsAndATT)
        .Add("bCanShowBanner", &AdsManager::bCanShowBanner);
}

void AdsManager::OnCreate()
{
    if (!ClaimInstance())
        return;
    Mediation = Owner().Find<MediationComp>();
    if (bInitializeOnStart)
        InitMediation();
}

void AdsManager::OnDestroy()
{
    // The handlers were added only if the start got that far; while the player has not yet
    // accepted the terms, just the gate's subscription is there to undo.
    if (bMediationStarted)
        ToggleMediationHandlers(false);
    if (TermsAndATT* Gate = Terms.Get())
        Gate->EventOnTermsAccepted.Remove(this, &AdsManager::InitMediationInternal);
}

void AdsManager::InitMediation()
{
    if (!bUseTermsAndATT)
    {
        InitMediationInternal();
        return;
    }
    Terms = Owner().Find<TermsAndATT>();
    TermsAndATT* Gate = Terms.Get();
    if (!Gate)
    {
        // Without the gate the player could not have agreed: the service stays off.
        Engine::Log::Error("[Brontel] The terms gate is missing; advertisements stay off.", &Owner());
        return;
    }
    // Subscribed before BeginPlay, so an acceptance raised during that call is heard as well.
    Gate->EventOnTermsAccepted.Add(this, &AdsManager::InitMediationInternal);
    Gate->BeginPlay();
}

void AdsManager::InitMediationInternal()
{
    // A second acceptance must not start the service again or add the handlers twice.
    if (bMediationStarted)
        return;
    bMediationStarted = true;
    if (MediationComp* Sdk = Mediation.Get())
    {
        MediationSettings Started = CustomSettings;
        const Tamblo::Settings* Held = Tamblo::Settings::Current();
        Started.SDKKey = Held ? Held->GetString(MediationSettings::SdkKeySetting).value_or("") : "";
        Sdk->Init(Started);
        ToggleMediationHandlers(true);
    }
    else
        Engine::Log::Error("[Brontel] There is no MediationComp beside the AdsManager.", &Owner());
    // Means only that this manager has finished its own start. The device's service may report
    // later, through MediationComp::bInitialized, which is why Ready() asks for both.
    bReady = true;
    OnAdsManagerInitialized.Raise();
}

void AdsManager::ToggleMediationHandlers(bool bInOn)
{
    MediationComp* Sdk = Mediation.Get();
    if (!Sdk)
        return;
    if (bInOn)
    {
        Sdk->onFinishAdsEvent.Add(this, &AdsManager::Mediation_OnFinishAds);
        Sdk->onAdLoadedEvent.Add(this, &AdsManager::Mediation_OnAdLoaded);
        Sdk->onInterDismissedEvent.Add(this, &AdsManager::Mediation_OnInterDismissed);
        Sdk->onErrorEvent.Add(this, &AdsManager::Mediation_OnError);
        Sdk->onBannerRevenueEvent.Add(this, &AdsManager::Mediation_OnBannerRevenue);
        Sdk->onBannerLoadedEvent.Add(this, &AdsManager::Mediation_OnBannerLoaded);
        return;
    }
    Sdk->onFinishAdsEvent.Remove(this, &AdsManager::Mediation_OnFinishAds);
    Sdk->onAdLoadedEvent.Remove(this, &AdsManager::Mediation_OnAdLoaded);
    Sdk->onInterDismissedEvent.Remove(this, &AdsManager::Mediation_OnInterDismissed);
    Sdk->onErrorEvent.Remove(this, &AdsManager::Mediation_OnError);
    Sdk->onBannerRevenueEvent.Remove(this, &AdsManager::Mediation_OnBannerRevenue);
    Sdk->onBannerLoadedEvent.Remove(this, &AdsManager::Mediation_OnBannerLoaded);
}

bool AdsManager::Ready()
{
    if (!Exist())
        return false;
    const AdsManager& M = Instance();
    const MediationComp* Sdk = M.Mediation.Get();
    return M.bReady && Sdk && Sdk->bInitialized;
}

AdsManager::EResultCode AdsManager::ShowRewarded(Engine::Ref<Engine::Object> InCaller, ResultCallback InCallback,
                                                 const std::string& InPlacement)
{
    if (!Exist())
    {
        Engine::Log::Error(NoManagerText);
        return EResultCode::ERROR;
    }
    AdsManager& M = Instance();
    // Refused before Keep, because Keep would overwrite the caller and callback of the showing
    // under way.
    if (M.CurrentAdInfo)
        return EResultCode::ERROR;
    const MediationComp* Sdk = M.Mediation.Get();
    if (!Sdk || !Sdk->IsRewardedReady())
    {
        M.ConnectivityCheck = M.CheckInternetConnection();
        return EResultCode::NOT_LOADED;
    }
    M.Keep(InCaller, std::move(InCallback));
    M.ShowAdInner(EAdType::REWARDED, InPlacement);
    return EResultCode::OK;
}

AdsManager::EResultCode AdsManager::ShowInterForced(Engine::Ref<Engine::Object> InCaller, ResultCallback InCallback,
                                                    const std::string& InPlacement)
{
    if (!Exist())
        return EResultCode::ERROR;
    AdsManager& M = Instance();
    if (M.CurrentAdInfo)
        return EResultCode::ERROR;
    const MediationComp* Sdk = M.Mediation.Get();
    if (!Sdk || !Sdk->IsInterstitialReady())
        return EResultCode::NOT_LOADED;
    M.Keep(InCaller, std::move(InCallback));
    M.ShowAdInner(EAdType::INTER, InPlacement);
    return EResultCode::OK;
}

bool AdsManager::ShowRewardedWithSubstitution(Engine::Ref<Engine::Object> InCaller, ResultCallback InCallback,
                                              const std::string& InPlacement)
{
    if (!InCaller)
        return false;
    // The callback is copied here because the interstitial may still need it. NOT_LOADED means
    // that nothing was kept or started, so the second request finds CurrentAdInfo empty; for
    // example "revive_hero" is then tried as "revive_hero_i". After ERROR there is no second
    // attempt.
    const EResultCode Rewarded = ShowRewarded(InCaller, InCallback, InPlacement);
    if (Rewarded == EResultCode::OK)
        return true;
    if (Rewarded != EResultCode::NOT_LOADED)
        return false;
    return ShowInterForced(InCaller, std::move(InCallback), InPlacement + "_i") == EResultCode::OK;
}

void AdsManager::ToggleBanner(bool bInShow, Engine::Device::EBannerPosition InPosition)
{
    if (!Exist())
    {
        Engine::Log::Error(NoManagerText);
        return;
    }
    AdsManager& M = Instance();
    MediationComp* Sdk = M.Mediation.Get();
    if (!Sdk)
        return;
    // When banners are not allowed, a request to show one hides it. The position in the other
    // branch has no effect, as MediationComp ignores it when hiding.
    if (bInShow && M.bCanShowBanner)
        Sdk->ShowBanner(true, InPosition);
    else
        Sdk->ShowBanner(false, Engine::Device::EBannerPosition::BottomCenter);
}

void AdsManager::Keep(Engine::Ref<Engine::Object> InCaller, ResultCallback InCallback)
{
    AdsInstigatorObj = InCaller;
    CallbackPending = std::move(InCallback);
}

void AdsManager::ShowAdInner(EAdType InType, const std::string& InPlacement)
{
    // Set before the events, so a handler that asks for another advertisement gets ERROR instead
    // of starting a second one.
    CurrentAdInfo = MakeInfo(InPlacement, InType, true, "available");
    // A copy, because a handler may change or clear CurrentAdInfo while the event is still being
    // raised.
    const AdInfo Started = *CurrentAdInfo;
    OnAdAvailable.Raise(Started);
    OnAdStarted.Raise(Started);
    MediationComp* Sdk = Mediation.Get();
    if (!Sdk)
        return;
    if (InType == EAdType::REWARDED)
        Sdk->ShowRewarded(Started.Placement);
    else
        Sdk->ShowInterstitial(Started.Placement);
}

Engine::Routine AdsManager::CheckInternetConnection()
{
    const Tamblo::Settings* Held = Tamblo::Settings::Current();
    std::string Url = Held ? Held->GetString("ConnectivityCheckUrl").value_or("") : "";
    const bool bOnline = co_await Tamblo::Net::ProbeConnection(std::move(Url), ConnectivityTimeoutSeconds);
    if (!bOnline)
        Engine::Log::Warning("[Brontel] Some problem with connection.");
    // The check is started only when no showing is under way, so a record found here belongs to
    // one that began during the probe, such as the interstitial that replaces the rewarded
    // advertisement.
    if (CurrentAdInfo)
    {
        CurrentAdInfo->Availability = "not_available";
        CurrentAdInfo->HasInternet = bOnline;
        const AdInfo Checked = *CurrentAdInfo;
        OnAdAvailable.Raise(Checked);
    }
    bHasInternet = bOnline;
}

void AdsManager::Mediation_OnFinishAds(bool bInFinished)
{
    // The showing ends before the caller hears of it, so that a new request from the callback starts afresh.
    std::optional<AdInfo> Ended = std::exchange(CurrentAdInfo, std::nullopt);
    if (AdsInstigatorObj)
    {
        // Caller and callback are cleared before the call. A callback that requests the next
        // showing stores its own pair through Keep, and clearing afterwards would wipe that pair.
        AdsInstigatorObj = {};
        ResultCallback Callback = std::exchange(CallbackPending, nullptr);
        if (Callback)
            Callback(bInFinished);
    }
    else
    {
        CallbackPending = nullptr;
        Engine::Log::Error("[Brontel] Ads Instigator was destroyed or nulled");
    }
    if (!Ended)
        return;
    Ended->Availability = bInFinished ? "watched" : "canceled";
    // Raised from the local copy, after the callback. If the callback started a new showing, its
    // OnAdStarted comes before this event.
    OnAdShown.Raise(*Ended);
}

void AdsManager::Mediation_OnAdLoaded(bool bInRewarded)
{
    if (bInRewarded)
        OnNewRewardedLoaded.Raise();
}

void AdsManager::Mediation_OnInterDismissed()
{
    // An interstitial has no reward step, so being dismissed counts as success and the caller gets
    // true. Mediation_OnError also ends a failed interstitial through here.
    std::optional<AdInfo> Ended = std::exchange(CurrentAdInfo, std::nullopt);
    if (AdsInstigatorObj)
    {
        AdsInstigatorObj = {};
        ResultCallback Callback = std::exchange(CallbackPending, nullptr);
        if (Callback)
            Callback(true);
    }
    else
        CallbackPending = nullptr;
    if (Ended)
        OnAdShown.Raise(*Ended);
}

void AdsManager::Mediation_OnError(const Engine::Device::AdRecord& InAd, const Engine::Device::AdError& InError,
                                   EAdType InType)
{
    const AdInfo Reported = CurrentAdInfo ? *CurrentAdInfo : MakeInfo(UnknownPlacement, InType, true, "available");
    OnAdDisplayError.Raise(InAd, InError, Reported);

    MediationComp* Sdk = Mediation.Get();
    const bool bRewarded = InType == EAdType::REWARDED;
    // MediationComp asks for the next load before raising its error event, so another
    // advertisement can already be ready here.
    const bool bAnother = Sdk && (bRewarded ? Sdk->IsRewardedReady() : Sdk->IsInterstitialReady());
    // A retry needs an allowed code, another advertisement ready, a showing still under way after
    // the event above and, for a rewarded one, a waiting callback. Code -23, for example, fails
    // the first test: a rewarded showing ends with false and "canceled", an interstitial with
    // true.
    const bool bRetry = IsRetried(InError) && bAnother && CurrentAdInfo && (!bRewarded || CallbackPending);
    if (!bRetry)
    {
        if (bRewarded)
            Mediation_OnFinishAds(false);
        else
            Mediation_OnInterDismissed();
        return;
    }
    // The showing goes on with the same caller and callback, so OnAdStarted is not raised again.
    CurrentAdInfo->Availability = "waited";
    const AdInfo Waited = *CurrentAdInfo;
    OnAdAvailable.Raise(Waited);
    if (bRewarded)
        Sdk->ShowRewarded(Waited.Placement);
    else
        Sdk->ShowInterstitial(Waited.Placement);
}

void AdsManager::Mediation_OnBannerRevenue(const std::string& /*InUnit*/, const Engine::Device::AdRecord& /*InAd*/)
{
    OnAdShown.Raise(MakeInfo("banner", EAdType::BANNER, bHasInternet, "available"));
}

void AdsManager::Mediation_OnBannerLoaded(const std::string& /*InUnit*/, const Engine::Device::AdRecord& /*InAd*/,
                                          const std::optional<Engine::Device::AdError>& InError)
{
    // Success and failure arrive through the same event; an error present means the load failed,
    // and then no start is reported.
    const AdInfo Info = MakeInfo("banner", EAdType::BANNER, bHasInternet, InError ? "not_available" : "available");
    OnAdAvailable.Raise(Info);
    if (!InError && bCanShowBanner)
        OnAdStarted.Raise(Info);
}

} // namespace Quorvel
