/*
 * Checks property tweens and sequences by stepping a World and comparing values, callback counts
 * and handle states at chosen moments. Gauge wraps its fields in tween calls as a component would,
 * the fixture owns the world, and Run turns seconds into whole frames. A TweenHandle converts to
 * true while its tween lives, so the tests read it to see that a tween has ended, and count
 * callbacks to tell completion from a kill. Where a test sets no ease the expected numbers follow
 * out-quad, 1 - (1 - t)^2; with a linear ease the value follows time directly.
 */
#include "engine/tween/Tween.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60;

/// A screen-like element with a few values to tween, the way a UI component would expose them.
class Gauge : public Component
{
public:
    float Value = 0.0f;
    int Count = 0;
    glm::vec4 Colour{0.0f};

    TweenHandle To(float InEnd, float InSeconds)
    {
        // The target and KeyOf(Value) together name the property, so two tweens from this method
        // are rivals while those of Count and Colour are not. The lambdas hold a bare this, which
        // is why the tween must not outlive the gauge it is given as its target.
        return Tween::To<float>(
            this, KeyOf(Value), [this] { return Value; }, [this](float InValue) { Value = InValue; }, InEnd, InSeconds);
    }
    TweenHandle CountTo(int InEnd, float InSeconds)
    {
        return Tween::To<int>(
            this, KeyOf(Count), [this] { return Count; }, [this](int InValue) { Count = InValue; }, InEnd, InSeconds);
    }
    TweenHandle Tint(const glm::vec4& InEnd, float InSeconds)
    {
        return Tween::To<glm::vec4>(
            this, KeyOf(Colour), [this] { return Colour; }, [this](glm::vec4 InValue) { Colour = InValue; }, InEnd,
            InSeconds);
    }
};

/// Makes a tween from inside the update phase, once.
class Starter : public Component
{
public:
    TweenHandle Made;

protected:
    void OnUpdate(float) override
    {
        // Made is false before the first update and turns false again when its tween ends. The
        // tween lasts a second and the test runs for half of that, so only one is made.
        if (!Made)
            Made = Owner().Find<Gauge>()->To(1.0f, 1.0f).Ease(EEase::Linear);
    }
};

class TweenTest : public ::testing::Test
{
protected:
    World W;

    void Run(float InSeconds)
    {
        // Rounds to the nearest frame, because a quotient such as 29.9999 would lose a frame if it
        // were cut off. Run(0.45f) is 27 frames and Run(0.25f) is 15.
        const int Frames = static_cast<int>(std::lround(InSeconds / Frame));
        for (int I = 0; I < Frames; ++I)
            W.Step(Frame);
    }
    Gauge& MakeGauge(const char* InName = "Gauge") { return W.Create(InName).Add<Gauge>(); }
};

TEST_F(TweenTest, MovesOnTheDefaultOutQuadAndEndsExactlyOnItsValue)
{
    Gauge& G = MakeGauge();
    int Completed = 0;
    const TweenHandle T = G.To(10.0f, 1.0f).OnComplete([&] { ++Completed; });
    EXPECT_TRUE(T);
    Run(0.5f);
    // 1 - (1 - 0.5)^2 = 0.75 of the way from 0 to 10.
    EXPECT_NEAR(G.Value, 7.5f, 1e-3f) << "out-quad is three quarters of the way at half time";
    EXPECT_EQ(Completed, 0);
    // The extra frame makes sure the end is passed even if 60 summed steps fall a hair short of 1
    // s. The value is then compared exactly, since a finished tween must write its end value and
    // not a rounded one.
    Run(0.5f + Frame);
    EXPECT_EQ(G.Value, 10.0f);
    EXPECT_EQ(Completed, 1);
    EXPECT_FALSE(T) << "a handle is false once its tween has ended";
    EXPECT_EQ(W.TweenRunner().LiveCount(), 0u);
}

