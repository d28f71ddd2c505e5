// The loading bar: its easing towards the aim every frame, its steps once a second, and its one call back.

#include "GameTestWorld.h"

#include "engine/ui/Slider.h"
#include "game/flow/FakeLoadingRoutine.h"

#include <cmath>

namespace
{
using Kelvarn::FakeLoadingRoutine;

class FakeLoadingRoutineTest : public KelvarnTest::GameTestWorld
{
protected:
    FakeLoadingRoutine& MakeBar(float InLoadingTime, float InDeviation, float InStartValue = 0.0f)
    {
        Engine::Object& Made = W->Create("LoadingBar");
        Bar = &Made.Add<Engine::Slider>();
        Bar->SetValue(InStartValue);
        FakeLoadingRoutine& Loading = Made.Add<FakeLoadingRoutine>();
        // Slider and times are all set before a frame runs, so the routine never updates half
        // wired.
        Loading.MySlider = Bar;
        Loading.LoadingTime = InLoadingTime;
        Loading.DeltaLoadingPercentage = InDeviation;
        return Loading;
    }
    /// Starts loading and counts the frames until the bar calls back; none when it has not within InMaxFrames.
    std::optional<int> FramesToComplete(FakeLoadingRoutine& InLoading, int InMaxFrames = 900)
    {
        InLoading.StartLoading([this] { ++Completions; });
        // Looks before it advances, so a bar that calls back inside StartLoading counts as 0
        // frames, which the full bar's case relies on. The default limit of 900 frames is 15
        // seconds.
        for (int Frame = 0; Frame <= InMaxFrames; ++Frame)
        {
            if (Completions > 0)
                return Frame;
            Frames(1);
        }
        return std::nullopt;
    }

    Engine::Slider* Bar = nullptr;
    // Counts up over the whole test, so a test that runs several bars has to set it back to 0
    // before each.
    int Completions = 0;
};

TEST_F(FakeLoadingRoutineTest, BeforeLoadingTheBarEasesTowardsItsFirstAimEveryFrame)
{
    FakeLoadingRoutine& Loading = MakeBar(2.0f, 0.0f);
    Loading.SliderFillSpeed = 3.0f;
    float Expected = 0.0f;
    for (int Frame = 0; Frame < 90; ++Frame)
    {
        Frames(1);
        // The bar covers a fixed share of the gap left: 3 / 60 = 0.05 a frame, so the first step
        // is 0.35 x 0.05 = 0.0175. The clamp keeps a long frame from overshooting. After 90 frames
        // about 1 % of the gap remains, near 0.347.
        Expected += (0.35f - Expected) * std::clamp(FrameSeconds * 3.0f, 0.0f, 1.0f);
    }
    EXPECT_NEAR(Bar->GetValue(), Expected, 1e-4f);
    EXPECT_GT(Bar->GetValue(), 0.3f);
    EXPECT_LE(Bar->GetValue(), 0.35f) << "it never passes its aim";
}

struct StepCase
{
    const char* Name;
    float LoadingTime;
    float StartValue;
    /// Whole seconds of waits until the bar is full.
    int Seconds;
};

class LoadingSteps : public FakeLoadingRoutineTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(LoadingSteps, TheBarFillsInWholeSecondsFromWhereItStandsAndCallsBackOnce)
{
    const StepCase& Case = GetParam();
    FakeLoadingRoutine& Loading = MakeBar(Case.LoadingTime, 0.0f, Case.StartValue);
    const std::optional<int> Frames = FramesToComplete(Loading);
    ASSERT_TRUE(Frames);
    // A second of waiting is 60 frames, give or take the frame in which the wait ends.
    EXPECT_NEAR(*Frames, Case.Seconds * 60, 1);
    EXPECT_FLOAT_EQ(Bar->GetValue(), 1.0f);
    // The local Frames hides the fixture's method, hence this->. Four more seconds give a second
    // call back the time to show itself.
    this->Frames(240);
    EXPECT_EQ(Completions, 1);
    EXPECT_FLOAT_EQ(Bar->GetValue(), 1.0f) << "the bar stays full";
}

// Three seconds from empty is a third of the bar for each wait. From 0.35 there is 0.65 left, just
// under two thirds, so two waits are enough.
INSTANTIATE_TEST_SUITE_P(Cases, LoadingSteps,
                         ::testing::Values(StepCase{"ThreeSecondsFromEmpty", 3.0f, 0.0f, 3},
                                           StepCase{"AStartedBarNeedsFewerSteps", 3.0f, 0.35f, 2},
                                           StepCase{"ALoadingTimeOfZeroIsOneWait", 0.0f, 0.0f, 1},
                                           StepCase{"AFullBarCompletesAtOnce", 3.0f, 1.0f, 0}),
                         [](const auto& InInfo) { return std::string(InInfo.param.Name); });

TEST_F(FakeLoadingRoutineTest, TheLoadingTimeVariesByUpToItsDeviationEitherWay)
{
    std::vector<int> Seconds;
    for (std::uint64_t Run = 1; Run <= 24; ++Run)
    {
        // A seed for each run makes the 24 times differ from one another yet come out the same
        // whenever the test runs.
        Engine::Random::Game().Seed(Run);
        FakeLoadingRoutine& Loading = MakeBar(4.0f, 0.5f);
        // Left at 1 by the run before, it would make FramesToComplete return 0 at once.
        Completions = 0;
        const std::optional<int> Frames = FramesToComplete(Loading);
        ASSERT_TRUE(Frames);
        // A wait may end a frame early or late, so 239 or 241 frames both have to round to 4
        // seconds.
        Seconds.push_back(static_cast<int>(std::lround(*Frames / 60.0)));
        Loading.Owner().Destroy();
    }
    // 4 s made 2 s to 6 s, in whole seconds.
    EXPECT_GE(*std::min_element(Seconds.begin(), Seconds.end()), 2);
    EXPECT_LE(*std::max_element(Seconds.begin(), Seconds.end()), 6);
    // The limits above would also pass if the time never varied; these two demand runs on both
    // sides of 4.
    EXPECT_LT(*std::min_element(Seconds.begin(), Seconds.end()), 4);
    EXPECT_GT(*std::max_element(Seconds.begin(), Seconds.end()), 4);
}

TEST_F(FakeLoadingRoutineTest, ABarThatStopsBeingActiveNeverCallsBack)
{
    FakeLoadingRoutine& Loading = MakeBar(2.0f, 0.0f);
    Loading.StartLoading([this] { ++Completions; });
    // Half a second, so the bar is still loading when it is switched off; the 240 frames after
    // that are twice its loading time.
    Frames(30);
    Loading.Owner().SetActive(false);
    Frames(240);
    EXPECT_EQ(Completions, 0);
}

} // namespace
