// The fight state over the shipped scene: a whole fight from the switch to the result and back, the saved
// line-up and its replay after a loss, leaving, the order of a fight's last events, help and pause.

#include "FightWorld.h"

#include "engine/paths/PathFollower.h"
#include "game/fight/FightLevel.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"
#include "game/screens/fight/UIFightHelpButton.h"

#include <fmt/format.h>

#include <cmath>

using namespace Kelvarn;

namespace KelvarnTest
{
namespace
{
using EType = Attribute::EType;
using EMod = AttributeModifier::EModifierType;

/// Notes the referee's events in the order they come.
struct EventNotes
{
    // Both handlers append to this one list, so the place of a result among the deaths is kept;
    // with a list for each, the order that the tests compare would be lost.
    std::vector<std::string> Seen;
    void OnComplete(EFightResult InResult)
    {
        Seen.push_back(std::string("complete ") + std::string(ToString(InResult)));
    }
    void OnDead(FightUnit& InUnit)
    {
        Seen.push_back(InUnit.TeamID == KelvarnStatics::PlayerTeamID() ? "player dead" : "enemy dead");
    }
};

class FightStateTest : public FightWorld
{
protected:
    // Reads the damage straight from the config, before any modifier of a group or a replay, as
    // the base for expected values. The result is dereferenced unchecked, so the unit and level
    // must exist there.
    static float BaseDamage(const std::string& InUnit, int InLevel)
    {
        return Configs::I().AllUnits->GetUnitData(InUnit, InLevel)->GetAttributeValue(EType::DAMAGE);
    }
};

TEST_F(FightStateTest, AStrongTeamWinsTheFightAndTheBoardComesBack)
{
    StartGame({Squad("FE_FOUR", 8, {0, 0}), Squad("FE_FOUR", 8, {2, 0}), Squad("FE_ONE", 8, {4, 0})});
    StartFight();
    ASSERT_EQ(SavedResult(), static_cast<int>(EFightResult::LOSE)) << "an interrupted fight counts as lost";
    ASSERT_TRUE(SavedLineUp());
    // Six is four units from FE_ONE and one from each FE_FOUR.
    EXPECT_EQ(Team(PlayerTeam()).size(), 6u);
    EXPECT_FALSE(Team(EnemyTeam()).empty());
    EXPECT_EQ(State().initialUnitsAmount.x, 6);

    // 7200 frames (60 * 120) bound the wait, so a stalled fight fails here instead of hanging, and
    // the checks below do not run on a fight still going.
    ASSERT_TRUE(FramesUntil([this] { return !State().isRunning; }, 60 * 120)) << "the fight never ended";
    EXPECT_TRUE(Team(EnemyTeam()).empty());
    for (FightUnit* Winner : Team(PlayerTeam()))
        EXPECT_EQ(Winner->CurrentState(), FightUnit::EState::WIN);
    EXPECT_EQ(SavedResult(), static_cast<int>(EFightResult::WIN));
    EXPECT_EQ(Mode().User()->CurrentLevelIndex(), 2) << "the game mode heard the result";
    EXPECT_GT(State().ElapsedTime, 1.0f);

    Seconds(2.5f);
    BackToBoard();
    Frames(2);
    // Units() points to an optional, so a registry that is present but empty differs from none at
    // all. This ASSERT has to come first, as the next line dereferences the optional.
    ASSERT_TRUE(Referee().Units()->has_value()) << "the record keeps its registry";
    EXPECT_TRUE((*Referee().Units())->empty()) << "with every team removed";
    EXPECT_EQ(W->FindFirst<FightLevel>(true), nullptr) << "the level is gone";
    EXPECT_EQ(FightErrors(), std::vector<std::string>{});
}

TEST_F(FightStateTest, ALostLineUpIsReplayedWeakerEachTimeAndALeaveBringsANewOne)
{
    const AttributeModifier Weaken = Modifier(EType::DAMAGE, EMod::MULTIPLY, 0.85f);
    // The saved group already carries one damage factor, so the replay must add a second beside
    // it; replacing the first would leave one and fail the size check below.
    SaveLostLineUp({Group({{"U_FOUR", 5, 100}, {"U_FOUR", 5, 100}}, {Weaken})});
    StartGame({Squad("FE_ONE", 0, {2, 0})});
    StartFight();

    const std::optional<FightLevelData> Replayed = SavedLineUp();
    ASSERT_TRUE(Replayed);
    ASSERT_EQ(Replayed->Presets.size(), 1u);
    ASSERT_EQ(Replayed->Presets[0].MFs.size(), 2u) << "one more damage factor for this replay";
    EXPECT_EQ(Replayed->Presets[0].MFs[1].AffectedAttribute, EType::DAMAGE);
    EXPECT_FLOAT_EQ(Replayed->Presets[0].MFs[1].Value, 0.85f);
    EXPECT_EQ(SavedResult(), static_cast<int>(EFightResult::LOSE)) << "a replay leaves the saved result alone";
    const std::vector<FightUnit*> Enemies = Team(EnemyTeam());
    ASSERT_EQ(Enemies.size(), 2u);
    // Both factors multiply: 0.85 * 0.85 = 0.7225 of the config's damage.
    EXPECT_NEAR(Enemies[0]->GetAttributeValue(EType::DAMAGE), BaseDamage("U_FOUR", 5) * 0.7225f, 0.01f);

    // Leaving ends the fight within the call, with no frame between, and turns the saved LOSE into
    // EXIT. After that result the next StartFight makes a new line-up instead of replaying this
    // one.
    FightState().LeaveTheFight();
    EXPECT_FALSE(State().isRunning);
    EXPECT_EQ(SavedResult(), static_cast<int>(EFightResult::EXIT));
    Seconds(2.5f);
    BackToBoard();
    Seconds(1.0f);

    StartFight();
    const std::optional<FightLevelData> Fresh = SavedLineUp();
    ASSERT_TRUE(Fresh);
    for (const EnemyPresetData& Made : Fresh->Presets)
        for (const AttributeModifier& Mod : Made.MFs)
            EXPECT_NE(Mod.AffectedAttribute, EType::DAMAGE) << "after a leave the line-up is generated anew";
    EXPECT_EQ(SavedResult(), static_cast<int>(EFightResult::LOSE));
}

TEST_F(FightStateTest, TheDeathThatEndsTheFightIsHeardAfterItsResult)
{
    struct Case
    {
        const char* Name;
        bool bLeave;
        std::vector<std::string> Expected;
    };
    // With two units left to die, the first death is passed on as it comes. The second empties the
    // team, and the referee announces the result before passing that death on, so "complete"
    // stands between the two. Leaving gives the same order through the player's own units.
    const Case Cases[] = {
        {"the last enemy dies", false, {"enemy dead", "complete WIN", "enemy dead"}},
        {"the player leaves", true, {"player dead", "complete EXIT", "player dead"}},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SaveLostLineUp({Group({{"U_ONE", 0, 100}, {"U_ONE", 0, 100}})});
        StartGame({Squad("FE_TWO", 0, {0, 0})});
        StartFight();
        // Two of each: the player's FE_TWO holds three, one of them leaves first.
        Team(PlayerTeam())[0]->ApplyAttributeMF(Modifier(EType::HEALTH, EMod::ADD, -1e6f));
        // The notes start after the preparatory kill, which is heard during its own call; attached
        // earlier, both lists would begin with one more player death.
        EventNotes Notes;
        Referee().EventOnFightComplete.Add(&Notes, &EventNotes::OnComplete);
        Referee().EventOnUnitDead.Add(&Notes, &EventNotes::OnDead);
        if (C.bLeave)
            FightState().LeaveTheFight();
        else
            Referee().KillAllUnitsInTeam(EnemyTeam());
        EXPECT_EQ(Notes.Seen, C.Expected);
        const int Winners = C.bLeave ? EnemyTeam() : PlayerTeam();
        for (FightUnit* Winner : Team(Winners))
            EXPECT_EQ(Winner->CurrentState(), FightUnit::EState::WIN);
        // Notes lives only for this pass of the loop, so its handlers must come off before it
        // goes; a later event would otherwise call into a destroyed object.
        Referee().EventOnFightComplete.Remove(&Notes, &EventNotes::OnComplete);
        Referee().EventOnUnitDead.Remove(&Notes, &EventNotes::OnDead);

        // Deaths after the end make no second result.
        FightState().LeaveTheFight();
        // After a win, the second leave must not write EXIT over WIN.
        EXPECT_EQ(SavedResult(), static_cast<int>(C.bLeave ? EFightResult::EXIT : EFightResult::WIN));
        StartFreshInstall();
    }
}

TEST_F(FightStateTest, HelpIsOfferedOnceHalfThePlayersTeamIsDownAndWithdrawnAtTheResult)
{
    StartGame({Squad("FE_ONE", 0, {2, 0})});
    StartFight();
    // The button is found while still hidden, and this one reference is watched through the whole
    // fight.
    const UIFightHelpButton& Help = *W->FindFirst<UIFightHelpButton>(true);
    Frames(2);
    ASSERT_FALSE(Help.IsActiveAndEnabled());
    const AttributeModifier Kill = Modifier(EType::HEALTH, EMod::ADD, -1e6f);
    // Taken before the kills, so that Mine[1] is still the second unit after the first has died.
    const std::vector<FightUnit*> Mine = Team(PlayerTeam());
    ASSERT_EQ(Mine.size(), 4u);
    Mine[0]->ApplyAttributeMF(Kill);
    Frames(2);
    EXPECT_FALSE(Help.IsActiveAndEnabled()) << "three of four left";
    Mine[1]->ApplyAttributeMF(Kill);
    Frames(2);
    // The offer begins at half itself: 3 of 4 is 0.75 and too many, 2 of 4 is 0.5 and enough.
    EXPECT_TRUE(Help.IsActiveAndEnabled()) << "half left";
    Referee().KillAllUnitsInTeam(EnemyTeam());
    Seconds(1.0f);
    EXPECT_FALSE(Help.IsActiveAndEnabled()) << "the fight is over";
}

TEST_F(FightStateTest, HelpBringsEverySquadAtThePlayersBestLevelAlongTheCentreLine)
{
    StartGame({Squad("FE_ONE", 3, {2, 0})});
    StartFight();
    const std::vector<FightUnit*> Before = Team(PlayerTeam());
    ASSERT_EQ(Before.size(), 4u);
    float Lowest = 1e9f;
    float Highest = -1e9f;
    for (const FightUnit* Unit : Before)
    {
        Lowest = std::min(Lowest, Unit->Owner().Position().y);
        Highest = std::max(Highest, Unit->Owner().Position().y);
    }
    // The midpoint of the two extremes, not the mean: heights 0, 0, 0 and 2 would give 1, not 0.5.
    const float CentreY = (Lowest + Highest) * 0.5f;

    FightState().SpawnFightHelp();
    ASSERT_TRUE(FramesUntil([this] { return Team(PlayerTeam()).size() == 14u; }, 120));
    const std::vector<FightUnit*> After = Team(PlayerTeam());
    std::vector<std::string> Came;
    for (std::size_t I = 4; I < After.size(); ++I)
    {
        const glm::vec3 At = After[I]->Owner().Position();
        Came.push_back(fmt::format("{}_{}@{:.0f}", After[I]->UID(), After[I]->Level(), At.x));
        EXPECT_NEAR(At.y, CentreY, 0.01f);
    }
    // The helper with index N, counted from 0, stands at x = N with the sign flipped when N is
    // odd, so the line grows to both sides: 0, -1, 2, -3. U_ONE comes at level 3, that of the
    // player's FE_ONE, and the kinds the player lacks come at 0.
    EXPECT_EQ(Came,
              (std::vector<std::string>{"U_ONE_3@0", "U_ONE_3@-1", "U_ONE_3@2", "U_ONE_3@-3", "U_TWO_0@4", "U_TWO_0@-5",
                                        "U_TWO_0@6", "U_THREE_0@-7", "U_THREE_0@8", "U_FOUR_0@-9"}));
    int Max = 0;
    int Current = 0;
    // Helpers raise the current count but not the starting one, so the share passes 1: 14 / 4 =
    // 3.5.
    EXPECT_FLOAT_EQ(Referee().GetRemainedUnitsPercent(PlayerTeam(), Max, Current), 3.5f);
    EXPECT_EQ(Max, 4);
    EXPECT_EQ(Current, 14);
}

TEST_F(FightStateTest, APausedFightHoldsEveryUnitUntilItResumes)
{
    EXPECT_FALSE(KelvarnStatics::ToggleFightPause(true)) << "no game mode";
    StartGame({Squad("FE_ONE", 2, {2, 0})});
    EXPECT_FALSE(KelvarnStatics::ToggleFightPause(true)) << "on the board";
    StartFight();
    Seconds(0.5f);
    ASSERT_TRUE(KelvarnStatics::ToggleFightPause(true));
    std::vector<glm::vec3> Where;
    for (FightUnit* Unit : Team(PlayerTeam()))
        Where.push_back(Unit->Owner().Position());
    Seconds(3.0f);
    const std::vector<FightUnit*> Held = Team(PlayerTeam());
    for (std::size_t I = 0; I < Held.size(); ++I)
    {
        EXPECT_LT(glm::distance(Held[I]->Owner().Position(), Where[I]), 0.05f);
        EXPECT_EQ(Held[I]->CurrentState(), FightUnit::EState::IDLE);
        EXPECT_FALSE(Held[I]->Owner().Find<Engine::PathFollower>()->CanMove());
    }
    EXPECT_TRUE(State().isRunning);
    // The returned value is the pause state after the call, so false means here that the fight
    // runs again, not that the call was refused.
    EXPECT_FALSE(KelvarnStatics::ToggleFightPause(false));
    EXPECT_TRUE(FramesUntil([this] { return !State().isRunning; }, 60 * 120)) << "the fight goes on to its end";
}

} // namespace
} // namespace KelvarnTest
