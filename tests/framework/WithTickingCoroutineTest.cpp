/*
 * Steps a world by hand and checks when a ticking component ticks, how it starts and stops, and
 * what ends it. Ticker notes the world time of each TickRoutine call, Run advances W in equal
 * frames, and a log sink gathers messages in Errors. Time moves only through Run, so the tick
 * times can be compared exactly.
 */
#include "framework/core/WithTickingCoroutine.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace
{
using namespace Tamblo;

constexpr float Frame = 0.0625f; // exact in binary, so tick times can be compared

class Ticker : public WithTickingCoroutine
{
public:
    std::vector<double> TickTimes;
    int StopAfter = 0;
    // Points to a counter outside the component, which can still be read once the component is
    // gone.
    int* Outside = nullptr;

protected:
    void TickRoutine() override
    {
        TickTimes.push_back(GetWorld().Time().Now);
        if (Outside)
            ++*Outside;
        // 0 means that the loop is never stopped from inside.
        if (StopAfter && static_cast<int>(TickTimes.size()) == StopAfter)
            ToggleTickCoroutine(false, 0);
    }
};

class WithTickingCoroutineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sink = Engine::Log::AddSink([this](const Engine::LogLine& InLine) { Errors.push_back(InLine.Text); });
    }
    void TearDown() override { Engine::Log::RemoveSink(Sink); }
    void Run(int InFrames)
    {
        for (int I = 0; I < InFrames; ++I)
            W.Step(Frame);
    }

    Engine::World W;
    // W must be declared before T, since members are initialised in that order and T refers into
    // W.
    Ticker& T = W.Create("Clock").Add<Ticker>();
    std::vector<std::string> Errors;
    int Sink = 0;
};

TEST_F(WithTickingCoroutineTest, TicksAtTheInitialDelayThenEveryIntervalFixedAtTheStart)
{
    T.TickDeltaTimeInSec = 0.5f;
    T.ToggleTickCoroutine(true, 0.375f);
    EXPECT_FLOAT_EQ(T.InitialDelayTimeInSec, 0.375f);
    EXPECT_TRUE(T.bTickCoroutineIsRunning);
    // Has no effect on the running loop: ticks stay 0.5 apart, at 0.375, 0.875 and 1.375. The 28
    // frames end at 1.75, before the next.
    T.TickDeltaTimeInSec = 5.0f;
    Run(28);
    ASSERT_EQ(T.TickTimes.size(), 3u);
    EXPECT_EQ(T.TickTimes, (std::vector<double>{0.375, 0.875, 1.375}));
}

TEST_F(WithTickingCoroutineTest, StartingTwiceIsRefusedAndAStopEndsTheTicks)
{
    T.ToggleTickCoroutine(true, 0.0f);
    T.ToggleTickCoroutine(true, 2.0f);
    EXPECT_EQ(Errors, (std::vector<std::string>{"Coroutine is already running!" + std::string(" [Clock]")}));
    EXPECT_FLOAT_EQ(T.InitialDelayTimeInSec, 2.0f) << "the delay is kept even when refused";
    Run(48);
    // A delay of 0 means the first frame, at 0.0625.
    EXPECT_EQ(T.TickTimes, (std::vector<double>{0.0625, 1.0625, 2.0625}));

    T.ToggleTickCoroutine(false, 0.0f);
    EXPECT_FALSE(T.bTickCoroutineIsRunning);
    T.ToggleTickCoroutine(true, 0.5f); // at once again: the stopped loop must not tick beside the new one
    // Restarted at 3.0, the loop ticks at 3.5. The stopped one would have ticked at 3.0625.
    Run(16);
    EXPECT_EQ(T.TickTimes, (std::vector<double>{0.0625, 1.0625, 2.0625, 3.5}));
    EXPECT_EQ(Errors.size(), 1u);

    T.ToggleTickCoroutine(false, 0.0f);
    T.ToggleTickCoroutine(false, 0.0f);
    Run(30);
    EXPECT_EQ(T.TickTimes.size(), 4u);
}

TEST_F(WithTickingCoroutineTest, ATickMayStopItsOwnLoop)
{
    T.StopAfter = 2;
    T.TickDeltaTimeInSec = 0.2f;
    T.ToggleTickCoroutine(true, 0.0f);
    Run(20);
    EXPECT_EQ(T.TickTimes.size(), 2u);
    T.ToggleTickCoroutine(true, 0.0f);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(WithTickingCoroutineTest, DestroyingTheComponentEndsTheTicks)
{
    int Ticks = 0;
    T.Outside = &Ticks;
    T.TickDeltaTimeInSec = Frame;
    T.ToggleTickCoroutine(true, 0.0f);
    Run(3);
    EXPECT_EQ(Ticks, 3);
    T.Owner().Destroy();
    Run(30);
    EXPECT_EQ(Ticks, 4) << "the component works to the end of the frame that destroys it, and no longer";
    EXPECT_EQ(W.Tasks().WaitingCount(), 0u);
}

} // namespace