TEST_F(TweenTest, TheFrameThatMakesATweenMovesItByNothing)
{
    Object& O = W.Create("O");
    Gauge& G = O.Add<Gauge>();
    Starter& S = O.Add<Starter>();
    // The tween is made during this step's update, so the value must still be 0 when the step
    // returns.
    W.Step(Frame);
    ASSERT_TRUE(S.Made);
    EXPECT_EQ(G.Value, 0.0f);
    Run(0.5f);
    // 30 further frames give 0.5. Had the making frame counted too, it would be 31/60, about
    // 0.517, well outside the tolerance.
    EXPECT_NEAR(G.Value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndOnStartRunsOnce)
{
    Gauge& G = MakeGauge();
    G.Value = 3.0f;
    int Started = 0;
    float SeenAtStart = -1.0f;
    G.To(4.0f, 0.5f)
        .Delay(0.5f)
        .Ease(EEase::Linear)
        .OnStart(
            [&]
            {
                ++Started;
                SeenAtStart = G.Value;
            });
    // 27 frames, three short of the 30 that the delay lasts.
    Run(0.45f);
    EXPECT_EQ(Started, 0);
    EXPECT_EQ(G.Value, 3.0f);
    Run(0.3f);
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(SeenAtStart, 3.0f);
    // 0.75 s have passed, 0.25 s of them after the delay, so the tween is half way from 3 to 4.
    EXPECT_NEAR(G.Value, 3.5f, 0.02f);
    Run(0.5f);
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(G.Value, 4.0f);
}

TEST_F(TweenTest, OfTwoTweensOnOnePropertyTheLaterWins)
{
    Gauge& G = MakeGauge();
    int FirstCompleted = 0;
    const TweenHandle First = G.To(10.0f, 1.0f).OnComplete([&] { ++FirstCompleted; });
    const TweenHandle Other = G.CountTo(4, 1.0f);
    Run(0.25f);
    const TweenHandle Second = G.To(-10.0f, 1.0f);
    // Rivals are settled as the later tween starts, so a step has to run before the handles are
    // checked.
    W.Step(Frame);
    EXPECT_FALSE(First) << "the earlier one is killed";
    EXPECT_TRUE(Second);
    EXPECT_TRUE(Other) << "another property of the same target is left alone";
    Run(1.1f);
    EXPECT_EQ(G.Value, -10.0f);
    EXPECT_EQ(G.Count, 4);
    EXPECT_EQ(FirstCompleted, 0) << "killed, not completed";
}

TEST_F(TweenTest, RivalsMeetWhenTheyStartAndTheLaterMadeAlwaysWins)
{
    Gauge& G = MakeGauge();
    // A later tween still in its delay lets the earlier one run until it starts.
    const TweenHandle Running = G.To(10.0f, 1.0f);
    const TweenHandle Delayed = G.To(0.0f, 1.0f).Delay(0.5f);
    Run(0.25f);
    EXPECT_TRUE(Running);
    EXPECT_GT(G.Value, 0.0f);
    // 0.55 s in all, just past the 0.5 s delay, so Delayed has started and ended its rival.
    Run(0.3f);
    EXPECT_FALSE(Running);
    EXPECT_TRUE(Delayed);

    // An earlier tween whose delay ends while a later one runs is killed as it starts.
    Delayed.Kill();
    // Made before Late but starting after it, at 0.25 s. What counts is the order of making, not
    // of starting, so Early has to give way.
    const TweenHandle Early = G.To(100.0f, 1.0f).Delay(0.25f);
    const TweenHandle Late = G.To(-1.0f, 1.0f);
    Run(0.5f);
    EXPECT_FALSE(Early);
    EXPECT_TRUE(Late);
    // Early heads for 100 and would have covered 0.4375 of the way after its 0.25 s, far above 5.
    EXPECT_LT(G.Value, 5.0f) << "the killed one never wrote its value";
}

TEST_F(TweenTest, ALaterTweenKillsTheSequenceThatDrivesItsProperty)
{
    Object& O = W.Create("O");
    // Scale runs in the first second and the move would follow in the next. Only the first member
    // has a rival below, yet the position shows whether the second one still ran.
    const SequenceHandle S =
        Tween::Sequence().Append(Tween::Scale(&O, 2.0f, 1.0f)).Append(Tween::MoveLocal(&O, {1, 0, 0}, 1.0f));
    Run(0.25f);
    ASSERT_TRUE(S);
    Tween::Scale(&O, 0.5f, 0.5f);
    W.Step(Frame);
    EXPECT_FALSE(S);
    // Longer than the rival's 0.5 s, so the scale has settled on 0.5.
    Run(0.6f);
    EXPECT_EQ(O.LocalScale, glm::vec3(0.5f));
    EXPECT_EQ(O.LocalPosition, glm::vec3(0.0f)) << "the rest of the sequence went with it";
}

TEST_F(TweenTest, KillingDoesNotCompleteAndCompletingJumpsToTheEnd)
{
    Gauge& G = MakeGauge();
    int Completed = 0;
    auto Count = [&] { ++Completed; };

    const TweenHandle Killed = G.To(10.0f, 1.0f).OnComplete(Count);
    Run(0.5f);
    const float Stopped = G.Value;
    Killed.Kill();
    EXPECT_FALSE(Killed);
    Run(1.0f);
    EXPECT_EQ(G.Value, Stopped);
    EXPECT_EQ(Completed, 0);

    const TweenHandle Finished = G.To(20.0f, 1.0f).OnComplete(Count);
    Run(0.25f);
    // Passing true completes instead of just stopping: the end value is written and OnComplete
    // runs, both within this call and without a step.
    Finished.Kill(true);
    EXPECT_EQ(G.Value, 20.0f);
    EXPECT_EQ(Completed, 1);
    EXPECT_FALSE(Finished);

    // An endless tween completes at the end of the loop it is in: a backward loop ends at the start.
    const TweenHandle Endless = G.To(5.0f, 1.0f).Loops(-1, ELoop::Yoyo);
    // The first loop goes from 20 to 5 and the second back to 20, so 1.5 s lies in the backward
    // one.
    Run(1.5f);
    Endless.Kill(true);
    EXPECT_EQ(G.Value, 20.0f);

    // One still in its delay starts and ends at once.
    int Started = 0;
    G.To(7.0f, 1.0f).Delay(5.0f).OnStart([&] { ++Started; }).OnComplete(Count).Kill(true);
    EXPECT_EQ(G.Value, 7.0f);
    EXPECT_EQ(Started, 1);
    // One from Finished and one from this tween; Endless had no callback.
    EXPECT_EQ(Completed, 2);
}

TEST_F(TweenTest, KillAllKillPropertyAndCompleteAllActOnOneTarget)
{
    Object& O = W.Create("O");
    Object& Bystander = W.Create("Bystander");
    int Completed = 0;
    const TweenHandle Scale = Tween::Scale(&O, 2.0f, 1.0f);
    const TweenHandle Move = Tween::Move(&O, {3, 0, 0}, 1.0f).OnComplete([&] { ++Completed; });
    const TweenHandle Spared = Tween::Scale(&Bystander, 2.0f, 1.0f);
    // Has no member on any target, only O as its owner, while Touching has no owner but a member
    // on O. Between them they test both ways a sequence can belong to a target.
    const SequenceHandle Owned = Tween::Sequence(&O).AppendInterval(5.0f);
    const SequenceHandle Touching = Tween::Sequence().Append(Tween::Rotate(&O, {0, 0, 90}, 1.0f));
    W.Step(Frame);

    // Must end the scale tween alone, so the key has to match the one Tween::Scale uses for the
    // same field.
    Tween::KillProperty(&O, KeyOf(O.LocalScale));
    EXPECT_FALSE(Scale);
    EXPECT_TRUE(Move);

    // Scale is already dead here, so Move is the one that jumps to its end and raises Completed to
    // 1.
    Tween::CompleteAll(&O);
    EXPECT_FALSE(Move);
    EXPECT_EQ(O.Position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(Completed, 1);
    EXPECT_FALSE(Owned) << "a sequence owned by the target";
    EXPECT_FALSE(Touching) << "a sequence with a member on the target";
    EXPECT_TRUE(Spared);

    const TweenHandle Again = Tween::Scale(&O, 3.0f, 1.0f);
    Tween::KillAll(&O);
    EXPECT_FALSE(Again);
    EXPECT_TRUE(Spared);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensAndTheirAwaiters)
{
    Object& O = W.Create("O");
    // Goes false with its object, so the test can ask about O after Destroy without touching the
    // old reference.
    const Ref<Object> Target(O);
    Gauge& G = MakeGauge();
    int Completed = 0;
    bool bResumed = false;
    const TweenHandle Scale = Tween::Scale(&O, 2.0f, 1.0f).OnComplete([&] { ++Completed; });
    // The first member, on G, is over after 0.1 s. At 0.2 s the sequence is in its second member,
    // whose target O is destroyed while G lives on.
    const SequenceHandle S = Tween::Sequence()
                                 .Append(G.To(1.0f, 0.1f))
                                 .Append(Tween::MoveLocal(&O, {0, 5, 0}, 1.0f))
                                 .OnComplete([&] { ++Completed; });
    auto Await = [&](TweenHandle InTween) -> Task<>
    {
        co_await InTween.Completion();
        bResumed = true;
    };
    (void)Await(Scale);
    Run(0.2f);
    O.Destroy();
    Run(0.1f);
    EXPECT_FALSE(Target);
    EXPECT_FALSE(Scale);
    EXPECT_FALSE(S) << "a sequence ends when a member's target goes";
    EXPECT_EQ(Completed, 0);
    EXPECT_FALSE(bResumed) << "the await ends as a cancellation";
    EXPECT_EQ(W.Tasks().WaitingCount(), 0u);
    EXPECT_EQ(W.TweenRunner().LiveCount(), 0u);

    // A component as the target: removing it ends its tweens too.
    Gauge& Other = MakeGauge("Other");
    const TweenHandle OnComponent = Other.To(1.0f, 1.0f);
    // Destroys the component only; the object that holds it stays.
    Other.Destroy();
    Run(0.1f);
    EXPECT_FALSE(OnComponent);
}

TEST_F(TweenTest, RunsOnAnInactiveObject)
{
    Object& Parent = W.Create("Parent");
    Object& O = W.Create("O", &Parent);
    // O itself stays switched on and is inactive only through its parent.
    Parent.SetActive(false);
    int Completed = 0;
    Tween::MoveLocal(&O, {1, 2, 3}, 0.5f).OnComplete([&] { ++Completed; });
    Run(0.6f);
    EXPECT_FALSE(O.IsActiveInHierarchy());
    EXPECT_EQ(O.LocalPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(Completed, 1);
}

TEST_F(TweenTest, UnscaledTimeRunsWhileGameTimeStands)
{
    Gauge& Scaled = MakeGauge("Scaled");
    Gauge& Unscaled = MakeGauge("Unscaled");
    Scaled.To(1.0f, 0.5f);
    Unscaled.To(1.0f, 0.5f).Unscaled();
    // The world is still stepped with full frames; only the scaled time stands still.
    W.SetTimeScale(0.0f);
    Run(0.6f);
    EXPECT_EQ(Scaled.Value, 0.0f);
    EXPECT_EQ(Unscaled.Value, 1.0f);
    W.SetTimeScale(2.0f);
    // 0.3 s at double speed is 0.6 s of game time, enough for the whole 0.5 s tween that had not
    // moved before.
    Run(0.3f);
    EXPECT_EQ(Scaled.Value, 1.0f) << "twice as fast once time runs double";
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth)
{
    struct Case
    {
        int Count;
        ELoop Kind;
        float At;
        float Expected;
        bool bLive;
    };
    // At 1.25 s a yoyo is a quarter into its way back, so 1 - 0.25 = 0.75, while a restart is at
    // 0.25 again. Two yoyo loops end at the start, 0, and three restarts at 1. At 11.25 s eleven
    // loops are done and the twelfth runs backward, which gives 0.75.
    const std::array<Case, 8> Cases{{
        {2, ELoop::Yoyo, 0.5f, 0.5f, true},
        {2, ELoop::Yoyo, 1.25f, 0.75f, true},
        {2, ELoop::Yoyo, 2.1f, 0.0f, false},
        {3, ELoop::Restart, 1.25f, 0.25f, true},
        {3, ELoop::Restart, 2.75f, 0.75f, true},
        {3, ELoop::Restart, 3.1f, 1.0f, false},
        {-1, ELoop::Restart, 10.25f, 0.25f, true},
        {-1, ELoop::Yoyo, 11.25f, 0.75f, true},
    }};
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(fmt::format("{} loops, {}, at {} s", C.Count, C.Kind == ELoop::Yoyo ? "yoyo" : "restart", C.At));
        Gauge& G = MakeGauge();
        const TweenHandle T = G.To(1.0f, 1.0f).Ease(EEase::Linear).Loops(C.Count, C.Kind);
        Run(C.At);
        EXPECT_NEAR(G.Value, C.Expected, 2e-3f);
        EXPECT_EQ(static_cast<bool>(T), C.bLive);
        // Ends the endless cases, which would otherwise run on through the later ones. For a tween
        // already over it does nothing.
        T.Kill();
    }
}

TEST_F(TweenTest, RelativeAndFromValues)
{
    Gauge& G = MakeGauge();
    G.Value = 2.0f;
    G.To(5.0f, 0.5f).Relative();
    Run(0.6f);
    EXPECT_EQ(G.Value, 7.0f) << "relative: the start plus the offset";

    // From sets the start to 0, though the value stands at 7, and writes it without waiting for a
    // step.
    G.To(10.0f, 0.5f).From(0.0f);
    EXPECT_EQ(G.Value, 0.0f) << "a from-value is put in place at once";
    Run(0.6f);
    EXPECT_EQ(G.Value, 10.0f);

    // The value stands at 10, so the relative start is 10 + 1 = 11. The flag makes only the start
    // relative; the end is still 4.
    G.To(4.0f, 0.5f).Delay(1.0f).From(1.0f, true);
    EXPECT_EQ(G.Value, 11.0f) << "a relative from-value is an offset from the current value";
    Run(0.5f);
    EXPECT_EQ(G.Value, 11.0f) << "and it holds through the delay";
    // 1.6 s in all, past the 1 s delay and the 0.5 s tween.
    Run(1.1f);
    EXPECT_EQ(G.Value, 4.0f);

    Object& O = W.Create("O");
    O.LocalPosition = {1, 0, 0};
    Tween::MoveLocal(&O, {0, 2, 0}, 0.5f).Relative();
    Run(0.6f);
    EXPECT_EQ(O.LocalPosition, glm::vec3(1, 2, 0));
}

TEST_F(TweenTest, IntsAreWrittenRoundedAndVectorsPerComponent)
{
    Gauge& G = MakeGauge();
    G.CountTo(5, 1.0f).Ease(EEase::Linear);
    G.Tint({1.0f, 0.5f, 0.25f, 1.0f}, 0.5f).Ease(EEase::Linear);
    // 5 * 0.2 is 1, but the summed time may come out slightly under, and cutting 0.9999 off would
    // write 0. Rounding keeps it at 1.
    Run(0.2f);
    EXPECT_EQ(G.Count, 1);
    Run(0.05f);
    // 0.25 s is half of the tint's 0.5 s, so each component stands at half its end value.
    EXPECT_NEAR(G.Colour.y, 0.25f, 1e-3f);
    EXPECT_NEAR(G.Colour.z, 0.125f, 1e-3f);
    Run(0.8f);
    EXPECT_EQ(G.Count, 5);
    EXPECT_EQ(G.Colour, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
}

TEST_F(TweenTest, PauseStopsTheClockAndACustomCurveShapesIt)
{
    Gauge& G = MakeGauge();
    const TweenHandle T = G.To(1.0f, 1.0f).Ease([](float InT) { return InT * InT * InT; });
    Run(0.5f);
    // The curve gives 0.5^3 = 0.125 at half time.
    EXPECT_NEAR(G.Value, 0.125f, 1e-3f);
    T.Pause();
    EXPECT_TRUE(T.IsPaused());
    // Longer than the half second left, so a tween that went on while paused would have reached
    // its end.
    Run(1.0f);
    EXPECT_NEAR(G.Value, 0.125f, 1e-3f);
    T.Resume();
    Run(0.55f);
    EXPECT_EQ(G.Value, 1.0f);
}

TEST_F(TweenTest, PunchesSwingAndReturnToTheirStart)
{
    struct Case
    {
        int Vibrato;
        float Elasticity;
        float Duration;
    };
    // Covers a single swing, several swings, many swings packed into a tenth of a second, and a
    // punch with no elasticity.
    for (const Case& C : {Case{1, 1.0f, 0.25f}, Case{3, 1.0f, 0.5f}, Case{10, 1.0f, 0.1f}, Case{2, 0.0f, 0.5f}})
    {
        SCOPED_TRACE(fmt::format("vibrato {}, elasticity {}", C.Vibrato, C.Elasticity));
        Object& O = W.Create("O");
        O.LocalScale = glm::vec3(1.0f);
        O.LocalPosition = {2, 3, 4};
        const glm::quat Turn = glm::angleAxis(0.5f, glm::vec3(0, 0, 1));
        O.LocalRotation = Turn;
        // The three punches work on different properties of one object, so none of them ends
        // another.
        const TweenHandle T = Tween::PunchScale(&O, glm::vec3(0.25f), C.Duration, C.Vibrato, C.Elasticity);
        Tween::PunchPosition(&O, {0, 1, 0}, C.Duration, C.Vibrato, C.Elasticity);
        Tween::PunchRotation(&O, {0, 0, 30}, C.Duration, C.Vibrato, C.Elasticity);
        float Highest = 1.0f;
        float Lowest = 1.0f;
        while (T)
        {
            // A step is a 200th of the punch, whatever its length, so the peaks of quick swings
            // are not skipped. At fixed frames the 0.1 s case would have only six samples.
            W.Step(C.Duration / 200.0f);
            Highest = std::max(Highest, O.LocalScale.x);
            Lowest = std::min(Lowest, O.LocalScale.x);
        }
        EXPECT_GT(Highest, 1.2f) << "the first swing goes out by the punch";
        if (C.Elasticity > 0.0f)
        {
            EXPECT_LT(Lowest, 0.95f) << "an elastic punch swings back past the start";
        }
        else
        {
            // Lowest starts at 1, so this fails as soon as one sample falls below the start.
            EXPECT_GE(Lowest, 1.0f) << "a stiff one never passes it";
        }
        // One more frame lets the position and rotation punches of the same length finish too, in
        // whatever order they are run.
        W.Step(Frame);
        EXPECT_EQ(O.LocalScale, glm::vec3(1.0f));
        EXPECT_NEAR(glm::distance(O.LocalPosition, glm::vec3(2, 3, 4)), 0.0f, 1e-5f);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::abs(glm::dot(O.LocalRotation, Turn)), 1.0f, 1e-5f);
        O.Destroy();
    }
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndReturn)
{
    Object& O = W.Create("O");
    O.LocalPosition = {1, 2, 3};
    const glm::vec3 Start = O.LocalPosition;
    const TweenHandle T = Tween::ShakePosition(&O, {0.5f, 0.25f, 0.0f}, 0.5f, 10, 90.0f);
    float Farthest = 0.0f;
    while (T)
    {
        W.Step(Frame);
        const glm::vec3 Offset = O.LocalPosition - Start;
        // The margin covers the rounding of adding the offset to the start and taking it away
        // again.
        EXPECT_LE(std::abs(Offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(Offset.y), 0.25f + 1e-5f);
        EXPECT_EQ(Offset.z, 0.0f) << "an axis without strength stays put";
        Farthest = std::max(Farthest, glm::length(Offset));
    }
    // Without a lower bound, a shake that never moved would pass every check above.
    EXPECT_GT(Farthest, 0.1f);
    EXPECT_EQ(O.LocalPosition, Start);

    // Without randomness every jolt heads straight back the way the last one came: one line, both ways.
    O.LocalScale = glm::vec3(1.0f);
    const TweenHandle Line = Tween::ShakeScale(&O, glm::vec3(0.3f), 1.0f, 6, 0.0f, false);
    std::vector<glm::vec3> Offsets;
    while (Line)
    {
        W.Step(Frame);
        // Near the start the offset is almost zero and its direction is mostly rounding noise, so
        // normalising it would prove nothing.
        if (glm::length(O.LocalScale - glm::vec3(1.0f)) > 0.05f)
            Offsets.push_back(O.LocalScale - glm::vec3(1.0f));
    }
    ASSERT_GE(Offsets.size(), 2u);
    // The cross product of two unit vectors is zero when they point the same way or opposite ways,
    // so this checks for one line. The dot product below then shows that both ways occur.
    for (const glm::vec3& Offset : Offsets)
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(Offset), glm::normalize(Offsets.front()))), 0.0f, 1e-3f);
    EXPECT_TRUE(std::any_of(Offsets.begin(), Offsets.end(),
                            [&](const glm::vec3& InOffset) { return glm::dot(InOffset, Offsets.front()) < 0.0f; }));
    EXPECT_EQ(O.LocalScale, glm::vec3(1.0f));
}

