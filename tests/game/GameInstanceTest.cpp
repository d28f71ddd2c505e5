// The start-up object on the real loading scene, over the offline services: the order of the start-up, the
// ways it goes on without its parts, and its doors to sounds, haptics, music, advertisements and analytics.
// The scene "Game" is a small game mode with its screen root (fixtures/GameWithScreens.json).

#include "GameModeWorld.h"
#include "platform/TempFolder.h"

#include "engine/assets/Catalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/AppLifecycle.h"
#include "engine/device/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/audio/Audio.h"
#include "framework/locale/Locale.h"
#include "framework/ui/UIPopupMessage.h"
#include "game/fight/EFightResult.h"
#include "game/flow/FakeLoadingRoutine.h"
#include "game/flow/GameInstance.h"
#include "game/flow/state/TheGameMode.h"
#include "platform/offline/OfflineAds.h"
#include "platform/offline/OfflineServices.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MediationComp.h"
#include "services/notifications/GameNotificationsManager.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace
{
using Kelvarn::EFightResult;
using Kelvarn::GameInstance;
using Quorvel::EAdType;
using ::testing::ElementsAre;

constexpr const char* RewardedUnit = "kelvarn-rewarded";

// Keeps the presets in the order they were played, so a test that compares the whole list also
// fails on an extra tick.
class RecordingHaptics final : public Engine::Device::Haptics
{
public:
    void Play(Engine::Device::EHapticPreset InPreset) override { Played.push_back(InPreset); }
    std::vector<Engine::Device::EHapticPreset> Played;
};

class GameInstanceTest : public KelvarnTest::GameModeWorld
{
protected:
    void SetUp() override
    {
        // The base goes first: it registers the test controllers for the fixture templates, and
        // the lines below already use W.
        GameModeWorld::SetUp();
        W->SetService(std::make_shared<Engine::Device::AppLifecycle>());
        // The type is spelled out so that the recorder is filed under the interface; deduced from
        // Motor it would be RecordingHaptics. The fixture keeps its own share of the pointer to
        // read Played.
        W->SetService<Engine::Device::Haptics>(Motor);
        // Only the address "Game" is replaced by the fixture; others, such as "Loading", still
        // come from the real catalogue. A fixture that can't be built becomes false.
        W->SetSceneBuilder(
            [this](Engine::World&, const std::string& InAddress)
            {
                if (InAddress != "Game")
                    return Engine::Catalogue::Current()->BuildScene(InAddress);
                return Instantiate("GameWithScreens.json") != nullptr;
            });
    }

    /// The offline services with quick advertisements; InOptions changes their behaviour.
    void InstallServices(nlohmann::json InOptions = nlohmann::json::object())
    {
        // The values are strings because Lookup reads each with get<std::string>, which throws on
        // a JSON number. At 60 frames a second the three times are 6, 12 and 30 frames.
        nlohmann::json Options = {
            {"OfflineAdsStartSeconds", "0.1"}, {"OfflineAdsLoadSeconds", "0.2"}, {"OfflineAdsCountdownSeconds", "0.5"}};
        // A key in InOptions replaces the default of the same name, and a new key is added beside
        // them.
        Options.update(InOptions);
        const auto Lookup = [Options](std::string_view InName) -> std::optional<std::string>
        {
            auto It = Options.find(std::string(InName));
            return It == Options.end() ? std::nullopt : std::optional<std::string>(It->get<std::string>());
        };
        Platform::OfflineAdOptions::Fault Fault;
        // Sdk is null until here, so a test that looks at or closes an advertisement has to call
        // InstallServices first. The services get the temporary folder, where CombatEvents later
        // finds their analytics file.
        Sdk = &Platform::OfflineServices::Install(*W, Data.Path(), *Platform::OfflineAdOptions::Read(Lookup, Fault));
    }

    /// An advertisement service without the terms gate, as a scene would place it.
    void AddAdsManager()
    {
        Engine::Object& Ads = W->Create("AdsManager");
        // The object is inactive while it is put together, so nothing that runs on activation can
        // meet a half-filled set of units.
        Ads.SetActive(false);
        Ads.Add<Quorvel::MediationComp>();
        Quorvel::MediationSettings& Units = Ads.Add<Quorvel::AdsManager>().CustomSettings;
        Units.RewardedID = RewardedUnit;
        Units.InterstitialID = "kelvarn-interstitial";
        Units.BannerID = "kelvarn-banner";
        Ads.SetActive(true);
    }

    /// The shipped loading scene, built.
    void OpenLoading()
    {
        W->LoadScene("Loading");
        // One frame passes so that callers can look up the scene's objects as soon as this
        // returns.
        Frames(1);
    }
    void AcceptTerms()
    {
        // Raises the button's click event directly, with no pointer involved. A failed ASSERT
        // leaves only this helper, not the test that called it.
        Engine::Object* Accept = W->Find("LoadingScreen/TermsPanel/Panel/AcceptTerms");
        ASSERT_NE(Accept, nullptr);
        Accept->Find<Engine::Button>()->EventOnClick.Raise();
    }
    /// A returning player through the loading scene into the game, its game mode started.
    void StartGame()
    {
        // Has to be stored before the scene opens, since that is what keeps the terms panel away;
        // otherwise the start-up would wait for a click that never comes here.
        Prefs->SetInt("UserAcceptTerms", 1);
        OpenLoading();
        // The game mode can exist before its user does, and the analytics test needs the level and
        // the combat count, so both are awaited.
        ASSERT_TRUE(FramesUntil([] { return Kelvarn::TheGameMode::Exist() && Kelvarn::TheGameMode::I().User(); }));
        ASSERT_EQ(W->SceneName(), "Game");
    }

    /// The events sent to the analytics service whose names start with "combat".
    std::vector<nlohmann::ordered_json> CombatEvents() const
    {
        std::vector<nlohmann::ordered_json> Sent;
        // The file holds one JSON object per line. If it doesn't exist the loop never runs and the
        // result is empty.
        std::ifstream In(Data.File("analytics.jsonl"));
        for (std::string Line; std::getline(In, Line);)
        {
            // The ordered variant keeps the keys as they stand in the file, which the comparisons
            // of dump() in the last test depend on.
            nlohmann::ordered_json Event = nlohmann::ordered_json::parse(Line);
            if (Event["sdk"] == "metrics" && Event["event"].get<std::string>().starts_with("combat"))
                Sent.push_back(std::move(Event));
        }
        return Sent;
    }

    Testing::TempFolder Data;
    std::shared_ptr<RecordingHaptics> Motor = std::make_shared<RecordingHaptics>();
    // Not owned; set by InstallServices.
    Platform::OfflineAds* Sdk = nullptr;
};

/// The frame at which each step of the start-up was first seen.
struct Milestones
{
    // An empty value means the step has not been seen yet, which is different from frame 0.
    std::optional<int> Texts, Sound, Ads, Bar, Reminders, Game;

    // Only the first sighting counts: a step noted at frame 130 stays at 130, whether later frames
    // report it as true or false.
    static void Note(std::optional<int>& OutAt, bool bInReached, int InFrame)
    {
        if (bInReached && !OutAt)
            OutAt = InFrame;
    }
};

TEST_F(GameInstanceTest, StartUpGoesFromTextsAndSoundThroughTheTermsAndTheBarIntoTheGame)
{
    InstallServices();
    OpenLoading();
    // References instead of plain pointers, because the loading scene gives way to the game during
    // the loop. Bar is therefore tested again before each later reading, while Reminders lives on
    // and is read directly.
    const Engine::Ref<Kelvarn::FakeLoadingRoutine> Bar(W->FindFirst<Kelvarn::FakeLoadingRoutine>());
    const Engine::Ref<Notifications::GameNotificationsManager> Reminders(
        W->FindFirst<Notifications::GameNotificationsManager>());
    ASSERT_TRUE(Bar && Reminders);
    // Two seconds in which nobody answers the terms, long enough to show that the advertisements
    // wait for the answer and not just for their own 0.1 second start.
    const int TermsUntil = 120;

    Milestones At;
    // Stops at the first frame that sees the game, or after ten seconds, in which case the ASSERT
    // below reports the missing step.
    for (int Frame = 0; Frame < 600 && !At.Game; ++Frame)
    {
        if (Frame == TermsUntil)
        {
            EXPECT_FALSE(Quorvel::AdsManager::Ready()) << "the service waits for the terms";
            EXPECT_FLOAT_EQ(Bar->SliderAimValue, 0.35f) << "the bar has not started its steps";
            EXPECT_NEAR(Bar->MySlider->GetValue(), 0.35f, 0.01f) << "but it eased towards its first aim";
            AcceptTerms();
        }
        // The notes are taken before the frame is stepped, so steps reached within one Step call
        // get the same number. The equalities below rely on that.
        Milestones::Note(At.Texts, static_cast<bool>(Tamblo::Locale::I), Frame);
        Milestones::Note(At.Sound, Tamblo::Audio::I() != nullptr, Frame);
        Milestones::Note(At.Ads, Quorvel::AdsManager::Ready(), Frame);
        // 0.35 is the aim the bar rests at while the terms are open, so anything above it means
        // that its own steps have begun.
        Milestones::Note(At.Bar, Bar && Bar->SliderAimValue > 0.35f, Frame);
        Milestones::Note(At.Reminders, Reminders->Initialized, Frame);
        Milestones::Note(At.Game, W->SceneName() == "Game", Frame);
        Frames(1);
    }

    ASSERT_TRUE(At.Texts && At.Sound && At.Ads && At.Bar && At.Reminders && At.Game);
    EXPECT_EQ(*At.Texts, *At.Sound) << "sound starts as soon as the texts report";
    EXPECT_GT(*At.Ads, TermsUntil);
    // Equal frames are allowed: the bar may start in the very step that makes the advertisements
    // ready, but not before it.
    EXPECT_LE(*At.Ads, *At.Bar);
    EXPECT_GE(*At.Reminders - *At.Bar, 60) << "the bar's steps are a second apart";
    EXPECT_EQ(*At.Reminders, *At.Game) << "the game's scene is asked for with the reminders";
    EXPECT_EQ(Prefs->GetInt("UserAcceptTerms", 0), 1);
    // The start-up object and its texts, sound and reminders live on in the game.
    ASSERT_TRUE(GameInstance::Exist());
    EXPECT_TRUE(GameInstance::I().LOCALE && GameInstance::I().AUDIO && GameInstance::I().NOTIFICATIONS);
    // Compares the objects themselves: the global locale and the one held by the start-up object
    // must be one and the same after the change of scene.
    EXPECT_EQ(Tamblo::Locale::I.Get(), GameInstance::I().LOCALE.Get());
    const std::vector<std::string>& Texts = Reminders->NotificationTexts;
    ASSERT_EQ(Texts.size(), 8u);
    EXPECT_EQ(Texts.front(), "Your toys miss you!");
    EXPECT_EQ(Texts.back(), "Your toys kept the playroom safe. Come and see how far you can go.");
    EXPECT_THAT(Errors(), ElementsAre());
}

// With the terms already accepted the limit is 180 frames, which is three seconds at 1/60 second
// each.
TEST_F(GameInstanceTest, AReturningPlayerSeesNoTermsAndIsInTheGameWithinThreeSeconds)
{
    InstallServices();
    Prefs->SetInt("UserAcceptTerms", 1);
    OpenLoading();
    EXPECT_FALSE(W->Find("LoadingScreen/TermsPanel"));
    EXPECT_TRUE(FramesUntil([this] { return W->SceneName() == "Game"; }, 180));
    EXPECT_THAT(Errors(), ElementsAre());
}

// The texts are the one part the start-up can't do without. The next test adds a Locale to a
// similar set-up, leaves out the reminders too, and does reach the game.
TEST_F(GameInstanceTest, WithoutTextsTheStartUpStopsWithItsError)
{
    InstallServices();
    AddAdsManager();
    Engine::Object& Starter = W->Create("Starter");
    Starter.Add<Notifications::GameNotificationsManager>();
    Starter.Add<GameInstance>();
    Frames(300);
    // The exact list matters: there is no complaint about sound, so the start-up ended before it
    // tried that step. The advertisement service gets ready by itself all the same.
    EXPECT_THAT(Errors(), ElementsAre("Unable to init LOCALE! [Starter]"));
    EXPECT_TRUE(Quorvel::AdsManager::Ready());
    EXPECT_EQ(Tamblo::Audio::I(), nullptr) << "sound comes after the texts";
    EXPECT_NE(W->SceneName(), "Game");
}

TEST_F(GameInstanceTest, WithoutSoundBarOrRemindersTheGameOpensOnceAdvertisementsAreReady)
{
    InstallServices();
    AddAdsManager();
    Engine::Object& Starter = W->Create("Starter");
    Starter.Add<Tamblo::Locale>();
    Starter.Add<GameInstance>();

    // One second is enough because there is no bar here, whose steps alone would take longer.
    ASSERT_TRUE(FramesUntil([this] { return W->SceneName() == "Game"; }, 60));
    EXPECT_THAT(Errors(), ElementsAre("Unable to init Audio! [Starter]"));
    EXPECT_FALSE(GameInstance::I().NOTIFICATIONS);
    // Sounds and music are skipped without a word.
    GameInstance::PlaySound("Click");
    GameInstance::SwithBGMusic(true);
    Frames(2);
    // Still the single entry from the start-up, so neither call above added an error.
    EXPECT_THAT(Errors(), ElementsAre("Unable to init Audio! [Starter]"));
}

// Sounds can't be heard here, so the test asks the audio object itself: a refused repeat proves
// that the id was played, and an accepted id proves that it was not. No frame passes between the
// calls, which keeps the guard in force.
TEST_F(GameInstanceTest, SoundsPlayByIdAndTheMusicFollowsTheLobbyOrTheFight)
{
    InstallServices();
    StartGame();
    Tamblo::Audio& Sound = *Tamblo::Audio::I();
    GameInstance::PlaySound("Click");
    EXPECT_FALSE(Sound.PlaySound("Click", -1, Tamblo::Audio::ESFXType::INGAME))
        << "the repeat guard shows that Click has just played";
    GameInstance::PlaySound("");
    EXPECT_TRUE(Sound.PlaySound("NewUnit", -1, Tamblo::Audio::ESFXType::INGAME)) << "nothing else played";

    // True selects the fight music and false the lobby music.
    GameInstance::SwithBGMusic(true);
    EXPECT_EQ(Sound.MusicSource->Clip.Name(), "M_Fight");
    GameInstance::SwithBGMusic(false);
    EXPECT_EQ(Sound.MusicSource->Clip.Name(), "M_Lobby");
}

TEST_F(GameInstanceTest, TheHapticTickFollowsTheSetting)
{
    InstallServices();
    StartGame();
    GameInstance::HapticPositiveLight();
    GameInstance::I().bHapticEnabled = false;
    GameInstance::HapticPositiveLight();
    // Two calls but one tick: the second came after the setting was switched off.
    EXPECT_THAT(Motor->Played, ElementsAre(Engine::Device::EHapticPreset::LightImpact));
}

// No services and no scene are set up, so ShowAD has no instance to work with. It returns false
// even where it grants the reward, so false means that no advertisement is shown, not that the
// callback stayed silent.
TEST_F(GameInstanceTest, WithoutAGameInstanceARewardedRequestIsGrantedAtOnceAndOthersNever)
{
    Engine::Object& Caller = W->Create("Button");
    for (const EAdType Type : {EAdType::REWARDED, EAdType::INTER, EAdType::BANNER})
    {
        // A fresh list for each type, read without stepping a frame because the grant happens
        // inside the call.
        std::vector<bool> Answers;
        EXPECT_FALSE(GameInstance::ShowAD(Caller, Type, "unit_add_button",
                                          [&Answers](bool bInEarned) { Answers.push_back(bInEarned); }));
        if (Type == EAdType::REWARDED)
            EXPECT_THAT(Answers, ElementsAre(true));
        else
            EXPECT_THAT(Answers, ElementsAre());
    }
}

TEST_F(GameInstanceTest, AShownRewardedAdvertisementTicksAndLaterGrantsTheReward)
{
    InstallServices();
    StartGame();
    // The unit has to finish loading first; asked earlier, the request could be turned down for
    // lack of an advertisement.
    ASSERT_TRUE(FramesUntil([this] { return Sdk->IsAdReady(Engine::Device::EAdFormat::Rewarded, RewardedUnit); }));
    Engine::Object& Caller = W->Create("Button");
    std::vector<bool> Answers;
    EXPECT_FALSE(
        GameInstance::ShowAD(Caller, EAdType::INTER, "cell_unlock", [&](bool bIn) { Answers.push_back(bIn); }));
    // Also makes sure that the single tick expected below belongs to the rewarded request.
    EXPECT_TRUE(Motor->Played.empty()) << "only rewarded advertisements are asked for";

    ASSERT_TRUE(
        GameInstance::ShowAD(Caller, EAdType::REWARDED, "cell_unlock", [&](bool bIn) { Answers.push_back(bIn); }));
    EXPECT_THAT(Motor->Played, ElementsAre(Engine::Device::EHapticPreset::LightImpact));
    EXPECT_THAT(Answers, ElementsAre()) << "the answer comes when the advertisement ends";
    // Waits for both flags, so that the close button works and the reward is already earned when
    // it is pressed. Card() is null while nothing is shown, hence the first test.
    ASSERT_TRUE(FramesUntil([this] { return Sdk->Card() && Sdk->Card()->bCanClose && Sdk->Card()->bRewardEarned; }));
    Sdk->PressClose();
    ASSERT_TRUE(FramesUntil([&] { return !Answers.empty(); }));
    EXPECT_THAT(Answers, ElementsAre(true));
}

// Here an instance exists, so the missing advertisement is not made up for with a grant. A caller
// that gets false must not wait for its callback.
TEST_F(GameInstanceTest, WithNoAdvertisementThePlayerIsToldAndTheCallerHearsNothing)
{
    InstallServices({{"OfflineAdsRewardedLoads", "204"}, {"OfflineAdsInterstitialLoads", "204"}});
    StartGame();
    Engine::Object& Caller = W->Create("Button");
    std::vector<bool> Answers;
    EXPECT_FALSE(
        GameInstance::ShowAD(Caller, EAdType::REWARDED, "unit_lvl_up", [&](bool bIn) { Answers.push_back(bIn); }));
    Tamblo::UIPopupMessage* Shown = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (Shown = W->FindFirst<Tamblo::UIPopupMessage>()) != nullptr; }, 60));
    // Gives the popup two frames to fill in its text before it is read.
    Frames(2);
    EXPECT_EQ(Shown->Description->Text, Tamblo::Locale::GetText("SID_NO_ADS_AVAILABLE"));
    // The comparison above would also hold if the lookup merely handed back the key, so this line
    // proves that a real text was found.
    EXPECT_NE(Shown->Description->Text, "SID_NO_ADS_AVAILABLE");
    Frames(120);
    EXPECT_THAT(Answers, ElementsAre());
}

