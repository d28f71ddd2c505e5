// The currency counter: its count-up on game time and bound to the state, overlapping count-ups, the shared
// punch, and a counter begun without an item.

#include "ScreensWorld.h"

#include "engine/ui/Image.h"
#include "framework/ui/UIResVFXBunchAsync.h"
#include "game/screens/UIResourceView.h"

#include <gmock/gmock.h>

namespace
{
using namespace Kelvarn;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Starts count-ups and refreshes on the shipped currency counter and reads its label back as text.
// A count-up is a task that moves on as frames are stepped; Follow steps it to its end and records
// each change of the label, so a test can compare the whole sequence and its length. Punches and
// fly-ins are checked on the scene's objects, by their scale and position.
class UIResourceViewTest : public KelvarnTest::ScreensWorld
{
protected:
    // The base set-up comes first because the screens are started in the world it makes.
    void SetUp() override
    {
        ScreensWorld::SetUp();
        StartScreens();
    }

    UIResourceView& Counter() const { return *Root().ResourceView; }
    std::string Shown() const { return TextOf("ResPanel/Amount"); }

    /// Every value the counter shows, in order, while InRunning holds, and the frames that took.
    struct Trace
    {
        std::vector<int> Values;
        int FramesRun = 0;
    };
    // The frame limit ends the trace of a count-up that never finishes, so the test fails on its
    // values instead of hanging.
    Trace Follow(const Engine::Task<>& InRunning, int InMaxFrames = 600)
    {
        Trace Seen;
        // Adds a value only when it differs from the last one, so a number that stays for eight
        // frames is recorded once.
        const auto Note = [&]
        {
            const int Value = std::stoi(Shown());
            if (Seen.Values.empty() || Seen.Values.back() != Value)
                Seen.Values.push_back(Value);
        };
        // Noted before any frame is stepped, because a count-up writes its first step inside the
        // call that starts it.
        Note();
        while (InRunning.IsRunning() && Seen.FramesRun < InMaxFrames)
        {
            Frames(1);
            ++Seen.FramesRun;
            Note();
        }
        return Seen;
    }
};

TEST_F(UIResourceViewTest, ACountUpShowsItsStepsOnGameTimeAndEndsOnTheTarget)
{
    Engine::Task<> Running = Counter().AnimateFromTo(0, 100, 25, 3.5f, false);
    EXPECT_EQ(Shown(), "4") << "the first step shows at once, never the starting value";
    const Trace Seen = Follow(Running);

    std::vector<int> Steps;
    for (int Step = 1; Step <= 25; ++Step)
        Steps.push_back(Step * 4);
    EXPECT_THAT(Seen.Values, ElementsAreArray(Steps));
    EXPECT_TRUE(Running.IsDone());
    // 25 waits of 0.14 s: the count-up ends once 3.5 s of game time have passed.
    EXPECT_GE(Seen.FramesRun, 210);
    // At 60 frames a second 3.5 s are 210 frames, with two to spare. One wait of 0.14 s is 8.4
    // frames; if each were rounded up to 9 the count-up would take 225, so the remainder has to
    // carry over to the next wait.
    EXPECT_LE(Seen.FramesRun, 212);
}

TEST_F(UIResourceViewTest, StepsRoundHalvesToTheEvenNeighbour)
{
    // Halfway from 0 to 5 lies 2.5, which becomes 2; rounding halves away from zero would show 3.
    Engine::Task<> Running = Counter().AnimateFromTo(0, 5, 2, 1.0f, false);
    EXPECT_THAT(Follow(Running).Values, ElementsAre(2, 5));
}

TEST_F(UIResourceViewTest, NoStepsOrNoTimeShowsTheTargetAtOnce)
{
    struct Case
    {
        int Steps;
        float Duration;
    };
    for (const Case& C : {Case{0, 1.0f}, Case{-3, 1.0f}, Case{5, 0.0f}, Case{5, -1.0f}})
    {
        // Seven is neither end of the count-up and replaces the 90 left by the case before, so the
        // 90 read below must come from this call.
        Counter().RefreshAmount(7);
        Engine::Task<> Running = Counter().AnimateFromTo(10, 90, C.Steps, C.Duration, true);
        EXPECT_TRUE(Running.IsDone()) << C.Steps << " steps over " << C.Duration << " s";
        EXPECT_EQ(Shown(), "90");
    }
    // Fly-ins were asked for in each case, so a late one gets a few frames to appear before the
    // search.
    Frames(3);
    EXPECT_TRUE(W->FindAll<Tamblo::UIResVFXBunchAsync>(true).empty()) << "no fly-in without steps";
}

TEST_F(UIResourceViewTest, AStateChangeShowsTheTargetAtOnce)
{
    Engine::Task<> Running = Counter().AnimateFromTo(0, 100, 25, 3.5f, false);
    // One second into 3.5 s the label is only at its eighth step, 32, so the 100 below cannot come
    // from ordinary counting.
    Seconds(1.0f);
    ASSERT_TRUE(Running.IsRunning());
    TheGameMode::I().FightStatePlease();
    Frames(2);
    EXPECT_FALSE(Running.IsRunning());
    EXPECT_EQ(Shown(), "100");
}

TEST_F(UIResourceViewTest, ANewCountUpEndsTheOneRunningSoTheCounterSettlesOnTheLastTarget)
{
    Engine::Task<> First = Counter().AnimateFromTo(0, 100, 25, 3.5f, false);
    Seconds(1.0f);
    Engine::Task<> Second = Counter().AnimateFromTo(100, 300, 4, 1.0f, false);
    // The first count-up stands at 32 and would write 36 next; such a number among the four steps
    // of 50 would show that it still runs.
    const Trace Seen = Follow(Second);
    EXPECT_FALSE(First.IsRunning()) << "the older count-up ended";
    EXPECT_THAT(Seen.Values, ElementsAre(150, 200, 250, 300)) << "the older count-up writes nothing more";
    // Carries the clock well past the 3.5 s the first count-up would have needed, so a late write
    // of its 100 would be seen.
    Seconds(3.0f);
    EXPECT_EQ(Shown(), "300");
}

TEST_F(UIResourceViewTest, WithFlyInsEveryCompletedStepSendsOneFromTheIcon)
{
    Engine::Task<> Running = Counter().AnimateFromTo(0, 30, 3, 0.3f, true);
    EXPECT_TRUE(W->FindAll<Tamblo::UIResVFXBunchAsync>(true).empty()) << "the first fly-in follows the first wait";
    Follow(Running);
    // The last fly-in is sent as the count-up ends, so it gets two frames to appear.
    Frames(2);
    const std::vector<Tamblo::UIResVFXBunchAsync*> Bunches = W->FindAll<Tamblo::UIResVFXBunchAsync>(true);
    ASSERT_EQ(Bunches.size(), 3u);
    for (const Tamblo::UIResVFXBunchAsync* Bunch : Bunches)
        EXPECT_EQ(Bunch->Owner().Position(), Named("ResPanel/Icon")->Position());
}

TEST_F(UIResourceViewTest, ARefreshDuringAPunchChangesOnlyTheNumber)
{
    Engine::Object& Number = *Named("ResPanel/Amount");
    Engine::Object& Icon = *Named("ResPanel/Icon");
    // Lets a punch begun with the screens run out. While one is in progress a refresh starts no
    // other, so the punch measured below would never begin.
    Seconds(0.5f);
    ASSERT_FALSE(Counter().bPunchScaleAnimIsInProgress);

    Counter().RefreshAmount(10);
    EXPECT_TRUE(Counter().bPunchScaleAnimIsInProgress);
    Seconds(0.15f);
    EXPECT_NE(Number.LocalScale, glm::vec3(1.0f)) << "the punch is swinging";
    // Comes 0.15 s into the punch. The check below falls at 0.27 s, past the first punch's end at
    // 0.25 s but before 0.40 s, when a restarted one would end.
    Counter().RefreshAmount(20);
    EXPECT_EQ(Shown(), "20");
    // The first punch alone runs its 0.25 s: a restarted one would still be swinging.
    Seconds(0.12f);
    EXPECT_EQ(Number.LocalScale, glm::vec3(1.0f));
    EXPECT_EQ(Icon.LocalScale, glm::vec3(1.0f));
    EXPECT_FALSE(Counter().bPunchScaleAnimIsInProgress);
}

TEST_F(UIResourceViewTest, BeginPlayShowsTheItemAndItsIcon)
{
    EXPECT_EQ(Counter().ResUID(), "SOFT");
    EXPECT_EQ(Shown(), std::to_string(Coins()));
    EXPECT_EQ(Named("ResPanel/Icon")->Find<Engine::Image>()->Sprite, "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_SOFT.png");
}

TEST_F(UIResourceViewTest, WithoutAnItemTheCounterSaysSoAndHearsNoChange)
{
    // The object's name matters: the error expected below carries it in brackets.
    Engine::Object& Other = W->Create("Other");
    UIResourceView& Empty = Other.Add<UIResourceView>();
    Empty.BeginPlay(nullptr);
    EXPECT_THAT(Errors(), ::testing::Contains("Something went wrong! [Other]"));
    EXPECT_FALSE(Empty.MyItem);
    EXPECT_EQ(Empty.ResUID(), "");
}

} // namespace
