// The reward road on the shipped screens: how it is drawn for a level, what it shows after a win, a loss and
// an exit, that a fight hides it, that drawing it again ends whatever the last animation left running, and
// the debug button that replays the loss one level further each press.

#include "../ScreensWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/locale/Locale.h"
#include "framework/locale/LocaleText.h"
#include "framework/ui/UIResVFXBunchAsync.h"
#include "game/fight/EFightResult.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/screens/lobby/UIDEBUG_RefreshTrophyRoad.h"
#include "game/screens/lobby/UITrophyRoad.h"
#include "game/screens/lobby/UITrophyRoadCheckpoint.h"

#include <fmt/format.h>

#include <cmath>

namespace
{
using namespace Kelvarn;

// The comparison is strict and covers all four channels, so a differing alpha also fails. A red of
// 0.995 still matches 1, while 0.98 does not, which forgives small rounding in a colour that has
// finished changing.
bool Near(const glm::vec4& InA, const glm::vec4& InB)
{
    return glm::all(glm::lessThan(glm::abs(InA - InB), glm::vec4(0.01f)));
}

// The helpers turn the road into short strings and percentages, so one comparison covers a whole
// row of checkpoints and a failure prints the row as it was shown.
class TrophyRoadTest : public KelvarnTest::ScreensWorld
{
protected:
    UITrophyRoad& Road() const { return *Root().TrophyRoad; }
    // The pointers are borrowed and keep the road's own order. The tests index by that position,
    // not by level: entry 2 is the third checkpoint drawn, whatever its level is.
    std::vector<UITrophyRoadCheckpoint*> Points() const
    {
        std::vector<UITrophyRoadCheckpoint*> All;
        for (const Engine::Ref<UITrophyRoadCheckpoint>& Point : Road().Checkpoints)
            All.push_back(Point.Get());
        return All;
    }

    /// "level:colour" per checkpoint: the colour named after the state colour the disc shows, "red", or
    /// "mixed" while it changes; a "+" after the level at double size, "~" while the disc's scale moves.
    std::vector<std::string> Looks() const
    {
        std::vector<std::string> All;
        for (const UITrophyRoadCheckpoint* Point : Points())
        {
            const glm::vec4 Shown = Point->BG->Color;
            std::string Colour = Near(Shown, {1, 0, 0, 1}) ? "red" : "mixed";
            // Each state colour is tried after the fallback, and a match overwrites "red" or
            // "mixed". A checkpoint therefore reads "mixed" only when its colour is neither red
            // nor within tolerance of one of its three state colours.
            for (const auto& [State, Name] :
                 {std::pair{ECheckpointState::DONE, "done"}, std::pair{ECheckpointState::CURRENT, "current"},
                  std::pair{ECheckpointState::TODO, "todo"}})
                if (Near(Shown, Point->StateColors[static_cast<std::size_t>(State)]))
                    Colour = Name;
            // Only the x scale is read. A disc at 2.0 gives "3+", one at 1.0 gives "3", and one
            // caught at 1.5 gives "3~".
            const float Scale = Point->BG->Owner().LocalScale.x;
            const char* Size = std::abs(Scale - 2.0f) < 0.01f ? "+" : std::abs(Scale - 1.0f) < 0.01f ? "" : "~";
            All.push_back(fmt::format("{}{}:{}", Point->LevelIndex(), Size, Colour));
        }
        return All;
    }
    /// Each checkpoint's link in percent.
    std::vector<int> Links() const
    {
        std::vector<int> All;
        // Rounding to whole percent lets a slider at 0.996 count as 100 and one at 0.004 as 0, so
        // the exact lists in the tests do not depend on float noise.
        for (const UITrophyRoadCheckpoint* Point : Points())
            All.push_back(static_cast<int>(std::lround(Point->MySlider->GetValue() * 100.0f)));
        return All;
    }
    /// What each disc carries: its number, or "crown".
    std::vector<std::string> Marks() const
    {
        std::vector<std::string> All;
        for (const UITrophyRoadCheckpoint* Point : Points())
        {
            const bool bCrown = Point->BossIcon->Owner().IsActiveSelf();
            // This check does not stop the helper, so the list still gets an entry for each
            // checkpoint when number and crown are both shown or both hidden.
            EXPECT_NE(bCrown, Point->LevelNum->Owner().IsActiveSelf()) << "one of number and crown";
            All.push_back(bCrown ? "crown" : Point->LevelNum->Text);
        }
        return All;
    }
    bool RoadShown() const { return Road().Owner().IsActiveInHierarchy(); }

