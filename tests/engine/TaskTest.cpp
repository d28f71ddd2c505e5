/*
 * Drives coroutine tasks, routines, cancel tokens and frame pumps through a real World and checks
 * when each one resumes, ends or is destroyed. The coroutines of Worker count their progress in
 * Steps, so a test starts one, advances time with StepFrames and reads the count. Time moves only
 * when the world is stepped, so the expected counts follow from the number of frames.
 */
#include "engine/async/Scheduler.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60;

class Worker : public Component
{
public:
    int Steps = 0;
    bool bTidied = false;

    Task<> CountAfter(float InSeconds, CancelToken InToken)
    {
        ++Steps;
        co_await Delay(InSeconds, InToken);
        ++Steps;
    }

    Task<> TidyOnCancel(CancelToken InToken)
    {
        // Reporting turns a cancelled wait into a false result; without it the task would end here
        // and the tidying below would not run.
        const bool bCompleted = co_await Delay(10.0f, InToken).Reporting();
        if (!bCompleted)
        {
            bTidied = true;
            co_return;
        }
        ++Steps;
    }

    Routine Blink()
    {
        for (;;)
        {
            ++Steps;
            co_await NextFrame();
        }
    }

    Task<int> Answer()
    {
        co_await NextFrame();
        co_return 42;
    }

    // OutValue is written after a wait, so the caller's int must outlive the task.
    Task<> AwaitAnswer(int& OutValue) { OutValue = co_await Answer(); }
};

void StepFrames(World& InWorld, int InFrames)
{
    for (int I = 0; I < InFrames; ++I)
        InWorld.Step(Frame);
}

TEST(TaskTest, RunsAtOnceToItsFirstWaitAndResumesInTheTaskPhase)
{
    World W;
    Worker& Wk = W.Create("W").Add<Worker>();
    (void)Wk.CountAfter(0.5f, {});
    EXPECT_EQ(Wk.Steps, 1);
    // 0.5 s is 30 frames, so 29 end just short of it, and the two that follow pass it even if the
    // summed floats fall slightly low.
    StepFrames(W, 29);
    EXPECT_EQ(Wk.Steps, 1);
    StepFrames(W, 2);
    EXPECT_EQ(Wk.Steps, 2);
}

TEST(TaskTest, NeverResumesOnceItsComponentIsDestroyed)
{
    World W;
    Object& O = W.Create("W");
    Worker& Wk = O.Add<Worker>();
    (void)Wk.CountAfter(0.1f, {});
    O.Destroy();
    StepFrames(W, 20);
    EXPECT_EQ(W.Tasks().WaitingCount(), 0u);
    EXPECT_EQ(W.Tasks().DetachedCount(), 0u);
}

TEST(TaskTest, GoesOnWhileItsObjectIsInactive)
{
    World W;
    Object& O = W.Create("W");
    Worker& Wk = O.Add<Worker>();
    (void)Wk.CountAfter(0.1f, {});
    O.SetActive(false);
    StepFrames(W, 10);
    EXPECT_EQ(Wk.Steps, 2);
}

TEST(TaskTest, RoutineStopsOnDeactivation)
{
    World W;
    Object& O = W.Create("W");
    Worker& Wk = O.Add<Worker>();
    (void)Wk.Blink();
    StepFrames(W, 3);
    // One step at the call plus one in each of the three frames.
    EXPECT_EQ(Wk.Steps, 4);
    O.SetActive(false);
    O.SetActive(true); // reactivated before its next resume: it still ended
    StepFrames(W, 3);
    EXPECT_EQ(Wk.Steps, 4);
}

TEST(TaskTest, CancelledWaitEndsTheTaskOrReportsWhenAsked)
{
    World W;
    Worker& Wk = W.Create("W").Add<Worker>();
    CancelSource Source;
    (void)Wk.CountAfter(10.0f, Source.Token());
    (void)Wk.TidyOnCancel(Source.Token());
    Source.Cancel();
    StepFrames(W, 2);
    // The 1 is CountAfter's step before its wait; TidyOnCancel returns before its own.
    EXPECT_EQ(Wk.Steps, 1) << "the plain wait ended its task";
    EXPECT_TRUE(Wk.bTidied) << "the reporting wait resumed with the news";
}

TEST(TaskTest, TokenOutlivesItsSourceAndStaysCancelled)
{
    CancelToken Token;
    {
        CancelSource Source;
        Token = Source.Token();
        Source.Cancel();
    }
    EXPECT_TRUE(Token.IsCancelled());
    EXPECT_FALSE(CancelToken().IsCancelled());
}

TEST(TaskTest, AwaitingATaskGivesItsValueAndCancellationEndsTheWholeChain)
{
    World W;
    Worker& Wk = W.Create("W").Add<Worker>();
    int Value = 0;
    (void)Wk.AwaitAnswer(Value);
    StepFrames(W, 2);
    EXPECT_EQ(Value, 42);

    CancelSource Source;
    int After = 0;
    auto Outer = [&](CancelToken InToken) -> Task<>
    {
        co_await Wk.CountAfter(1.0f, InToken);
        ++After;
    };
    (void)Outer(Source.Token());
    Source.Cancel();
    StepFrames(W, 2);
    EXPECT_EQ(After, 0);
    EXPECT_EQ(W.Tasks().WaitingCount(), 0u);
    EXPECT_EQ(W.Tasks().DetachedCount(), 0u);
}

TEST(TaskTest, EndingTheWorldDestroysWaitingTasks)
{
    int Destroyed = 0;
    struct Mark
    {
        int* Count;
        ~Mark() { ++*Count; }
    };
    {
        World W;
        // Takes its pointer as a parameter and captures nothing, because this lambda is destroyed
        // before W, while the coroutine lives until W ends.
        auto Waiting = [](int* InCount) -> Task<>
        {
            // Lives in the coroutine frame, so its destructor shows when that frame is destroyed.
            Mark M{InCount};
            co_await Delay(100.0f);
        };
        (void)Waiting(&Destroyed);
        W.Step(Frame);
        EXPECT_EQ(Destroyed, 0);
    }
    EXPECT_EQ(Destroyed, 1);
}

TEST(TaskTest, IdleWorkWaitsForAFrameInWhichNoPumpMadeAnythingReady)
{
    World W;
    int LoadsLeft = 0;
    std::vector<std::uint64_t> IdleFrames;
    // Returns true for each load it does, which brings another round in the same frame; the first
    // comparison keeps LoadsLeft from going below zero. The loads fall in frames 2 and 4, leaving
    // 1, 3 and 5 idle.
    W.Tasks().AddPump([&LoadsLeft] { return LoadsLeft > 0 && LoadsLeft-- > 0; });
    W.Tasks().AddIdlePump([&W, &IdleFrames] { IdleFrames.push_back(W.Time().Frame); });
    W.Step(Frame);
    LoadsLeft = 1; // one load, done in the second frame
    W.Step(Frame);
    W.Step(Frame);
    LoadsLeft = 3; // three in one frame, through the rounds of its task phase
    W.Step(Frame);
    W.Step(Frame);
    EXPECT_EQ(IdleFrames, (std::vector<std::uint64_t>{1, 3, 5})) << "once a frame, and never beside a load";
}

} // namespace
