/*
 * Connects the world's advertising service to AdsManager. Init sets the key and starts the
 * service; once it reports that it has started, the formats chosen in Settings are subscribed and
 * their first advertisements requested. From then on the rewarded and interstitial formats load
 * again after a showing, a failed display or a failed load, and outcomes are passed on through
 * this component's own events. ShowedInfo marks the rewarded advertisement whose end has not been
 * reported yet, which keeps a rewarded and then closed one from being reported twice.
 */
#include "services/ads/MediationComp.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Quorvel
{
namespace
{
using Engine::Device::AdError;
using Engine::Device::AdRecord;
using Engine::Device::EAdFormat;

constexpr float ReloadDelaySeconds = 3.0f;
constexpr int UpperTierMemoryMB = 5001;
constexpr int UpperTierGraphicsMemoryMB = 2001;
constexpr int UpperTierCores = 8;
constexpr int UpperTierMinHeight = 1920;
constexpr int UpperTierMinWidth = 1080;
} // namespace

std::string RecordText(const AdRecord& InAd)
{
    return fmt::format("[AdInfo adUnitIdentifier: {}, networkName: {}, placement: {}, creativeIdentifier: {}, "
                       "revenue: {}]",
                       InAd.AdUnitId, InAd.NetworkName, InAd.Placement, InAd.CreativeId, InAd.Revenue);
}

std::string RecordText(const AdError& InError)
{
    return fmt::format("[ErrorInfo code: {}, message: {}, adLoadFailureInfo: {}]", InError.CodeName, InError.Message,
                       InError.LoadFailureInfo);
}

void MediationComp::Describe(Engine::Fields<MediationComp>& InFields)
{
    InFields.Add("bShowDebug", &MediationComp::bShowDebug);
}

// Five inclusive minima must all hold for a handheld to be upper tier: one with 5001 MB of memory,
// 2001 MB of graphics memory, 8 processors and a screen 1080 wide by 1920 high just qualifies, and
// 5000 MB of memory would put it in "tier_lower". A device that is not handheld is upper tier
// whatever its numbers.
std::string MediationComp::TargetingTier(const Engine::Device::Hardware& InDevice)
{
    const bool bStrongHandheld =
        InDevice.SystemMemoryMB >= UpperTierMemoryMB && InDevice.GraphicsMemoryMB >= UpperTierGraphicsMemoryMB &&
        InDevice.ProcessorCount >= UpperTierCores && InDevice.ScreenHeight >= UpperTierMinHeight &&
        InDevice.ScreenWidth >= UpperTierMinWidth;
    return !InDevice.bHandheld || bStrongHandheld ? "tier_upper" : "tier_lower";
}

void MediationComp::Init(const MediationSettings& InSettings)
{
    // Kept for later, because OnSdkStarted and the load methods read it after this call has ended.
    // The early returns below do not set bInitialized, and without it showing does nothing and the
    // readiness checks give false.
    Settings = InSettings;
    if (Settings.SDKKey.empty())
    {
        Engine::Log::Error("[Brontel] Cant init SDK with a null SDK key!");
        return;
    }
    Sdk = GetWorld().Service<Engine::Device::AdMediation>();
    if (!Sdk)
    {
        Engine::Log::Error("[Brontel] This device has no advertising service.");
        return;
    }
    // Subscribed before Initialize, so the start is heard even if it is reported during that call.
    Sdk->Started.Add(this, &MediationComp::OnSdkStarted);
    Sdk->SetSdkKey(Settings.SDKKey);
    Sdk->Initialize();
    Sdk->SetVerboseLogging(bShowDebug);

    // Without a Hardware service the tier comes from a default Hardware.
    const Engine::Device::Hardware* Device = GetWorld().Service<Engine::Device::Hardware>();
    Sdk->SetTargetingKeywords({TargetingTier(Device ? *Device : Engine::Device::Hardware{})});
}

void MediationComp::OnSdkStarted()
{
    if (Settings.bShowMediationDebugger)
        Sdk->ShowMediationDebugger();
    if (Settings.bUseBanners)
        SetUpBanner();
    if (Settings.bUseRewardeds)
    {
        SubscribeRewarded();
        LoadRewarded();
    }
    if (Settings.bUseInters)
    {
        SubscribeInterstitial();
        LoadInterstitial();
    }
    Engine::Log::Info("[Brontel] Mediation SDK is initialized");
    // Set last: until then the readiness checks and ShowBanner refuse, although the first loads
    // are already requested.
    bInitialized = true;
}

void MediationComp::SetUpBanner()
{
    // The handlers go in before CreateBanner, so a load result reported during that call is not
    // missed.
    Sdk->Banner.Loaded.Add(this, &MediationComp::OnBannerLoaded);
    Sdk->Banner.LoadFailed.Add(this, &MediationComp::OnBannerLoadFailed);
    Sdk->Banner.RevenuePaid.Add(this, &MediationComp::OnBannerRevenuePaid);
    if (Settings.BannerID.empty())
        Engine::Log::Error("[Brontel] Banner ID in Settings is Empty!");
    else
        BannerID = Settings.BannerID;
    Sdk->CreateBanner(BannerID, Engine::Device::EBannerPosition::BottomCenter);
    Sdk->SetBannerBackgroundColor(BannerID, Settings.BannerBackground);
    OnBannerInitialized.Raise();
}

void MediationComp::SubscribeRewarded()
{
    Engine::Device::FullscreenAdEvents& E = Sdk->Rewarded;
    E.Loaded.Add(this, &MediationComp::OnRewardedLoaded);
    E.LoadFailed.Add(this, &MediationComp::OnRewardedLoadFailed);
    E.DisplayFailed.Add(this, &MediationComp::OnRewardedDisplayFailed);
    E.ReceivedReward.Add(this, &MediationComp::OnRewardedReceivedReward);
    E.Hidden.Add(this, &MediationComp::OnRewardedHidden);
}

void MediationComp::SubscribeInterstitial()
{
    Engine::Device::FullscreenAdEvents& E = Sdk->Interstitial;
    E.Loaded.Add(this, &MediationComp::OnInterstitialLoaded);
    E.LoadFailed.Add(this, &MediationComp::OnInterstitialLoadFailed);
    E.DisplayFailed.Add(this, &MediationComp::OnInterstitialDisplayFailed);
    E.Hidden.Add(this, &MediationComp::OnInterstitialHidden);
}

// Removes the handlers of all formats, whichever Settings had chosen. Clearing Sdk at the end
// makes a second call return at once and stops a reload that is still waiting.
void MediationComp::Leave()
{
    if (!Sdk)
        return;
    Sdk->Started.Remove(this, &MediationComp::OnSdkStarted);
    Sdk->Banner.Loaded.Remove(this, &MediationComp::OnBannerLoaded);
    Sdk->Banner.LoadFailed.Remove(this, &MediationComp::OnBannerLoadFailed);
    Sdk->Banner.RevenuePaid.Remove(this, &MediationComp::OnBannerRevenuePaid);
    Engine::Device::FullscreenAdEvents& R = Sdk->Rewarded;
    R.Loaded.Remove(this, &MediationComp::OnRewardedLoaded);
    R.LoadFailed.Remove(this, &MediationComp::OnRewardedLoadFailed);
    R.DisplayFailed.Remove(this, &MediationComp::OnRewardedDisplayFailed);
    R.ReceivedReward.Remove(this, &MediationComp::OnRewardedReceivedReward);
    R.Hidden.Remove(this, &MediationComp::OnRewardedHidden);
    Engine::Device::FullscreenAdEvents& I = Sdk->Interstitial;
    I.Loaded.Remove(this, &MediationComp::OnInterstitialLoaded);
    I.LoadFailed.Remove(this, &MediationComp::OnInterstitialLoadFailed);
    I.DisplayFailed.Remove(this, &MediationComp::OnInterstitialDisplayFailed);
    I.Hidden.Remove(this, &MediationComp::OnInterstitialHidden);
    Sdk = nullptr;
}

void MediationComp::OnDestroy()
{
    Leave();
}

void MediationComp::ShowBanner(bool bInShow, Engine::Device::EBannerPosition InPosition)
{
    if (!bInitialized || !Sdk)
        return;
    if (!bInShow)
    {
        Sdk->HideBanner(BannerID);
        return;
    }
    // The position is updated first, so that the banner is not shown at its old place.
    Sdk->UpdateBannerPosition(BannerID, InPosition);
    Sdk->ShowBanner(BannerID);
}

void MediationComp::LoadRewarded()
{
    if (Settings.RewardedID.empty())
    {
        Engine::Log::Error("[Brontel] Rewarded ID in Settings is Empty!");
        return;
    }
    // The readiness check and ShowAd use this copy, so they ask about the unit that was last
    // requested.
    RewardedID = Settings.RewardedID;
    Sdk->LoadAd(EAdFormat::Rewarded, RewardedID);
}

void MediationComp::LoadInterstitial()
{
    if (Settings.InterstitialID.empty())
    {
        Engine::Log::Error("[Brontel] Interstitial ID in Settings is Empty!");
        return;
    }
    InterstitialID = Settings.InterstitialID;
    Sdk->LoadAd(EAdFormat::Interstitial, InterstitialID);
}

Engine::Task<> MediationComp::LoadAgainLater(EAdFormat InFormat)
{
    co_await Engine::Delay(ReloadDelaySeconds);
    // Leave may have run during the wait.
    if (!Sdk)
        co_return;
    if (InFormat == EAdFormat::Rewarded)
        LoadRewarded();
    else
        LoadInterstitial();
}

bool MediationComp::IsRewardedReady() const
{
    return bInitialized && Sdk && Sdk->IsAdReady(EAdFormat::Rewarded, RewardedID);
}

bool MediationComp::IsInterstitialReady() const
{
    return bInitialized && Sdk && Sdk->IsAdReady(EAdFormat::Interstitial, InterstitialID);
}

void MediationComp::ShowRewarded(const std::string& InPlacement)
{
    if (!IsRewardedReady())
        return;
    // A failed display forgets the advertisement in hand; showing one again takes it back, so that its end
    // is still reported.
    if (!ShowedInfo)
        ShowedInfo = LoadedRewarded;
    Sdk->ShowAd(EAdFormat::Rewarded, RewardedID, InPlacement);
}

void MediationComp::ShowInterstitial(const std::string& InPlacement)
{
    if (!IsInterstitialReady())
        return;
    Sdk->ShowAd(EAdFormat::Interstitial, InterstitialID, InPlacement);
}

void MediationComp::OnRewardedLoaded(const std::string& /*InUnit*/, const AdRecord& InAd)
{
    // ShowedInfo is cleared when an outcome is reported, while LoadedRewarded stays, so that
    // ShowRewarded can mark a retry as in hand.
    ShowedInfo = InAd;
    LoadedRewarded = InAd;
    onAdLoadedEvent.Raise(true);
}

void MediationComp::OnRewardedLoadFailed(const std::string& /*InUnit*/, const AdError& /*InError*/)
{
    RewardedReload = LoadAgainLater(EAdFormat::Rewarded);
}

void MediationComp::OnRewardedDisplayFailed(const std::string& /*InUnit*/, const AdError& InError, const AdRecord& InAd)
{
    // Requested before the event, so that AdsManager may find a replacement ready and retry at
    // once. ShowedInfo must also be cleared before it: the retry runs inside the event and sets
    // ShowedInfo again, and clearing it afterwards would lose the retry's mark.
    LoadRewarded();
    ShowedInfo.reset();
    onErrorEvent.Raise(InAd, InError, EAdType::REWARDED);
}

void MediationComp::OnRewardedReceivedReward(const std::string& /*InUnit*/,
                                             const Engine::Device::AdReward& /*InReward*/, const AdRecord& /*InAd*/)
{
    // Clearing the mark here leaves a later Hidden with nothing to do but reload: reward then
    // close gives one true, close without reward gives one false. With nothing in hand, a reward
    // is reported as false.
    const bool bInHand = ShowedInfo.has_value();
    ShowedInfo.reset();
    onFinishAdsEvent.Raise(bInHand);
}

void MediationComp::OnRewardedHidden(const std::string& /*InUnit*/, const AdRecord& /*InAd*/)
{
    if (ShowedInfo)
    {
        ShowedInfo.reset();
        onFinishAdsEvent.Raise(false);
    }
    LoadRewarded();
}

void MediationComp::OnInterstitialLoaded(const std::string& /*InUnit*/, const AdRecord& /*InAd*/)
{
    // False tells listeners that it was an interstitial; AdsManager raises nothing for it.
    onAdLoadedEvent.Raise(false);
}

void MediationComp::OnInterstitialLoadFailed(const std::string& /*InUnit*/, const AdError& /*InError*/)
{
    Engine::Log::Warning("OnInterstitialFailedEvent");
    // Each format keeps its own task, so this one does not replace a rewarded reload that is still
    // waiting.
    InterstitialReload = LoadAgainLater(EAdFormat::Interstitial);
}

void MediationComp::OnInterstitialDisplayFailed(const std::string& /*InUnit*/, const AdError& InError,
                                                const AdRecord& InAd)
{
    Engine::Log::Warning("InterstitialFailedToDisplayEvent");
    // Requested before the error is raised, so that the readiness check in AdsManager's handler
    // can already find the next one.
    LoadInterstitial();
    onErrorEvent.Raise(InAd, InError, EAdType::INTER);
}

void MediationComp::OnInterstitialHidden(const std::string& /*InUnit*/, const AdRecord& /*InAd*/)
{
    // No mark like ShowedInfo is kept for interstitials, so each Hidden event is passed on as a
    // dismissal.
    LoadInterstitial();
    onInterDismissedEvent.Raise();
}

void MediationComp::OnBannerLoaded(const std::string& InUnit, const AdRecord& InAd)
{
    if (bShowDebug)
        Engine::Log::Info(fmt::format("OnBannerAdLoadedEvent invoked. {}, {}", InUnit, RecordText(InAd)));
    onBannerLoadedEvent.Raise(InUnit, InAd, std::nullopt);
}

void MediationComp::OnBannerLoadFailed(const std::string& InUnit, const AdError& InError)
{
    if (bShowDebug)
        Engine::Log::Info(fmt::format("OnBannerAdLoadFailedEvent invoked. {}, {}", InUnit, RecordText(InError)));
    // A failure comes without a record, so listeners get a blank one and must look at the error
    // first.
    onBannerLoadedEvent.Raise(InUnit, AdRecord{}, InError);
}

void MediationComp::OnBannerRevenuePaid(const std::string& InUnit, const AdRecord& InAd)
{
    if (bShowDebug)
        Engine::Log::Info(fmt::format("OnBannerAdRevenuePaidEvent invoked. {}, {}", InUnit, RecordText(InAd)));
    onBannerRevenueEvent.Raise(InUnit, InAd);
}

} // namespace Quorvel