TEST_F(TweenTest, APathPassesThroughItsPointsInFull3D)
{
    // The objects start at the origin, so both straight segments have the length sqrt(59), about
    // 7.68. That puts the first point at half the length, and the middle of the first segment at a
    // quarter.
    const std::array<glm::vec3, 2> Points{glm::vec3(5, 5, -3), glm::vec3(10, 0, 0)};
    Object& Curve = W.Create("Curve");
    Object& Straight = W.Create("Straight");
    const TweenHandle T = Tween::Path(&Curve, Points, 1.0f, EPath::CatmullRom, 10).Ease(EEase::Linear);
    Tween::Path(&Straight, Points, 1.0f, EPath::Linear).Ease(EEase::Linear);

    // Starts far above any real distance, so the first sample replaces it.
    std::array<float, 2> Nearest{1e9f, 1e9f};
    for (int I = 0; I < 250; ++I)
    {
        // A millisecond moves the object by roughly 0.015 on a path some 15 units long, fine
        // enough to catch it close to a point it passes through. 250 of them reach a quarter of
        // the path.
        W.Step(1.0f / 1000);
        for (std::size_t P = 0; P < Points.size(); ++P)
            Nearest[P] = std::min(Nearest[P], glm::distance(Curve.Position(), Points[P]));
    }
    EXPECT_NEAR(glm::distance(Straight.Position(), glm::vec3(2.5f, 2.5f, -1.5f)), 0.0f, 0.02f)
        << "a linear path walks its segments at an even speed";
    EXPECT_GT(glm::distance(Curve.Position(), Straight.Position()), 0.1f) << "the curve is no polyline";
    for (int I = 0; I < 250; ++I)
    {
        W.Step(1.0f / 1000);
        for (std::size_t P = 0; P < Points.size(); ++P)
            Nearest[P] = std::min(Nearest[P], glm::distance(Curve.Position(), Points[P]));
    }
    EXPECT_NEAR(glm::distance(Curve.Position(), Points[0]), 0.0f, 0.02f) << "half the length is the middle point";
    while (T)
        W.Step(1.0f / 1000);
    EXPECT_LT(Nearest[0], 0.01f);
    EXPECT_EQ(Curve.Position(), Points[1]);
    EXPECT_EQ(Straight.Position(), Points[1]);
}

