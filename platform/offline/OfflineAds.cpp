/*
 * An advertising service is played out here without a network: loads, displays and failures follow
 * the outcome lists in the options, and Schedule delivers them after the set delays. A full-screen
 * advertisement goes from LoadAd to FinishLoad, into its slot, then through ShowAd to Display or
 * FailDisplay. Current is the one showing in progress, from ShowAd until it closes or fails, and
 * the world's time stands still meanwhile. Tick must be called regularly, since it gives the
 * reward and carries out the close. The banner runs beside this with its own state and retries.
 */
#include "platform/offline/OfflineAds.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <utility>

namespace Platform
{
namespace
{
using Engine::Device::AdError;
using Engine::Device::AdRecord;
using Engine::Device::EAdFormat;

constexpr int UnspecifiedCode = -1;
constexpr int AlreadyShowingCode = -23;
constexpr int NotReadyCode = -24;

// Codes come freely from the settings, so a number without a name here is still valid and is
// reported as "Unspecified".
std::string CodeName(int InCode)
{
    switch (InCode)
    {
    case 204:
        return "NoFill";
    case -1000:
        return "NoNetwork";
    case -1001:
        return "NetworkTimeout";
    case AlreadyShowingCode:
        return "AdAlreadyShowing";
    case NotReadyCode:
        return "AdNotReady";
    case -4205:
        return "AdDisplayFailed";
    case -5602:
        return "ShowInterrupted";
    default:
        return "Unspecified";
    }
}

std::string FormatName(EAdFormat InFormat)
{
    switch (InFormat)
    {
    case EAdFormat::Banner:
        return "banner";
    case EAdFormat::Interstitial:
        return "interstitial";
    case EAdFormat::Rewarded:
        return "rewarded";
    case EAdFormat::MediumRectangle:
        break;
    }
    return "mrec";
}
} // namespace

// Each slot gets its own copies of the lists, so loads and shows of each format move through their
// outcomes independently. The banner's loads are taken straight from Options.
OfflineAds::OfflineAds(Engine::World& InWorld, OfflineSchedule& InSchedule, OfflineAdOptions InOptions)
    : OwnerWorld(InWorld), Schedule(InSchedule), Options(std::move(InOptions)), Screens(InWorld)
{
    RewardedSlot.Loads = Options.RewardedLoads;
    RewardedSlot.Shows = Options.RewardedShows;
    InterstitialSlot.Loads = Options.InterstitialLoads;
    InterstitialSlot.Shows = Options.InterstitialShows;
}

void OfflineAds::Say(const std::string& InText) const
{
    if (bVerbose)
        Engine::Log::Info("Offline ads: " + InText);
}

void OfflineAds::Initialize()
{
    // bStarting covers the wait before the start, so a second call in that time does not raise
    // Started twice.
    if (bStarting || bStarted)
        return;
    // Neither flag is set on this path, so Initialize can be called again once there is a key.
    if (!bHasKey)
    {
        Engine::Log::Error("Offline ads: no SDK key was given; the service does not start.");
        return;
    }
    bStarting = true;
    Schedule.After(Options.StartSeconds,
                   [this]
                   {
                       bStarted = true;
                       Say("started");
                       Started.Raise();
                   });
}

void OfflineAds::ShowMediationDebugger()
{
    Engine::Log::Info(fmt::format("Offline ads: started {}, consent {}, keywords {}, rewarded {} ({}), interstitial "
                                  "{} ({}), banner {}",
                                  bStarted, bConsent, fmt::join(Keywords, " "), RewardedSlot.UnitId,
                                  RewardedSlot.Loaded ? "ready" : "not ready", InterstitialSlot.UnitId,
                                  InterstitialSlot.Loaded ? "ready" : "not ready",
                                  BannerAd ? BannerAd->UnitId : std::string("none")));
}

// Any format but Rewarded gets the interstitial slot, so callers must rule out the other formats
// first: LoadAd does it by its own check, ShowAd through IsAdReady.
OfflineAds::Slot& OfflineAds::SlotOf(EAdFormat InFormat)
{
    return InFormat == EAdFormat::Rewarded ? RewardedSlot : InterstitialSlot;
}

// Unlike the overload above, this one gives null for a format without a slot, which makes
// IsAdReady false for banners.
const OfflineAds::Slot* OfflineAds::SlotOf(EAdFormat InFormat) const
{
    if (InFormat == EAdFormat::Rewarded)
        return &RewardedSlot;
    return InFormat == EAdFormat::Interstitial ? &InterstitialSlot : nullptr;
}

Engine::Device::FullscreenAdEvents& OfflineAds::EventsOf(EAdFormat InFormat)
{
    return InFormat == EAdFormat::Rewarded ? Rewarded : Interstitial;
}

AdError OfflineAds::ErrorOf(int InCode, std::string InMessage)
{
    AdError Error;
    Error.Code = InCode;
    Error.CodeName = CodeName(InCode);
    Error.Message = std::move(InMessage);
    return Error;
}

AdRecord OfflineAds::MakeRecord(EAdFormat InFormat, const std::string& InUnitId, int InServed,
                                const std::string& InPlacement) const
{
    AdRecord Ad;
    Ad.AdUnitId = InUnitId;
    Ad.Format = InFormat;
    Ad.NetworkName = NetworkName;
    Ad.Placement = InPlacement;
    // The number tells successive advertisements apart: the third one served to the rewarded slot
    // is "house-rewarded-3".
    Ad.CreativeId = fmt::format("house-{}-{}", FormatName(InFormat), InServed);
    Ad.Revenue = Options.Revenue;
    return Ad;
}

void OfflineAds::LoadAd(EAdFormat InFormat, const std::string& InUnitId)
{
    if (InFormat != EAdFormat::Rewarded && InFormat != EAdFormat::Interstitial)
        return;
    Slot& S = SlotOf(InFormat);
    S.UnitId = InUnitId;
    // One load at a time, and none while an advertisement is waiting to be shown. The result comes
    // later through the Loaded or LoadFailed event.
    if (S.Loaded || S.bLoading)
        return;
    S.bLoading = true;
    Schedule.After(Options.LoadSeconds, [this, InFormat] { FinishLoad(InFormat); });
}

void OfflineAds::FinishLoad(EAdFormat InFormat)
{
    Slot& S = SlotOf(InFormat);
    // This is cleared before the events are raised, so a listener to LoadFailed can call LoadAd
    // again at once.
    S.bLoading = false;
    // A value here is the error code of a failed load; no value means success. There is no retry
    // for full-screen formats, the caller has to ask again.
    if (const std::optional<int> Code = S.Loads.Next())
    {
        Say(fmt::format("{} failed to load ({})", FormatName(InFormat), *Code));
        AdError Error = ErrorOf(*Code, "The advertisement could not be loaded.");
        Error.LoadFailureInfo = fmt::format("{}: {}", NetworkName, Error.CodeName);
        EventsOf(InFormat).LoadFailed.Raise(S.UnitId, Error);
        return;
    }
    S.Loaded = MakeRecord(InFormat, S.UnitId, ++S.Served, {});
    Say(FormatName(InFormat) + " loaded");
    EventsOf(InFormat).Loaded.Raise(S.UnitId, *S.Loaded);
}

bool OfflineAds::IsAdReady(EAdFormat InFormat, const std::string& InUnitId) const
{
    const Slot* S = SlotOf(InFormat);
    return bStarted && S && S->Loaded && S->UnitId == InUnitId;
}

// The failure goes through Schedule like the other outcomes of ShowAd. The unit id, error and
// record are captured by value because the arguments are gone by then. The record carries 0 as its
// number, since nothing was served.
void OfflineAds::FailShowLater(EAdFormat InFormat, const std::string& InUnitId, int InCode, std::string InMessage)
{
    AdRecord Ad = MakeRecord(InFormat, InUnitId, 0, {});
    Schedule.After(0.0, [this, InFormat, InUnitId, Ad, Error = ErrorOf(InCode, std::move(InMessage))]
                   { EventsOf(InFormat).DisplayFailed.Raise(InUnitId, Error, Ad); });
}

void OfflineAds::ShowAd(EAdFormat InFormat, const std::string& InUnitId, const std::string& InPlacement)
{
    // Current is set as soon as ShowAd accepts a request, so a second request is refused even
    // before the first is displayed.
    if (Current)
    {
        FailShowLater(InFormat, InUnitId, AlreadyShowingCode, "Another advertisement is showing.");
        return;
    }
    if (!IsAdReady(InFormat, InUnitId))
    {
        FailShowLater(InFormat, InUnitId, NotReadyCode, "No advertisement is loaded.");
        return;
    }
    Slot& S = SlotOf(InFormat);
    Showing Made{InFormat, InUnitId, *S.Loaded};
    Made.Ad.Placement = InPlacement;
    // Current must be set before the screen is taken: the card reads its state through Card when
    // it is created, and the saved time scale is kept in Current.
    Current = Made;
    TakeTheScreen(*Current);

    // A failed display returns before the reset below, so the advertisement stays in its slot and
    // can be shown again without a load. A successful one uses it up; Current has its own copy of
    // the record.
    if (const std::optional<int> Code = S.Shows.Next())
    {
        Schedule.After(0.0,
                       [this, Error = ErrorOf(*Code, "The advertisement could not be shown.")] { FailDisplay(Error); });
        return;
    }
    S.Loaded.reset();
    Schedule.After(0.0, [this] { Display(); });
}

void OfflineAds::TakeTheScreen(Showing& InShowing)
{
    // The scale is saved before it is set to 0, so that closing brings back the game's own speed,
    // for example 0.5 in slow motion, and not simply 1.
    InShowing.SavedTimeScale = OwnerWorld.Time().Scale;
    OwnerWorld.SetTimeScale(0.0f);
    Screens.OpenCard(InShowing.Format);
}

// Call this while Current is still set. After the reset the saved scale is lost and the world
// would go on at 1.
void OfflineAds::GiveBackTheScreen()
{
    Screens.CloseCard();
    OwnerWorld.SetTimeScale(Current ? Current->SavedTimeScale : 1.0f);
}

void OfflineAds::Display()
{
    if (!Current)
        return;
    Current->bDisplayed = true;
    // The countdown runs on unscaled time because the world's scale is 0 while the card is up.
    Current->CountdownEndsAt = OwnerWorld.Time().UnscaledNow + Options.CountdownSeconds;
    Say(FormatName(Current->Format) + " displayed");
    // These are copies, so both events carry the same values whatever a listener to the first one
    // does.
    const std::string Unit = Current->UnitId;
    const AdRecord Ad = Current->Ad;
    Engine::Device::FullscreenAdEvents& Events = EventsOf(Current->Format);
    Events.Displayed.Raise(Unit, Ad);
    Events.RevenuePaid.Raise(Unit, Ad);
}

void OfflineAds::FailDisplay(AdError InError)
{
    if (!Current)
        return;
    // The copy outlives Current, which is cleared before the event is raised. A listener can
    // therefore ask for the next advertisement from inside it and not be told that one is already
    // showing.
    const Showing Failed = *Current;
    GiveBackTheScreen();
    Current.reset();
    Say(fmt::format("{} failed to display ({})", FormatName(Failed.Format), InError.Code));
    EventsOf(Failed.Format).DisplayFailed.Raise(Failed.UnitId, InError, Failed.Ad);
}

void OfflineAds::PressClose()
{
    // The tap is only noted here and the next Tick closes the card. A tap that comes before
    // closing is allowed is forgotten, not kept for later.
    const std::optional<CardState> State = Card();
    if (State && State->bCanClose)
        Current->bCloseAsked = true;
}

std::optional<OfflineAds::CardState> OfflineAds::Card() const
{
    if (!Current)
        return std::nullopt;
    CardState State;
    State.Format = Current->Format;
    const double Now = OwnerWorld.Time().UnscaledNow;
    // Until the display begins the full countdown is reported, so the card opens with a full ring.
    // Displayed at 100 with 5 seconds, it ends at 105: at 103.2 there are 1.8 left, and from 105
    // on the result is held at 0.
    State.RemainingSeconds =
        Current->bDisplayed ? std::max(0.0, Current->CountdownEndsAt - Now) : Options.CountdownSeconds;
    State.bRewardEarned = Current->bRewardGiven;
    const bool bCountedDown = Current->bDisplayed && State.RemainingSeconds <= 0.0;
    // A rewarded advertisement can be closed as soon as it is displayed, with or without its
    // reward; an interstitial only when the countdown is over.
    State.bCanClose = Current->bDisplayed && (Current->Format == EAdFormat::Rewarded || bCountedDown);
    return State;
}

// True means that something happened in this call: the showing closed or the reward was given. At
// most one of them happens per call, and the close goes first, so a showing closed before its
// reward ends without it.
bool OfflineAds::Tick()
{
    if (!Current || !Current->bDisplayed)
        return false;
    if (Current->bCloseAsked)
    {
        Close();
        return true;
    }
    const bool bCountedDown = OwnerWorld.Time().UnscaledNow >= Current->CountdownEndsAt;
    if (!bCountedDown || Current->bRewardGiven || Current->Format != EAdFormat::Rewarded)
        return false;
    // The flag is set before the event, so the reward is given once per showing however long the
    // card stays open.
    Current->bRewardGiven = true;
    Say("rewarded watched through");
    const Engine::Device::AdReward Reward{"reward", 1};
    Rewarded.ReceivedReward.Raise(Current->UnitId, Reward, Current->Ad);
    return true;
}

// The order matters as in FailDisplay: screen back, Current cleared, then the event, so a listener
// to Hidden finds the game running again and may show another advertisement.
void OfflineAds::Close()
{
    const Showing Closed = *Current;
    GiveBackTheScreen();
    Current.reset();
    Say(FormatName(Closed.Format) + " closed");
    EventsOf(Closed.Format).Hidden.Raise(Closed.UnitId, Closed.Ad);
}

void OfflineAds::CreateBanner(const std::string& InUnitId, Engine::Device::EBannerPosition InPosition)
{
    // There is one banner at a time; asking for another while it exists changes nothing, even with
    // a different unit id.
    if (BannerAd)
        return;
    BannerState Made;
    Made.UnitId = InUnitId;
    Made.Position = InPosition;
    BannerAd = std::move(Made);
    LoadBanner();
}

// BannerAd must be set by the time the delay is over. A failed load schedules the next one after
// the retry wait, and that one takes the load time again: with 15 and 1.5 seconds, the next result
// comes 16.5 seconds after a failure. This goes on until a load succeeds.
void OfflineAds::LoadBanner()
{
    Schedule.After(Options.LoadSeconds,
                   [this]
                   {
                       BannerState& B = *BannerAd;
                       if (const std::optional<int> Code = Options.BannerLoads.Next())
                       {
                           AdError Error = ErrorOf(*Code, "The banner could not be loaded.");
                           Error.LoadFailureInfo = fmt::format("{}: {}", NetworkName, Error.CodeName);
                           Banner.LoadFailed.Raise(B.UnitId, Error);
                           Schedule.After(Options.BannerRetrySeconds, [this] { LoadBanner(); });
                           return;
                       }
                       B.Loaded = MakeRecord(EAdFormat::Banner, B.UnitId, ++B.Served, "banner");
                       Banner.Loaded.Raise(B.UnitId, *B.Loaded);
                       // The banner may have been asked for before it was loaded; this brings it
                       // up now.
                       RefreshBanner();
                   });
}

void OfflineAds::SetBannerBackgroundColor(const std::string& InUnitId, const Engine::Rgba& InColor)
{
    if (!BannerAd || BannerAd->UnitId != InUnitId)
        return;
    BannerAd->Color = InColor;
}

void OfflineAds::UpdateBannerPosition(const std::string& InUnitId, Engine::Device::EBannerPosition InPosition)
{
    if (!BannerAd || BannerAd->UnitId != InUnitId)
        return;
    BannerAd->Position = InPosition;
}

// Showing is a wish that is kept in bShown, so it may come before the load has finished. A unit id
// other than the created banner's is ignored.
void OfflineAds::ShowBanner(const std::string& InUnitId)
{
    if (!BannerAd || BannerAd->UnitId != InUnitId)
        return;
    BannerAd->bShown = true;
    RefreshBanner();
}

void OfflineAds::HideBanner(const std::string& InUnitId)
{
    if (!BannerAd || BannerAd->UnitId != InUnitId)
        return;
    BannerAd->bShown = false;
    RefreshBanner();
}

void OfflineAds::RefreshBanner()
{
    if (!IsBannerVisible())
    {
        Screens.HideBanner();
        // Going out of view clears the flag, so the next time the banner appears it counts, and is
        // paid, again.
        bBannerImpression = false;
        return;
    }
    Screens.ShowBanner(BannerAd->Position, BannerAd->Color);
    // Each time the banner comes into view is one impression.
    if (std::exchange(bBannerImpression, true))
        return;
    const std::string Unit = BannerAd->UnitId;
    // The record is read without a check, so IsBannerVisible may be true only when the banner is
    // loaded. Unit and Ad are copied for the scheduled event, which then does not depend on
    // BannerAd.
    const AdRecord Ad = *BannerAd->Loaded;
    Schedule.After(0.0, [this, Unit, Ad] { Banner.RevenuePaid.Raise(Unit, Ad); });
}

} // namespace Platform
