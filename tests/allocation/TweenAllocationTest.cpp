// Counts what a frame of tweens allocates.

#include "AllocationCounter.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using namespace Engine;
using AllocationCounter::Allocations;
using AllocationCounter::bCounting;

class Dial : public Component
{
public:
    float Value = 0.0f;
};

// Starts many kinds of tween at once, lets them settle for three frames, then counts allocations
// over 120 more. The totals at the end prove that the tweens really ran, since idle tweens would
// allocate nothing either.
TEST(TweenAllocationTest, AFrameOfRunningTweensAllocatesNothing)
{
    World W;
    int Updates = 0;
    int Completions = 0;
    int Calls = 0;
    int Resumed = 0;
    // The coroutine reaches Resumed through this closure, so the closure must stay alive until the
    // task has finished.
    auto Await = [&](TweenHandle InTween) -> Task<>
    {
        co_await InTween.Completion();
        ++Resumed;
    };
    const std::array<glm::vec3, 3> Points{glm::vec3(1, 2, -3), glm::vec3(4, 0, 1), glm::vec3(6, 6, 0)};

    constexpr int Count = 40;
    for (int I = 0; I < Count; ++I)
    {
        Object& Mover = W.Create("Mover");
        Object& Flyer = W.Create("Flyer");
        Object& Pointer = W.Create("Pointer");
        Dial& D = Mover.Add<Dial>();
        // A loop count of -1 keeps a tween running through all the measured frames; a single pass
        // of 0.7 s would be over after 42 of them.
        Tween::Move(&Mover, {3, 0, 0}, 0.7f).Loops(-1, ELoop::Yoyo);
        Tween::PunchScale(&Mover, glm::vec3(0.25f), 0.25f, 3, 1.0f).Loops(-1);
        Tween::ShakeRotation(&Mover, {0, 0, 20}, 0.4f, 10, 90.0f).Loops(-1);
        Tween::To<float>(
            &D, KeyOf(D.Value), [&D] { return D.Value; }, [&D](float InValue) { D.Value = InValue; }, 1.0f, 0.3f)
            .Ease(EEase::OutBounce)
            .OnUpdate([&Updates] { ++Updates; })
            .Loops(-1, ELoop::Yoyo);
        Tween::Path(&Flyer, Points, 0.6f).Loops(-1);
        Tween::ShakeScale(&Flyer, glm::vec3(0.3f), 0.5f, 6, 45.0f, false).Loops(-1);
        Tween::Sequence(&Pointer)
            .Append(Tween::Scale(&Pointer, 0.75f, 0.2f))
            .Join(Tween::Rotate(&Pointer, {0, 0, 90}, 0.1f))
            .AppendInterval(0.1f)
            .AppendCallback([&Calls] { ++Calls; })
            .Append(Tween::MoveLocal(&Pointer, {0, 5, 0}, 0.3f).Delay(0.05f))
            .Loops(-1, I % 2 == 0 ? ELoop::Restart : ELoop::Yoyo);
        // Some end inside the measured frames, one of them awaited by a task.
        const TweenHandle Ending =
            Tween::MoveLocal(&W.Create("Ending"), {1, 1, 1}, 0.2f + 0.01f * static_cast<float>(I))
                .OnComplete([&Completions] { ++Completions; });
        // The returned task is dropped at once; the coroutine has to run on without it for Resumed
        // to reach 1.
        if (I == 0)
            (void)Await(Ending);
    }
    // Keeps the work of the first steps out of the count. Three frames are 0.05 s, less than the
    // shortest ending tween at 0.2 s, so no completion is missed by the measurement.
    for (int F = 0; F < 3; ++F)
        W.Step(1.0f / 60);

    Allocations = 0;
    bCounting = true;
    for (int F = 0; F < 120; ++F)
        W.Step(1.0f / 60);
    bCounting = false;

    EXPECT_EQ(Allocations, 0u);
    // 40 tweens over 123 frames could give about 4920 updates, so 4000 leaves some room.
    EXPECT_GT(Updates, Count * 100);
    // The longest ending tween takes 0.59 s, well inside the 2 s measured.
    EXPECT_EQ(Completions, Count);
    EXPECT_GT(Calls, Count * 2);
    EXPECT_EQ(Resumed, 1);

    // The counter itself sees an allocation, so the zero above is a real one.
    bCounting = true;
    auto Probe = std::make_unique<int>(1);
    bCounting = false;
    // Allocations was not reset after the measured frames, so it is 1 only if they left it at 0
    // and the probe was counted.
    EXPECT_EQ(Allocations, 1u);
}

} // namespace