TEST_F(TweenTest, ASequencePlaysAppendedJoinedInsertedAndCallbacksInOrder)
{
    Gauge& A = MakeGauge("A");
    Gauge& B = MakeGauge("B");
    Gauge& C = MakeGauge("C");
    std::vector<std::string> Events;
    // InWhat is copied into the inner lambda, since the parameter is gone by the time the callback
    // runs; the literal it points to lasts. Events is held by reference and must outlive the
    // sequence.
    auto Note = [&](const char* InWhat) { return [&Events, InWhat] { Events.push_back(InWhat); }; };
    // A runs from 0 to 1 s with B beside it until 0.5 s. The interval lasts to 1.5 s, where the
    // callback fires and C begins, ending at 2.5 s. The inserted callback sits at 0.25 s and does
    // not move what is appended. The runs below stop at 0.3, 1.2, 1.55 and 2.55 s, between these
    // marks.
    const SequenceHandle S = Tween::Sequence()
                                 .Append(A.To(1.0f, 1.0f).Ease(EEase::Linear).OnComplete(Note("A")))
                                 .Join(B.To(1.0f, 0.5f).OnComplete(Note("B")))
                                 .AppendInterval(0.5f)
                                 .AppendCallback(Note("callback"))
                                 .Append(C.To(1.0f, 1.0f).OnStart(Note("C start")).OnComplete(Note("C")))
                                 .InsertCallback(0.25f, Note("inserted"))
                                 .OnComplete(Note("sequence"));
    Run(0.3f);
    EXPECT_EQ(Events, std::vector<std::string>{"inserted"});
    EXPECT_NEAR(A.Value, 0.3f, 1e-3f);
    EXPECT_GT(B.Value, 0.0f) << "joined: runs with the one before";
    Run(0.9f);
    EXPECT_EQ(Events, (std::vector<std::string>{"inserted", "B", "A"}));
    EXPECT_EQ(C.Value, 0.0f) << "the interval holds the next one back";
    Run(0.35f);
    EXPECT_EQ(Events, (std::vector<std::string>{"inserted", "B", "A", "callback", "C start"}));
    Run(1.0f);
    EXPECT_EQ(Events, (std::vector<std::string>{"inserted", "B", "A", "callback", "C start", "C", "sequence"}));
    EXPECT_EQ(C.Value, 1.0f);
    EXPECT_FALSE(S);
    EXPECT_EQ(W.TweenRunner().LiveCount(), 0u);
}

