/*
 * Runs the start-up as a chain and offers static helpers for sound, haptics, ads and analytics.
 * OnStart initialises the locale, whose event starts the audio and the wait for ads; then the
 * loading bar runs, and its callback sets up the reminders and loads the game scene. Each link is
 * started by the one before it, so the order holds without further checks. The static helpers test
 * for a running instance first, as they can be called without one.
 */
#include "game/flow/GameInstance.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/device/Haptics.h"
#include "engine/device/System.h"
#include "engine/scene/World.h"
#include "framework/audio/Audio.h"
#include "framework/locale/Locale.h"
#include "framework/locale/LocaleText.h"
#include "game/fight/EFightResult.h"
#include "game/flow/Constants.h"
#include "game/flow/FakeLoadingRoutine.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/notifications/GameNotificationsManager.h"

#include <array>

namespace Kelvarn
{
namespace
{
constexpr std::string_view NoAdsAvailableSid = "SID_NO_ADS_AVAILABLE";

/// The reminders' texts, in the order the reminders take them: title and description of days 1, 2, 3 and 7.
constexpr std::array<std::string_view, 8> ReminderSids = {
    Constants::LocalNotifications::Day_1_Title, Constants::LocalNotifications::Day_1_Description,
    Constants::LocalNotifications::Day_2_Title, Constants::LocalNotifications::Day_2_Description,
    Constants::LocalNotifications::Day_3_Title, Constants::LocalNotifications::Day_3_Description,
    Constants::LocalNotifications::Day_7_Title, Constants::LocalNotifications::Day_7_Description};

/// The running instance's sound manager, once it has been initialised.
Tamblo::Audio* StartedAudio()
{
    // Null until OnLocaleInitDone has set AUDIO, so PlaySound and SwithBGMusic do nothing before
    // that.
    return GameInstance::Exist() ? GameInstance::I().AUDIO.Get() : nullptr;
}
} // namespace

void GameInstance::Describe(Engine::Fields<GameInstance>& InFields)
{
    InFields.Add("LobbyFightAmbients", &GameInstance::LobbyFightAmbients);
}

void GameInstance::OnStart()
{
    // Keeps the screen from going dark; where the service does not exist the step is skipped.
    if (Engine::Device::ScreenSleep* Screen = GetWorld().Service<Engine::Device::ScreenSleep>())
        Screen->SetAllowed(false);
    LOCALE = Owner().Find<Tamblo::Locale>();
    Tamblo::Locale* Texts = LOCALE.Get();
    if (!Texts)
    {
        Engine::Log::Error("Unable to init LOCALE!", &Owner());
        // Start-up ends here, because all later steps hang on the locale's event.
        return;
    }
    // Subscribed before Init, so a result raised during Init itself still arrives.
    Texts->OnInitDone.Add(this, &GameInstance::OnLocaleInitDone);
    Texts->Init();
}

// The flag is not read: start-up goes on whatever it says.
void GameInstance::OnLocaleInitDone(bool /*bInLoaded*/)
{
    Tamblo::Locale* Texts = LOCALE.Get();
    if (Texts)
    {
        // Removed at once, so that another initialisation of the locale does not start the loading
        // a second time.
        Texts->OnInitDone.Remove(this, &GameInstance::OnLocaleInitDone);
        // Texts on screen started before the table was there and still show their ids.
        for (Tamblo::LocaleText* Shown : GetWorld().FindAll<Tamblo::LocaleText>(true))
            Shown->UpdateText(*Texts);
    }
    if (Tamblo::Audio* Sound = Owner().Find<Tamblo::Audio>())
    {
        // Init comes before AUDIO is set, because StartedAudio takes a set AUDIO to mean a manager
        // that is ready for use.
        Sound->Init();
        AUDIO = Sound;
    }
    else
        Engine::Log::Error("Unable to init Audio!", &Owner());
    // Reached without audio as well: that is logged, and the game loads without sound.
    Starting = WaitForAdsThenLoad();
}

Engine::Routine GameInstance::WaitForAdsThenLoad()
{
    const std::function<bool()> AdsReady = &Quorvel::AdsManager::Ready;
    // Nothing below runs until Ready returns true, so the bar does not start before then.
    co_await Engine::WaitUntil(AdsReady);
    FakeLoadingRoutine* Bar = GetWorld().FindFirst<FakeLoadingRoutine>();
    if (!Bar)
    {
        OnLoadingComplete();
        co_return;
    }
    // The callback comes seconds later, when this instance may be gone, so it holds a Ref that
    // then gives null instead of a bare this.
    Bar->StartLoading(
        [Self = Engine::Ref<GameInstance>(this)]
        {
            if (GameInstance* Live = Self.Get())
                Live->OnLoadingComplete();
        });
}

void GameInstance::OnLoadingComplete()
{
    NOTIFICATIONS = Owner().Find<Notifications::GameNotificationsManager>();
    if (Notifications::GameNotificationsManager* Reminders = NOTIFICATIONS.Get())
    {
        // The locale has finished its initialisation by now, so the ids can be turned into texts.
        // Their order decides which reminder shows which text: entries 0 and 1 are the title and
        // description of day 1, entries 6 and 7 those of day 7.
        std::vector<std::string> Texts;
        Texts.reserve(std::size(ReminderSids));
        for (std::string_view Sid : ReminderSids)
            Texts.push_back(Tamblo::Locale::GetText(Sid));
        Reminders->Initialize(std::string(Constants::LocalNotifications::NOTIF_ID), std::move(Texts));
    }
    GetWorld().LoadScene(std::string(Constants::Scenes::Game));
}

void GameInstance::PlaySound(std::string_view InSoundID)
{
    Tamblo::Audio* Sound = StartedAudio();
    if (InSoundID.empty() || !Sound)
        return;
    Sound->PlaySound(InSoundID, -1, Tamblo::Audio::ESFXType::INGAME);
}

void GameInstance::HapticPositiveLight()
{
    // Exist must be asked before I, which needs a running instance; the setting then decides
    // whether the motor is used.
    if (!Exist() || !I().bHapticEnabled)
        return;
    if (Engine::Device::Haptics* Motor = I().GetWorld().Service<Engine::Device::Haptics>())
        Motor->Play(Engine::Device::EHapticPreset::LightImpact);
}

void GameInstance::SwithBGMusic(bool bInFight)
{
    Tamblo::Audio* Sound = StartedAudio();
    if (!Sound)
        return;
    const std::vector<Engine::AudioClip>& Tracks = I().LobbyFightAmbients;
    // The scene list holds the lobby track first and the fight track second. With one track only,
    // a fight asks for index 1, finds 1 < 1 false and sets an empty clip.
    const std::size_t Index = bInFight ? 1 : 0;
    Sound->SetBGMusic(Index < Tracks.size() ? Tracks[Index] : Engine::AudioClip());
    Sound->PlayBGMusic(true);
}

bool GameInstance::ShowAD(Engine::Ref<Engine::Object> InCaller, Quorvel::EAdType InType, const std::string& InPlacement,
                          AdResultCallback InCallback)
{
    if (!Exist())
    {
        if (InType == Quorvel::EAdType::REWARDED && InCallback)
            InCallback(true);
        return false;
    }
    // Any other kind of ad ends here without a call to InCallback.
    if (InType != Quorvel::EAdType::REWARDED)
        return false;
    HapticPositiveLight();
    // Moves InCallback away, so nothing after this line may use it. On failure the player gets the
    // message and the caller gets false.
    if (Quorvel::AdsManager::ShowRewardedWithSubstitution(InCaller, std::move(InCallback), InPlacement))
        return true;
    ShowNoAdsMessage();
    return false;
}

void GameInstance::ShowNoAdsMessage()
{
    // The message needs the game mode's screens; without them it is dropped.
    Kelvarn::UI* Screens = TheGameMode::Exist() ? TheGameMode::I().UI.Get() : nullptr;
    if (Screens)
        Screens->ShowPopupMessage(Tamblo::Locale::GetText(NoAdsAvailableSid));
}

void GameInstance::AnalyticsCombatEvent(EFightResult InResult)
{
    if (!Exist())
        return;
    // NONE stands for a fight that has no result yet, so it marks the start, and only the other
    // values send a "result".
    const bool bStart = InResult == EFightResult::NONE;
    const std::string Name = std::string("combat_") + (bStart ? "start" : "_end");
    Engine::Device::AnalyticsParams Params;
    if (!bStart)
        Params.Set("result", std::string(ToString(InResult)));
    const UserController* Profile = TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
    // Without a profile the event is still sent, just without the level and the total.
    if (Profile)
    {
        Params.Set("level", std::int64_t{Profile->CurrentLevelIndex()});
        Params.Set("total_combats", std::int64_t{Profile->GetTotalCombats()});
    }
    BrontelAnalytics::AnalyticsManager::CustomEvent(Name, Params, false);
}

} // namespace Kelvarn