    void SetLevel(int InLevel)
    {
        // The level is written in two places, the player's data and the road's own state. Setting
        // only one would leave them disagreeing about where the player stands.
        Profile().UData.CurrentLevel = InLevel;
        Profile().TRoad.SetLevel(InLevel);
    }

    /// A fight at InLevel ends with InResult, paid as the game mode pays it, and its end panel opens.
    void FinishFight(int InLevel, EFightResult InResult)
    {
        StartScreens();
        SetLevel(InLevel);
        // A failed ASSERT leaves only this helper. The calling test carries on, so its later
        // expectations may fail as well.
        ASSERT_TRUE(RoadShown());
        TheGameMode::I().FightStatePlease();
        Settle();
        Seconds(0.5f);
        EXPECT_FALSE(RoadShown()) << "a fight hides the road with the merge screen";
        const Tamblo::Item Reward("Resource", "SOFT", 100, 0);
        // The profile is paid before the panel opens. After a win at level 3 it already says 4
        // while the road still has to start from 3, which is the situation the win test checks.
        Profile().FightComplete(InResult, Reward);
        Root().ShowFightEndPanel(Reward, InResult);
        // No frame is run after the panel opens, so the caller can read the road as first drawn,
        // before its animation has moved anything.
        EXPECT_TRUE(RoadShown());
    }
    // Leaves the end panel for the merge screen, where the road is drawn afresh for the player's
    // level. The tests use it to check that nothing of the animation survives.
    void Next()
    {
        TheGameMode::I().MergeStatePlease();
        Settle();
    }