TEST_F(TweenTest, AnEndlessSequenceRestartsFromItsFirstPose)
{
    // A pointer that shrinks, waits, slides to a point and grows back, over and over.
    Object& Finger = W.Create("Finger");
    const glm::vec3 From(0, 64, 0);
    Finger.LocalPosition = From;
    // Shrinks until 0.5 s, waits until 1 s, slides until 2.5 s and grows back until 3 s. The delay
    // of the slide counts towards the length of the loop.
    const SequenceHandle S = Tween::Sequence(&Finger)
                                 .Append(Tween::Scale(&Finger, 0.75f, 0.5f))
                                 .Append(Tween::MoveLocal(&Finger, {100, 0, 0}, 1.5f).Delay(0.5f))
                                 .Append(Tween::Scale(&Finger, 1.0f, 0.5f))
                                 .Loops(-1);
    Run(0.25f);
    const float FirstPassScale = Finger.LocalScale.x;
    // Out-quad at half time is 0.75 of the way, so 1 - 0.25 * 0.75 = 0.8125.
    EXPECT_NEAR(FirstPassScale, 0.8125f, 1e-3f);
    Run(2.6f);
    EXPECT_EQ(Finger.LocalPosition, glm::vec3(100, 0, 0));
    // 3.25 s in all, which is 0.25 s into the second loop and so the same point as the first
    // check.
    Run(0.4f);
    EXPECT_TRUE(S);
    EXPECT_EQ(Finger.LocalPosition, From) << "each loop starts again from the first pose";
    EXPECT_NEAR(Finger.LocalScale.x, FirstPassScale, 1e-3f);

    // Back and forth: a single shrink that plays backwards every other loop.
    Object& Tap = W.Create("Tap");
    Tween::Sequence().Append(Tween::Scale(&Tap, 0.75f, 1.0f).Ease(EEase::Linear)).Loops(-1, ELoop::Yoyo);
    Run(1.5f);
    // Half way back from 0.75 to 1.
    EXPECT_NEAR(Tap.LocalScale.x, 0.875f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(Tap.LocalScale.x, 0.9375f, 1e-3f) << "growing again on the way back";
    Run(1.0f);
    // 2.75 s in all: the third loop runs forward again and is at 1 - 0.25 * 0.75.
    EXPECT_NEAR(Tap.LocalScale.x, 0.8125f, 1e-3f);
}

TEST_F(TweenTest, ATaskAwaitsCompletionAndAKillEndsTheWaitLikeACancellation)
{
    Gauge& G = MakeGauge();
    Gauge& H = MakeGauge("H");
    int Resumed = 0;
    std::vector<bool> Reported;
    // The handle is a parameter and is kept in the coroutine frame, but the captures stay in the
    // lambda object, so Await must live until its tasks have ended.
    auto Await = [&](TweenHandle InTween) -> Task<>
    {
        co_await InTween.Completion();
        ++Resumed;
    };
    auto AwaitReporting = [&](TweenHandle InTween) -> Task<>
    {
        const bool bCompleted = co_await InTween.Completion().Reporting();
        Reported.push_back(bCompleted);
    };

    (void)Await(G.To(1.0f, 0.5f));
    (void)AwaitReporting(H.To(1.0f, 0.5f));
    Run(0.45f);
    EXPECT_EQ(Resumed, 0);
    Run(0.1f);
    EXPECT_EQ(Resumed, 1);
    EXPECT_EQ(Reported, std::vector<bool>{true});

    const TweenHandle Killed = G.To(0.0f, 1.0f);
    const TweenHandle KilledReported = H.To(0.0f, 1.0f);
    (void)Await(Killed);
    (void)AwaitReporting(KilledReported);
    // Starts the waits and both tweens before the kill, so that the kill meets tasks that are
    // truly waiting.
    Run(0.1f);
    Killed.Kill();
    KilledReported.Kill();
    Run(0.1f);
    EXPECT_EQ(Resumed, 1) << "a plain wait on a killed tween ends its task";
    EXPECT_EQ(Reported, (std::vector<bool>{true, false}));

    (void)Await(TweenHandle());
    // Checked without a step: the empty handle lets the coroutine run through within the call.
    EXPECT_EQ(Resumed, 2) << "an ended tween is awaited at once";
    EXPECT_EQ(W.Tasks().WaitingCount(), 0u);
    EXPECT_EQ(W.Tasks().DetachedCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensWhileTheyRun)
{
    // A slider that fills and, once full, empties again: the second tween is made in the first's completion.
    Gauge& Slider = MakeGauge("Slider");
    Slider.To(1.0f, 1.0f).OnComplete([&Slider] { Slider.To(0.0f, 1.0f); });
    Run(1.5f);
    // The tolerance leaves room for the frame in which the second tween is made: at this point the
    // value changes by about 0.017 a frame.
    EXPECT_NEAR(Slider.Value, 0.25f, 0.03f) << "half way back, on out-quad";
    Run(0.6f);
    EXPECT_EQ(Slider.Value, 0.0f);

    // Tweens and sequences that end themselves from inside their own callbacks.
    Gauge& G = MakeGauge();
    int Completed = 0;
    // Declared ahead of the assignment so that the lambda captures a variable that exists. It
    // holds the handle by the time the first update calls back.
    TweenHandle SelfKilling;
    SelfKilling = G.To(1.0f, 1.0f).OnUpdate([&] { SelfKilling.Kill(); }).OnComplete([&] { ++Completed; });
    TweenHandle KilledAtStart;
    Object& O = W.Create("O");
    KilledAtStart = Tween::Scale(&O, 2.0f, 1.0f).OnStart([&] { KilledAtStart.Kill(); });
    SequenceHandle Sequence;
    // The callback after the first move kills everything on O, which includes the sequence that is
    // running it. The second move never begins, the position stays at (1, 0, 0) and OnComplete is
    // not called.
    Sequence = Tween::Sequence()
                   .Append(Tween::MoveLocal(&O, {1, 0, 0}, 0.2f))
                   .AppendCallback([&] { Tween::KillAll(&O); })
                   .Append(Tween::MoveLocal(&O, {5, 0, 0}, 0.2f))
                   .OnComplete([&] { ++Completed; });
    Run(0.5f);
    EXPECT_FALSE(SelfKilling);
    EXPECT_FALSE(KilledAtStart);
    // The kill in OnStart comes before the first write, so the scale never leaves 1.
    EXPECT_EQ(O.LocalScale, glm::vec3(1.0f));
    EXPECT_FALSE(Sequence);
    EXPECT_EQ(O.LocalPosition, glm::vec3(1, 0, 0));
    EXPECT_EQ(Completed, 0);
    EXPECT_EQ(W.TweenRunner().LiveCount(), 0u);
}

// Does not use the fixture, because a world has to end in the middle of the test.
TEST(TweenWorldTest, HandlesAreFalseOnceTheirWorldHasEnded)
{
    TweenHandle Old;
    {
        World First;
        Object& O = First.Create("O");
        Old = Tween::Scale(&O, 2.0f, 1.0f);
        EXPECT_TRUE(Old);
    }
    EXPECT_FALSE(Old);
    Old.Kill(); // does nothing
    World Second;
    Object& O = Second.Create("O");
    const TweenHandle New = Tween::Scale(&O, 2.0f, 1.0f);
    // The slot index is reused, so it cannot tell the two tweens apart; the old handle must stay
    // false even though a live tween sits in its slot.
    EXPECT_EQ(New.RawIndex(), Old.RawIndex()) << "the same slot";
    EXPECT_FALSE(Old) << "but not the same tween";
    EXPECT_TRUE(New);
    EXPECT_FALSE(Tween::Scale(Ref<Object>(), 2.0f, 1.0f)) << "no target, no tween";
}

} // namespace