// NONE is reported as the start of a combat and LOSE as its end, with the result put before the
// level and the count.
TEST_F(GameInstanceTest, CombatEventsCarryTheResultTheLevelAndTheCombatsSoFar)
{
    InstallServices();
    Prefs->SetInt("UserAcceptTerms", 1);
    OpenLoading();
    // Sent while loading, when there is no game mode to ask, so the event goes out with empty
    // parameters instead of being dropped.
    GameInstance::AnalyticsCombatEvent(EFightResult::NONE); // no game mode yet
    ASSERT_TRUE(FramesUntil([] { return Kelvarn::TheGameMode::Exist() && Kelvarn::TheGameMode::I().User(); }));
    GameInstance::AnalyticsCombatEvent(EFightResult::NONE);
    GameInstance::AnalyticsCombatEvent(EFightResult::LOSE);
    Frames(2);

    const std::vector<nlohmann::ordered_json> Sent = CombatEvents();
    ASSERT_EQ(Sent.size(), 3u);
    EXPECT_EQ(Sent[0]["event"], "combat_start");
    EXPECT_EQ(Sent[0]["params"], nlohmann::ordered_json::object());
    EXPECT_EQ(Sent[1]["event"], "combat_start");
    EXPECT_EQ(Sent[1]["params"].dump(), R"({"level":1,"total_combats":0})");
    EXPECT_EQ(Sent[2]["event"], "combat__end");
    // The count is still 0 after the loss: sending the event does not itself count a combat. The
    // double underscore is part of the event's name.
    EXPECT_EQ(Sent[2]["params"].dump(), R"({"result":"LOSE","level":1,"total_combats":0})");
}

} // namespace