    /// Whether a reward fly-in has started from the reward icon of the checkpoint of InLevel.
    bool FlyInFrom(int InLevel) const
    {
        // A level that is not on the drawn road may have no checkpoint; the test of Point in the
        // loop then makes the answer false.
        const UITrophyRoadCheckpoint* Point = Road().GetPoint(InLevel);
        std::vector<Tamblo::UIResVFXBunchAsync*> Bunches;
        Root().Owner().FindAllInChildren(Bunches, true);
        // A bunch is tied to its checkpoint only by place: it counts when it lies less than one
        // unit from that checkpoint's reward icon.
        for (const Tamblo::UIResVFXBunchAsync* Bunch : Bunches)
            if (Point && glm::length(Bunch->Owner().Position() - Point->RewardIcon->Owner().Position()) < 1.0f)
                return true;
        return false;
    }
};

TEST_F(TrophyRoadTest, TheRoadShowsTheLevelThirdWithItsRewardsAndCrownsEveryBossLevel)
{
    StartScreens();
    ASSERT_GE(Road().Checkpoints.size(), 4u);
    struct Case
    {
        int Level;
        std::vector<std::string> Looks;
        std::vector<std::string> Marks;
        std::vector<int> Links;
    };
    // Level 7 starts the road two levels lower, at 5, and so stands third. Levels 1 and 2 have too
    // few levels below them, so the road starts at 1 and the current one stands first or second.
    // Crowns fall on 3, 6 and 9, and a link is full exactly when its level is below the current
    // one.
    const std::vector<Case> Cases = {
        {1, {"1+:current", "2:todo", "3:todo", "4:todo", "5:todo"}, {"1", "2", "crown", "4", "5"}, {0, 0, 0, 0, 0}},
        {2, {"1:done", "2+:current", "3:todo", "4:todo", "5:todo"}, {"1", "2", "crown", "4", "5"}, {100, 0, 0, 0, 0}},
        {7,
         {"5:done", "6:done", "7+:current", "8:todo", "9:todo"},
         {"5", "crown", "7", "8", "crown"},
         {100, 100, 0, 0, 0}},
    };
    for (const Case& Each : Cases)
    {
        // The cases share one running set of screens, so each also shows that the road moves
        // correctly from the previous level. The frames give it time to be drawn again.
        SetLevel(Each.Level);
        Frames(3);
        EXPECT_EQ(Looks(), Each.Looks) << "level " << Each.Level;
        EXPECT_EQ(Marks(), Each.Marks) << "level " << Each.Level;
        EXPECT_EQ(Links(), Each.Links) << "level " << Each.Level;
        for (const UITrophyRoadCheckpoint* Point : Points())
        {
            // The expected reward comes from the configuration and not from fixed numbers, so this
            // check keeps holding when the rewards are retuned.
            const Tamblo::Item Paid = Configs::I().TrophyRoad->GetRewardForLevel(Point->LevelIndex());
            EXPECT_EQ(Point->RewardAmount->Text, std::to_string(Paid.Amount)) << "level " << Point->LevelIndex();
            EXPECT_EQ(Point->RewardIcon->Sprite, KelvarnStatics::GetRewardSpritePath(&Paid))
                << "level " << Point->LevelIndex();
            // Only levels beyond the current one are dimmed. With level 7, checkpoints 5 to 7 use
            // colour 0, and 8 and 9 use colour 1.
            const bool bDimmed = Point->LevelIndex() > Each.Level;
            EXPECT_TRUE(Near(Point->RewardIcon->Color, Point->RewardIconColors[bDimmed ? 1 : 0]));
        }
    }
    // This relies on the last case having left the road at level 7, which makes entry 4 the
    // checkpoint of level 9.
    EXPECT_EQ(Points()[4]->RewardIcon->Sprite, "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_Icon_Consumable_EXPLOSION.png")
        << "the road pays consumables from its cap on";
}

TEST_F(TrophyRoadTest, AWinTurnsTheFoughtLevelDoneAndTheNextCurrentAndSendsItsRewardFlying)
{
    FinishFight(3, EFightResult::WIN);
    ASSERT_EQ(Profile().CurrentLevelIndex(), 4);
    // No time has passed since the panel opened, so level 3 is still current here although the
    // profile has already moved on to 4.
    EXPECT_EQ(Looks(), (std::vector<std::string>{"1:done", "2:done", "3+:current", "4:todo", "5:todo"}))
        << "first drawn with the fought level current";

    Seconds(1.0f);
    EXPECT_EQ(Looks()[2], "3~:mixed") << "turning done and shrinking";
    EXPECT_EQ(Looks()[3], "4~:todo") << "growing";
    EXPECT_GT(Links()[2], 0);
    EXPECT_LT(Links()[2], 100);

    // This is 1.7 s after the panel opened: the link is full, but nothing has flown yet. The next
    // check comes at 2.1 s, and the pair pins the fly-in after the link has filled.
    Seconds(0.7f);
    EXPECT_EQ(Links(), (std::vector<int>{100, 100, 100, 0, 0}));
    EXPECT_FALSE(FlyInFrom(4));
    Seconds(0.4f);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"1:done", "2:done", "3:done", "4+:current", "5:todo"}));
    EXPECT_TRUE(FlyInFrom(4)) << "the reward flies from the new level once its icon has punched";
    EXPECT_TRUE(Near(Road().GetPoint(4)->RewardIcon->Color, Road().GetPoint(4)->RewardIconColors[0]));

    // Until now the row has stayed at levels 1 to 5 with the new level fourth. The redraw shifts
    // it to 2 to 6, which puts level 4 third again.
    Next();
    EXPECT_EQ(Looks(), (std::vector<std::string>{"2:done", "3:done", "4+:current", "5:todo", "6:todo"}))
        << "the merge screen draws the player's level third";
}

class TrophyRoadLossTest : public TrophyRoadTest, public testing::WithParamInterface<EFightResult>
{
};

// Runs once for a loss and once for an exit, with the same expectations for both. The road shows
// levels 2 to 6, so entry 2 is the fought level 4 and entry 3 the next level 5.
TEST_P(TrophyRoadLossTest, RunsTheFoughtLinkUpAndBackAndFlashesTheNextLevelRed)
{
    FinishFight(4, GetParam());
    const std::vector<std::string> Drawn{"2:done", "3:done", "4+:current", "5:todo", "6:todo"};
    EXPECT_EQ(Looks(), Drawn);

    Seconds(0.75f);
    EXPECT_GT(Links()[2], 0) << "the link runs up";
    EXPECT_EQ(Looks()[3], "5:mixed") << "turning red, its disc still";
    // The waits add up: the checks fall at 0.75, 1.2, 1.55 and 2.65 s after the panel opened.
    // Changing one wait moves all the checks after it.
    Seconds(0.45f);
    EXPECT_EQ(Looks()[3], "5~:red") << "the disc punches half a second later";
    Seconds(0.35f);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"2:done", "3:done", "4+:current", "5:red", "6:todo"}));
    // At 1.55 s the link is just past its peak and already running back, so the check asks for
    // more than 90 and not for exactly 100.
    EXPECT_GT(Links()[2], 90) << "full at 1.5 s";
    Seconds(1.1f);
    EXPECT_EQ(Links(), (std::vector<int>{100, 100, 0, 0, 0})) << "and empty again by 2.5 s";
    EXPECT_EQ(Looks()[3], "5:red") << "the look stays until the road is drawn again";

    Next();
    EXPECT_EQ(Looks(), Drawn);
    EXPECT_EQ(Profile().CurrentLevelIndex(), 4);
}

