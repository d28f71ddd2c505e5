/*
 * Drives the game mode through state switches, profile changes and fight results, and checks what
 * callers and listeners can observe. In a switch the state value changes first, the old controller
 * is disabled and deactivated, and then the new one is activated and enabled; listeners hear of
 * each half once it is over. The test controllers write their steps to a shared journal and can
 * hold a switch open midway. Journal and captured log lines pile up, so tests that compare them
 * exactly clear them right before the step in question. Switches take frames, so a test settles
 * before it reads the outcome.
 */
#include "GameModeWorld.h"

#include "game/fight/EFightResult.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"

#include <gmock/gmock.h>

namespace
{
using namespace Kelvarn;
using KelvarnTest::GameModeWorld;
using KelvarnTest::SoftOf;
using KelvarnTest::StateJournal;
using KelvarnTest::TestFightStateController;
using KelvarnTest::TestMergeStateController;
using ::testing::ElementsAre;

class TheGameModeTest : public GameModeWorld
{
protected:
    /// Lets one switch run to its end.
    void Settle()
    {
        // The old controller is disabled at the start of a switch and stays current until its
        // deactivation ends, so an enabled current controller means that the new one has taken
        // over. The null check covers a game mode that has no controller yet.
        FramesUntil([this] { return Mode().CurrentStateCTR && Mode().CurrentStateCTR->IsEnabled(); });
    }
    TheGameMode& Mode() const { return TheGameMode::I(); }
    /// The fixture game mode, settled in FIGHT.
    TheGameMode& StartInFight()
    {
        TheGameMode& GameMode = StartGameMode();
        GameMode.FightStatePlease();
        Settle();
        return GameMode;
    }
};

TEST_F(TheGameModeTest, StartLoadsTheConfigurationAndProfileAndActivatesTheBoard)
{
    // Shows that the configuration seen afterwards comes from this start and is not left over from
    // an earlier test.
    ASSERT_FALSE(Configs::Exist());
    TheGameMode& GameMode = StartGameMode();

    EXPECT_TRUE(Configs::Exist());
    ASSERT_NE(GameMode.User(), nullptr);
    EXPECT_FALSE(GameMode.User()->Entries().empty()) << "the profile was loaded or made";
    EXPECT_EQ(GameMode.CurrentState(), TheGameMode::EState::MERGE);
    EXPECT_EQ(GameMode.GameStateCTRs.size(), 2u) << "the object without a controller is skipped";
    EXPECT_EQ(Controller<TestMergeStateController>().Inits, 1);
    EXPECT_EQ(Controller<TestFightStateController>().Inits, 1);
    // The typed getter gives the current controller only if it is of the type asked for, so null
    // for the fight's controller means that the board's is current.
    EXPECT_NE(GameMode.GetCurrentStateController<TestMergeStateController>(), nullptr);
    EXPECT_EQ(GameMode.GetCurrentStateController<TestFightStateController>(), nullptr);
    EXPECT_THAT(StateJournal, ElementsAre("MERGE activating", "MERGE activated", "MERGE enabled"))
        << "a controller is enabled only once its activation has run";
}

TEST_F(TheGameModeTest, ListenersHearTheSwitchOnlyOnceItHasEnded)
{
    TheGameMode& GameMode = StartGameMode();
    // Drops the lines of the start's own switch to MERGE, so the comparison below covers only the
    // switch to FIGHT.
    StateJournal.clear();
    // The listeners write to the same journal as the controllers, which puts their calls in one
    // order with the controllers' steps.
    GameMode.EventOnStateActivated.Add(
        nullptr,
        [](EGameState InState) { StateJournal.push_back(std::string("heard activated ") + ToString(InState)); });
    GameMode.EventOnStateDeactivated.Add(
        nullptr,
        [](EGameState InState) { StateJournal.push_back(std::string("heard deactivated ") + ToString(InState)); });

    GameMode.FightStatePlease();
    Settle();

    EXPECT_THAT(StateJournal,
                ElementsAre("MERGE disabled", "MERGE deactivating", "MERGE deactivated", "heard deactivated MERGE",
                            "FIGHT activating", "FIGHT activated", "FIGHT enabled", "heard activated FIGHT"));
}

TEST_F(TheGameModeTest, DuringASwitchTheStateIsNewAndTheControllerStaysOldUntilItsDeactivationEnds)
{
    TheGameMode& GameMode = StartGameMode();
    auto& Merge = Controller<TestMergeStateController>();
    auto& Fight = Controller<TestFightStateController>();
    // The two holds stop the switch at two points, first inside MERGE's deactivation and then
    // inside FIGHT's activation, so that each in-between state can be looked at for several
    // frames.
    Merge.bHoldDeactivation = true;
    Fight.bHoldActivation = true;

    GameMode.FightStatePlease();
    Frames(3);
    // The value already names the requested state here, so it alone does not tell which controller
    // is at work.
    EXPECT_EQ(GameMode.CurrentState(), TheGameMode::EState::FIGHT);
    EXPECT_EQ(GameMode.GetCurrentStateController<TestMergeStateController>(), &Merge);
    EXPECT_FALSE(Merge.IsEnabled());

    Merge.bHoldDeactivation = false;
    Frames(3);
    EXPECT_EQ(GameMode.GetCurrentStateController<TestFightStateController>(), &Fight)
        << "the new controller is current while its activation runs";
    EXPECT_FALSE(Fight.IsEnabled());
    // A token taken during activation must belong to the state being entered; one from the state
    // being left would already be cancelled.
    EXPECT_FALSE(Fight.TokenDuringActivation.IsCancelled());
    EXPECT_TRUE(Fight.TokenDuringActivation.CanBeCancelled()) << "the token taken there is the new state's";

    Fight.bHoldActivation = false;
    Settle();
    EXPECT_TRUE(Fight.IsEnabled());
}

TEST_F(TheGameModeTest, RefusedRequestsChangeNothing)
{
    TheGameMode& GameMode = StartGameMode();
    struct Case
    {
        const char* Name;
        TheGameMode::EState Request;
        bool bLogged;
    };
    // Both requests are refused, but only the repeated state logs an error; asking for NONE is
    // dropped silently.
    for (const Case& C : {Case{"the current state", TheGameMode::EState::MERGE, true},
                          Case{"back to none", TheGameMode::EState::NONE, false}})
    {
        StateJournal.clear();
        Lines.clear();
        GameMode.SwitchState(C.Request);
        Frames(3);
        EXPECT_EQ(GameMode.CurrentState(), TheGameMode::EState::MERGE) << C.Name;
        EXPECT_TRUE(StateJournal.empty()) << C.Name;
        EXPECT_EQ(Errors(),
                  C.bLogged ? std::vector<std::string>{"Already in State! MERGE"} : std::vector<std::string>{})
            << C.Name;
    }

    GameMode.FightStatePlease();
    Settle();
    Lines.clear();
    // No frame runs before the check: the refusal is logged within the call. Asking from FIGHT
    // also shows that the message names the state at hand.
    GameMode.FightStatePlease();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Already in State! FIGHT"});
}

TEST_F(TheGameModeTest, AFightCannotBeEnteredBeforeTheBoard)
{
    // Instantiates the template directly instead of going through StartGameMode, so no frame has
    // run and the game mode has not yet asked for MERGE.
    Engine::Object* Made = Instantiate("GameMode.json");
    ASSERT_NE(Made, nullptr);
    TheGameMode& GameMode = *Made->Find<TheGameMode>();
    // The first frame's start asks for MERGE; a FIGHT request before it finds the game mode still in NONE.
    GameMode.FightStatePlease();
    EXPECT_EQ(GameMode.CurrentState(), TheGameMode::EState::NONE);
    EXPECT_TRUE(StateJournal.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TheGameModeTest, LeavingAStateCancelsItsTokenAndOnlyIts)
{
    EXPECT_FALSE(TheGameMode::GetCancellationToken().CanBeCancelled()) << "no game mode: a token that never cancels";

    TheGameMode& GameMode = StartGameMode();
    const Engine::CancelToken MergeToken = TheGameMode::GetCancellationToken();
    bool bWaitEnded = false;
    // The coroutine gets the token and the flag as parameters, not captures. The lambda object is
    // a temporary that dies at the end of this statement, and captures would die with it, while
    // parameters live in the coroutine's frame. The flag is a reference to a local that outlives
    // the wait.
    Engine::Task<> Waiting = [](Engine::CancelToken InToken, bool& OutEnded) -> Engine::Task<>
    {
        // A thousand seconds is far more game time than the test steps through, so only a
        // cancellation can end this wait.
        co_await Engine::Delay(1000.0f, InToken);
        OutEnded = true;
    }(MergeToken, bWaitEnded);

    GameMode.FightStatePlease();
    // Checked before any frame runs, so the cancellation has to happen inside the request itself.
    EXPECT_TRUE(MergeToken.IsCancelled()) << "cancelled as the deactivation starts";
    Settle();
    EXPECT_FALSE(Waiting.IsRunning());
    // The task is over but the line after the wait never ran: cancelling ends the coroutine at the
    // wait instead of resuming it.
    EXPECT_FALSE(bWaitEnded);
    EXPECT_FALSE(TheGameMode::GetCancellationToken().IsCancelled());

    GameMode.MergeStatePlease();
    Settle();
    EXPECT_EQ(GameMode.CurrentState(), TheGameMode::EState::MERGE);
    EXPECT_FALSE(TheGameMode::GetCancellationToken().IsCancelled()) << "each activation has a fresh source";
}

TEST_F(TheGameModeTest, WithoutControllersTheStartSaysSoTwice)
{
    TheGameMode& GameMode = StartGameMode("GameModeWithoutControllers.json");
    Frames(3);
    // The state value is kept although no controller could be found for it, so MERGE with a null
    // controller is a combination that callers can meet.
    EXPECT_EQ(GameMode.CurrentState(), TheGameMode::EState::MERGE);
    EXPECT_EQ(GameMode.CurrentStateCTR.Get(), nullptr);
    const std::vector<std::string> Logged = Errors();
    // Searches for the two messages instead of comparing the whole list, so their order and any
    // further lines do not matter.
    EXPECT_NE(std::find(Logged.begin(), Logged.end(), "Unable to init GameStateControllers list!"), Logged.end());
    EXPECT_NE(std::find(Logged.begin(), Logged.end(), "Unable to switch state: NONE -> MERGE!"), Logged.end());
}

TEST_F(TheGameModeTest, AStateWithoutControllerKeepsTheOldOneCurrent)
{
    TheGameMode& GameMode = StartGameMode();
    // Index 1 is the fight's controller in this template, so the list keeps the board's alone.
    GameMode.GameStateCTRs.erase(GameMode.GameStateCTRs.begin() + 1);
    Lines.clear();

    // Settle() would be no use here: the board's controller stays enabled, so it would return at
    // once. A fixed number of frames gives the failed switch time to show any effect.
    GameMode.FightStatePlease();
    Frames(3);
    EXPECT_EQ(GameMode.CurrentState(), TheGameMode::EState::FIGHT) << "the requested state is kept";
    EXPECT_NE(GameMode.GetCurrentStateController<TestMergeStateController>(), nullptr);
    EXPECT_TRUE(GameMode.CurrentStateCTR->IsEnabled());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to switch state: MERGE -> FIGHT!"});
}

TEST_F(TheGameModeTest, HubEventsFollowTheProfile)
{
    TheGameMode& GameMode = StartGameMode();
    UserController& User = *GameMode.User();

    std::vector<glm::ivec2> Unlocked;
    GameMode.EventOnCellUnlocked.Add(nullptr, [&Unlocked](glm::ivec2 InCell) { Unlocked.push_back(InCell); });
    ASSERT_FALSE(User.LockedGridCells().empty());
    const glm::ivec2 Locked = User.LockedGridCells().front();
    // A cell that the profile cannot unlock comes first; the list below would hold two cells if
    // the event followed the request instead of the profile's answer.
    GameMode.GridCellUnlock({-5, -5});
    GameMode.GridCellUnlock(Locked);
    EXPECT_EQ(Unlocked, std::vector<glm::ivec2>{Locked}) << "only the cell that the profile unlocked";

    int ItemEvents = 0;
    GameMode.EventOnItemChanged.Add(nullptr, [&ItemEvents](Tamblo::Item&, int, bool) { ++ItemEvents; });
    User.AddItem(Tamblo::Item("Resource", "SOFT", 10, 0));
    EXPECT_EQ(ItemEvents, 1);

    struct Heard
    {
        std::string UID;
        int Level;
        bool bLevelUp;
        bool bFirstMet;
    };
    std::vector<Heard> NewEntries;
    GameMode.EventOnNewEntry.Add(nullptr,
                                 [&NewEntries](const FightEntryData& InData, bool bInLevelUp, bool bInFirstMet) {
                                     NewEntries.push_back({InData.UID, InData.Level, bInLevelUp, bInFirstMet});
                                 });
    const FightEntryData* Catalogue = Configs::I().AllUnits->GetFightEntry("FE_FOUR", 0);
    ASSERT_NE(Catalogue, nullptr);
    auto Fresh = std::make_shared<FightEntryData>(Catalogue);
    const std::size_t Before = User.Entries().size();
    // Three calls cover a first record, a second one of the same unit and null. The two records
    // are both kept, since the profile does not merge equal units; null adds no entry and raises
    // no event.
    GameMode.AddNewEntryRoutine(Fresh, 1);
    GameMode.AddNewEntryRoutine(std::make_shared<FightEntryData>(Catalogue), 1);
    GameMode.AddNewEntryRoutine(nullptr, 1);

    EXPECT_EQ(User.Entries().size(), Before + 2);
    // Compares the shared pointers, not their contents, so a copy stored in the profile would fail
    // here.
    EXPECT_EQ(User.Entries()[Before], Fresh) << "the profile holds the board's very record";
    ASSERT_EQ(NewEntries.size(), 2u);
    EXPECT_TRUE(NewEntries[0].bFirstMet) << "asked before the profile held it";
    EXPECT_FALSE(NewEntries[1].bFirstMet);
    EXPECT_FALSE(NewEntries[0].bLevelUp);
}

TEST_F(TheGameModeTest, AFightPaysTheLevelFoughtBeforeItsListenersHear)
{
    TheGameMode& GameMode = StartInFight();
    UserController& User = *GameMode.User();
    // Level, reward and balance are read before the fight completes, because completing it raises
    // the level and a later lookup would find the next level's reward.
    const int Level = User.CurrentLevelIndex();
    const Tamblo::Item Reward = Configs::I().AllLevels->GetFightReward(Level, EFightResult::WIN);
    const int SoftBefore = SoftOf(User);

    int LevelHeard = 0;
    GameMode.EventOnFightComplete.Add(nullptr, [&](EFightResult) { LevelHeard = User.CurrentLevelIndex(); });
    GameMode.FightComplete(EFightResult::WIN);

    EXPECT_EQ(LevelHeard, Level + 1);
    // Reaching the next level can pay a second reward, which counts here only if it is SOFT. From
    // 100 with a fight reward of 50 and a road reward of 20 SOFT, the balance must be 170; with
    // some other road item it must be 150.
    const std::optional<Tamblo::Item> RoadReward = User.TRoad.GetReward(Level + 1);
    const int RoadSoft = RoadReward && RoadReward->UID == "SOFT" ? RoadReward->Amount : 0;
    EXPECT_EQ(SoftOf(User), SoftBefore + Reward.Amount + RoadSoft)
        << "the reward of the level fought, not of the one reached";
    EXPECT_EQ(User.GetTotalCombats(), 1);
}

TEST_F(TheGameModeTest, AnExitPassesThroughTheProfileWithNothingToPay)
{
    TheGameMode& GameMode = StartInFight();
    UserController& User = *GameMode.User();
    const int Level = User.CurrentLevelIndex();
    const int SoftBefore = SoftOf(User);
    std::vector<int> Changes;
    GameMode.EventOnItemChanged.Add(nullptr,
                                    [&Changes](Tamblo::Item&, int InDelta, bool) { Changes.push_back(InDelta); });

    GameMode.FightComplete(EFightResult::EXIT);

    // Exactly one change of 0 is expected, so listeners of item changes have to cope with a delta
    // of 0.
    EXPECT_EQ(Changes, std::vector<int>{0}) << "a reward of 0 still goes through";
    EXPECT_EQ(SoftOf(User), SoftBefore);
    EXPECT_EQ(User.CurrentLevelIndex(), Level);
    // Only a settled fight counts as a combat; the win in the test above gives 1, an exit leaves
    // 0.
    EXPECT_EQ(User.GetTotalCombats(), 0);
}

TEST_F(TheGameModeTest, TheResultPanelOpensTwoSecondsAfterTheFightUnlessTheStateMovesOn)
{
    for (const bool bLeaveEarly : {false, true})
    {
        // Each pass gets a fresh world, so the panel and the state left by the first cannot reach
        // the second.
        StartWorld();
        TheGameMode& GameMode = StartGameMode("GameModeWithScreen.json");
        Engine::Object& Panel = *GameModeObject->Find("Screen/ResPanel");
        GameMode.FightStatePlease();
        Settle();
        // Half a second for the currency panel to be hidden. It must be inactive before the fight
        // completes, or its opening later could not be told from never having closed.
        Frames(30);
        ASSERT_FALSE(Panel.IsActiveSelf()) << "the board's leaving hid the currency panel";

        GameMode.FightComplete(EFightResult::LOSE);
        // Asked for right after the completion, with no frame between, so the whole delay passes
        // with the fight already being left.
        if (bLeaveEarly)
            GameMode.MergeStatePlease();
        // At 60 frames a second 114 frames are 1.9 s, and the 8 that follow make 122, or about
        // 2.03 s. The two checks close in on the 2 s from both sides without relying on the exact
        // frame.
        Frames(114);
        EXPECT_FALSE(Panel.IsActiveSelf()) << "1.9 s after the fight";
        Frames(8);
        EXPECT_EQ(Panel.IsActiveSelf(), !bLeaveEarly) << (bLeaveEarly ? "left before the 2 s" : "2 s after");
    }
}

} // namespace
