#pragma once
// Advertisements without a network: the game's own card stands in for every full-screen advertisement and a
// strip for the banner. It starts without a network and behaves as a phone's service does:
// - A load takes a moment and fills, or fails with the code the options give. A full-screen advertisement is
//   shown once; a display that fails leaves it loaded.
// - From the moment a full-screen one is asked for, its card takes all input and the game's time stands still
//   (time scale 0), until it closes; the card's countdown runs on unscaled time. A rewarded card can be closed
//   at once, which earns nothing; once its countdown has run out the reward comes, then the close. An
//   interstitial can be closed once its countdown has run out.
// - Events come in later frames, never inside the call that caused them.
// The options (OfflineAdOptions.h) choose the delays and the outcome of every load and display.

#include "engine/device/Advertising.h"
#include "platform/offline/OfflineAdOptions.h"
#include "platform/offline/OfflineAdScreens.h"
#include "platform/offline/OfflineSchedule.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform
{

class OfflineAds final : public Engine::Device::AdMediation
{
public:
    static constexpr const char* NetworkName = "House";

    /// What the card shows of the showing in progress.
    struct CardState
    {
        Engine::Device::EAdFormat Format = Engine::Device::EAdFormat::Rewarded;
        double RemainingSeconds = 0.0;
        bool bCanClose = false;
        bool bRewardEarned = false;
    };

    OfflineAds(Engine::World& InWorld, OfflineSchedule& InSchedule, OfflineAdOptions InOptions);

    void SetSdkKey(const std::string& InKey) override { bHasKey = !InKey.empty(); }
    void Initialize() override;
    bool IsInitialized() const override { return bStarted; }
    void SetVerboseLogging(bool bInVerbose) override { bVerbose = bInVerbose; }
    void SetHasUserConsent(bool bInConsent) override { bConsent = bInConsent; }
    void SetTargetingKeywords(std::vector<std::string> InKeywords) override { Keywords = std::move(InKeywords); }
    void ShowMediationDebugger() override;

    void CreateBanner(const std::string& InUnitId, Engine::Device::EBannerPosition InPosition) override;
    void SetBannerBackgroundColor(const std::string& InUnitId, const Engine::Rgba& InColor) override;
    void UpdateBannerPosition(const std::string& InUnitId, Engine::Device::EBannerPosition InPosition) override;
    void ShowBanner(const std::string& InUnitId) override;
    void HideBanner(const std::string& InUnitId) override;

    void LoadAd(Engine::Device::EAdFormat InFormat, const std::string& InUnitId) override;
    bool IsAdReady(Engine::Device::EAdFormat InFormat, const std::string& InUnitId) const override;
    void ShowAd(Engine::Device::EAdFormat InFormat, const std::string& InUnitId,
                const std::string& InPlacement) override;

    /// The card's close button; ignored while the card cannot be closed.
    void PressClose();
    /// The showing in progress, none when no card is up.
    std::optional<CardState> Card() const;
    bool HasConsent() const { return bConsent; }
    double CountdownSeconds() const { return Options.CountdownSeconds; }
    const std::vector<std::string>& TargetingKeywords() const { return Keywords; }
    bool IsBannerVisible() const { return BannerAd && BannerAd->bShown && BannerAd->Loaded; }

    /// Moves the showing on: the countdown, the reward and the close. The task phase calls it.
    bool Tick();

private:
    struct Slot
    {
        Engine::Device::EAdFormat Format;
        OutcomeList Loads;
        OutcomeList Shows;
        std::string UnitId;
        std::optional<Engine::Device::AdRecord> Loaded;
        bool bLoading = false;
        int Served = 0;
    };

    struct Showing
    {
        Engine::Device::EAdFormat Format;
        std::string UnitId;
        Engine::Device::AdRecord Ad;
        bool bDisplayed = false;
        double CountdownEndsAt = 0.0;
        bool bRewardGiven = false;
        bool bCloseAsked = false;
        float SavedTimeScale = 1.0f;
    };

    struct BannerState
    {
        std::string UnitId;
        Engine::Device::EBannerPosition Position = Engine::Device::EBannerPosition::BottomCenter;
        Engine::Rgba Color{1.0f, 1.0f, 1.0f, 1.0f};
        std::optional<Engine::Device::AdRecord> Loaded;
        bool bShown = false;
        int Served = 0;
    };

    Slot& SlotOf(Engine::Device::EAdFormat InFormat);
    const Slot* SlotOf(Engine::Device::EAdFormat InFormat) const;
    Engine::Device::FullscreenAdEvents& EventsOf(Engine::Device::EAdFormat InFormat);
    static Engine::Device::AdError ErrorOf(int InCode, std::string InMessage);
    Engine::Device::AdRecord MakeRecord(Engine::Device::EAdFormat InFormat, const std::string& InUnitId, int InServed,
                                        const std::string& InPlacement) const;

    void FinishLoad(Engine::Device::EAdFormat InFormat);
    void FailShowLater(Engine::Device::EAdFormat InFormat, const std::string& InUnitId, int InCode,
                       std::string InMessage);
    void TakeTheScreen(Showing& InShowing);
    void GiveBackTheScreen();
    void Display();
    void FailDisplay(Engine::Device::AdError InError);
    void Close();
    void LoadBanner();
    void RefreshBanner();
    void Say(const std::string& InText) const;

    Engine::World& OwnerWorld;
    OfflineSchedule& Schedule;
    OfflineAdOptions Options;
    OfflineAdScreens Screens;
    Slot RewardedSlot{Engine::Device::EAdFormat::Rewarded, {}, {}, {}, {}, false, 0};
    Slot InterstitialSlot{Engine::Device::EAdFormat::Interstitial, {}, {}, {}, {}, false, 0};
    std::optional<Showing> Current;
    std::optional<BannerState> BannerAd;
    std::vector<std::string> Keywords;
    bool bHasKey = false;
    bool bStarting = false;
    bool bStarted = false;
    bool bVerbose = false;
    bool bConsent = false;
    bool bBannerImpression = false;
};

} // namespace Platform