INSTANTIATE_TEST_SUITE_P(LossAndExit, TrophyRoadLossTest, testing::Values(EFightResult::LOSE, EFightResult::EXIT));

struct QuickNext
{
    EFightResult Result;
    float NextAfter;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. It makes a failing case readable, as in "win, Next after 0.9 s".
void PrintTo(const QuickNext& InCase, std::ostream* OutStream)
{
    *OutStream << (InCase.Result == EFightResult::WIN ? "win" : "loss") << ", Next after " << InCase.NextAfter << " s";
}

class TrophyRoadQuickNextTest : public TrophyRoadTest, public testing::WithParamInterface<QuickNext>
{
};

TEST_P(TrophyRoadQuickNextTest, LeavesTheRoadAsDrawnForThePlayersLevel)
{
    FinishFight(3, GetParam().Result);
    Seconds(GetParam().NextAfter);
    Next();
    // The loss animation needs about 2.5 s, so waiting 3 s gives any step that was wrongly left
    // running time to spoil the road before it is read.
    Seconds(3.0f);
    const std::vector<std::string> Drawn =
        GetParam().Result == EFightResult::WIN
            ? std::vector<std::string>{"2:done", "3:done", "4+:current", "5:todo", "6:todo"}
            : std::vector<std::string>{"1:done", "2:done", "3+:current", "4:todo", "5:todo"};
    EXPECT_EQ(Looks(), Drawn);
    // One list serves both results. After a win the row starts at 2 with level 4 current, after a
    // loss it starts at 1 with level 3 current, and either way exactly two levels lie below the
    // current one.
    EXPECT_EQ(Links(), (std::vector<int>{100, 100, 0, 0, 0}));
    // A punch cut off halfway could leave an icon enlarged or shrunk, so the scale must be back at
    // 1 on each checkpoint.
    for (const UITrophyRoadCheckpoint* Point : Points())
        EXPECT_FLOAT_EQ(Point->RewardIcon->Owner().LocalScale.x, 1.0f) << "level " << Point->LevelIndex();
}

// Before the red, during it with the disc's punch still to come, while the fought level turns done, and while
// the new level punches with its fly-in still to come.
INSTANTIATE_TEST_SUITE_P(DuringEachStep, TrophyRoadQuickNextTest,
                         testing::Values(QuickNext{EFightResult::LOSE, 0.3f}, QuickNext{EFightResult::LOSE, 0.8f},
                                         QuickNext{EFightResult::WIN, 0.9f}, QuickNext{EFightResult::WIN, 1.6f}));

TEST_F(TrophyRoadTest, TheDebugButtonReplaysTheLossOneLevelFurtherEachPress)
{
    StartScreens();
    Engine::Object* Made = Engine::Catalogue::Current()->InstantiateNow(
        *Engine::Catalogue::Current()->LoadTemplate("Assets/_Kelvarn/Prefabs/UI/UIDEBUG_RefreshTrophyRoad.prefab"),
        Named("Safe"));
    ASSERT_NE(Made, nullptr);
    UIDEBUG_RefreshTrophyRoad& Button = *Made->Find<UIDEBUG_RefreshTrophyRoad>();
    // The button is made from its own template, so the test hands it the road and the first level
    // itself before running any frames.
    Button.TR = Root().TrophyRoad;
    Button.StartIndex = 7;
    Frames(2);
    EXPECT_EQ(Named("TrophyRoadDebugButton/Label")->Find<Tamblo::LocaleText>()->Sid, "SID_DEBUG_ROAD_LOSS");

    // A press replays the loss for the level held in StartIndex and then raises it. The first
    // press shows 7 as fought and 8 in red, and leaves 8 for the next one.
    Tap(*Made);
    EXPECT_EQ(Button.StartIndex, 8);
    Seconds(1.2f);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"5:done", "6:done", "7+:current", "8:red", "9:todo"}));
    // By the timings of the loss test, the first replay has not yet emptied its link. The second
    // press therefore also has to end a running animation, and level 8 must turn from red to
    // current.
    Tap(*Made);
    Seconds(1.2f);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"6:done", "7:done", "8+:current", "9:red", "10:todo"}));
    EXPECT_EQ(Button.StartIndex, 9);
}

} // namespace
