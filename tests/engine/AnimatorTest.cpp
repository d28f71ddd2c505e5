/*
 * Drives an Animator through whole world steps and checks its state, the pose of the animated
 * objects and the events it delivers. The fixture builds a small toy and gives it the controller
 * parsed from the text below; tests then set parameters, advance time and look at the result. The
 * event timing test swaps in controllers built by hand, and the last test feeds broken texts to
 * the parser alone.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/visual/ContentCache.h"
#include "engine/visual/ModelRig.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60;

// A toy's controller: idle and walk by CurrentState, a swing on the Attack trigger with its hit at 0.3 s,
// and a fall from any state once dead.
constexpr const char* ToyController = R"({
  "Parameters": [ { "Name": "CurrentState", "Type": "Int" }, { "Name": "Attack", "Type": "Trigger" } ],
  "Entry": "Idle",
  "States": [ { "Name": "Idle", "Clip": "Idle" }, { "Name": "Walk", "Clip": "Walk" },
              { "Name": "Attack", "Clip": "Swing" }, { "Name": "Dead", "Clip": "Fall" } ],
  "Transitions": [
    { "To": "Dead", "Conditions": [ { "Parameter": "CurrentState", "Value": 2 } ], "Duration": 0.1 },
    { "To": "Attack", "Conditions": [ { "Parameter": "Attack" }, { "Parameter": "CurrentState", "Compare": "Less", "Value": 2 } ],
      "Duration": 0 },
    { "From": "Idle", "To": "Walk", "Conditions": [ { "Parameter": "CurrentState", "Value": 1 } ], "Duration": 0.2 },
    { "From": "Walk", "To": "Idle", "Conditions": [ { "Parameter": "CurrentState", "Compare": "NotEquals", "Value": 1 } ] },
    { "From": "Attack", "To": "Idle", "ExitTime": 1, "Duration": 0.1 } ],
  "Clips": [
    { "Name": "Idle", "Length": 1, "Tracks": [
        { "Target": "Body", "Property": "Scale", "Keys": [ { "Time": 0, "Value": [1, 1, 1] } ] } ] },
    { "Name": "Walk", "Length": 0.5, "Tracks": [
        { "Target": "Body", "Property": "Position", "Keys": [ { "Time": 0, "Value": [0, 0, -1] } ] } ] },
    { "Name": "Swing", "Length": 0.6, "bLoop": false,
      "Tracks": [ { "Target": "Arm", "Property": "Rotation",
                    "Keys": [ { "Time": 0, "Value": [0, 0, 0] }, { "Time": 0.6, "Value": [90, 0, 0] } ] } ],
      "Events": [ { "Time": 0.3, "Method": "AnimNotifyHit" } ] },
    { "Name": "Fall", "Length": 0.4, "bLoop": false, "Tracks": [
        { "Target": "Body", "Property": "Rotation", "Keys": [ { "Time": 0, "Value": [0, 0, 0] },
                                                              { "Time": 0.4, "Value": [0, 90, 0] } ] } ] }
  ]
})";

// Receives the clip events; the method's name must match the "Method" of the events in the clips.
class HitCounter : public Component
{
public:
    int Hits = 0;
    void AnimNotifyHit() { ++Hits; }
};

// Builds a Toy with a Body and an Arm below it, named as the tracks' targets. The animator and the
// hit counter both sit on the root, because events go to handlers on the animator's own object.
class AnimatorTest : public ::testing::Test
{
protected:
    AnimatorTest()
    {
        // Makes the method available to clip events under this name, which is how a text such as
        // the controller's can refer to it.
        AnimationEvents::Offer<HitCounter>("AnimNotifyHit", &HitCounter::AnimNotifyHit);
        // The name "toy" is the link between this cache entry and Anim->Controller below.
        ContentCache<AnimatorController>::Of(TheWorld).Add("toy", Parse(ToyController));
        Object& Root = TheWorld.Create("Toy");
        Body = &TheWorld.Create("Body", &Root);
        // A rest position different from the walk's -1, so that a blend between the two can be
        // measured.
        Body->LocalPosition = {0.0f, 0.0f, -0.5f};
        Arm = &TheWorld.Create("Arm", Body);
        Counter = &Root.Add<HitCounter>();
        Anim = &Root.Add<Animator>();
        Anim->Controller = "toy";
    }

    static AnimatorController Parse(const char* InText)
    {
        std::vector<std::string> Errors;
        std::optional<AnimatorController> Made = AnimatorController::Parse(InText, "toy.json", Errors);
        // The message is built only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Errors.empty()) << Errors.front();
        return Made.value_or(AnimatorController{});
    }

    void Run(float InSeconds, float InStep = Frame)
    {
        // The small tolerance absorbs the rounding of repeated additions, which could otherwise
        // add a step: 1.0 s in steps of 0.1 must be ten steps, not eleven.
        for (float T = 0.0f; T < InSeconds - 1e-4f; T += InStep)
            TheWorld.Step(InStep);
    }

    // Owns the objects and components that the pointers below refer to.
    World TheWorld;
    Object* Body = nullptr;
    Object* Arm = nullptr;
    HitCounter* Counter = nullptr;
    Animator* Anim = nullptr;
};

TEST_F(AnimatorTest, IntParameterTakesItsTransitionAndCrossFades)
{
    // One step brings the animator into its entry state before any parameter is set.
    TheWorld.Step(Frame);
    EXPECT_EQ(Anim->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(Body->LocalPosition.z, -0.5f) << "Idle keys no position: the rest pose holds";

    Anim->SetInteger("CurrentState", 1);
    // The step that takes the transition also advances its fade, so 0.1 s is already half of the
    // 0.2 s duration. CurrentState() names the target from the start of the fade.
    TheWorld.Step(0.1f);
    EXPECT_EQ(Anim->CurrentState(), "Walk");
    EXPECT_TRUE(Anim->IsInTransition());
    EXPECT_NEAR(Body->LocalPosition.z, -0.75f, 1e-4f) << "halfway from the rest -0.5 to the walk's -1";
    TheWorld.Step(0.1f);
    EXPECT_FALSE(Anim->IsInTransition());
    EXPECT_NEAR(Body->LocalPosition.z, -1.0f, 1e-5f);

    Anim->SetInteger("CurrentState", 0);
    // This transition gives no duration, so its default applies; the check below needs the fade to
    // be over within this frame and the next 0.1 s.
    TheWorld.Step(Frame);
    EXPECT_EQ(Anim->CurrentState(), "Idle");
    TheWorld.Step(0.1f);
    EXPECT_NEAR(Body->LocalPosition.z, -0.5f, 1e-5f) << "back to the rest pose once the fade is over";
}

TEST_F(AnimatorTest, TriggerSwingsOnceHitsOnceAndReturnsToIdle)
{
    TheWorld.Step(Frame);
    Anim->SetTrigger("Attack");
    TheWorld.Step(Frame);
    EXPECT_EQ(Anim->CurrentState(), "Attack");
    EXPECT_FALSE(Anim->IsInTransition()) << "a duration of 0 cuts";
    EXPECT_EQ(Counter->Hits, 0);
    // Together with the step that took the trigger, the swing is now about 0.317 s in, just past
    // its event at 0.3 s.
    Run(0.3f);
    EXPECT_EQ(Counter->Hits, 1) << "the hit lands at 0.3 s of the swing";
    EXPECT_EQ(Anim->CurrentState(), "Attack") << "the trigger was spent: the swing did not start again";
    // Brings the swing to about 0.667 s, past its length of 0.6 s, where the exit time of 1 lets
    // it leave. The 0.1 s fade may still be running, but the state already reads Idle.
    Run(0.35f);
    EXPECT_EQ(Anim->CurrentState(), "Idle");
    EXPECT_EQ(Counter->Hits, 1);
    // A trigger reads as an integer too: 0 once a transition has taken it, 1 while it waits.
    EXPECT_EQ(Anim->GetInteger("Attack"), 0);
}

TEST_F(AnimatorTest, DeathFromAnyStateIsFinalAndATriggerThenWaits)
{
    Anim->SetInteger("CurrentState", 1);
    Run(0.3f);
    Anim->SetInteger("CurrentState", 2);
    // Both transitions have no "From" and so apply in any state, but the one to Attack also asks
    // for CurrentState below 2, which stops it here and leaves the trigger set.
    Anim->SetTrigger("Attack");
    TheWorld.Step(Frame);
    EXPECT_EQ(Anim->CurrentState(), "Dead");
    // The condition for Dead holds the whole time, so this also shows that a state does not enter
    // itself again.
    Run(1.0f);
    EXPECT_EQ(Anim->CurrentState(), "Dead") << "neither the fall nor the swing starts again";
    EXPECT_EQ(Anim->GetInteger("Attack"), 1) << "an untaken trigger stays set";
    const glm::quat Fallen = EulerDegrees({0.0f, 90.0f, 0.0f});
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(Body->LocalRotation, Fallen)), 1.0f, 1e-5f);
    EXPECT_EQ(Counter->Hits, 0);
}

TEST_F(AnimatorTest, EventFiresOncePerPassOfItsTimeWhateverTheStep)
{
    struct Case
    {
        float Length;
        bool bLoop;
        float EventTime;
        float Step;
        float Seconds;
        int Expected;
    };
    // Expected is the number of times the event is passed. In the first row that is at 0.25, 0.75,
    // 1.25 and 1.75 s, so 4. In the second, 1 s holds 20 loops of 0.05 s, and a step of 0.1 s must
    // deliver both of its events. The third stops at 0.9 s, after the loops starting at 0 and 0.5
    // s and before the one at 1 s.
    const Case Cases[] = {
        {0.5f, true, 0.25f, Frame, 2.0f, 4},  // every loop, at sixty frames a second
        {0.05f, true, 0.02f, 0.1f, 1.0f, 20}, // two loops in each step of the longest frame
        {0.5f, true, 0.0f, 0.1f, 0.9f, 2},    // at the very start of each loop
        {0.4f, false, 0.4f, 0.1f, 1.0f, 1},   // at the end of a clip that holds, on reaching it
        {0.4f, false, 0.2f, 0.1f, 3.0f, 1},   // once only, however long it holds
    };
    for (const Case& C : Cases)
    {
        AnimatorController Ticking;
        AnimatorState& Tick = Ticking.States.emplace_back();
        Tick.Name = "Tick";
        Tick.Clip = "Tick";
        AnimationClip Clip;
        Clip.Name = "Tick";
        Clip.Length = C.Length;
        Clip.bLoop = C.bLoop;
        Clip.Events.push_back({C.EventTime, "AnimNotifyHit"});
        Ticking.Clips.push_back(Clip);
        std::vector<std::string> Errors;
        // This controller does not come from Parse(), so it is prepared here before the animator
        // gets it.
        ASSERT_TRUE(Ticking.Prepare("tick", Errors));
        Anim->SetController(std::make_shared<AnimatorController>(Ticking));
        // The cases share one fixture, so the hits of the case before must be cleared.
        Counter->Hits = 0;
        Run(C.Seconds, C.Step);
        EXPECT_EQ(Counter->Hits, C.Expected)
            << "length " << C.Length << ", event at " << C.EventTime << ", step " << C.Step;
    }
}

TEST_F(AnimatorTest, EventsReachOnlyEnabledHandlersOnTheAnimatorsObject)
{
    // Three counters cover the cases: one on the animator's object, one on a child and one
    // disabled beside the first.
    HitCounter& Elsewhere = Body->Add<HitCounter>();
    HitCounter& Asleep = Anim->Owner().Add<HitCounter>();
    Asleep.SetEnabled(false);
    TheWorld.Step(Frame);
    Anim->SetTrigger("Attack");
    // Long enough to pass the event at 0.3 s, too short for the swing to end.
    Run(0.5f);
    EXPECT_EQ(Counter->Hits, 1);
    EXPECT_EQ(Elsewhere.Hits, 0);
    EXPECT_EQ(Asleep.Hits, 0);
}

TEST_F(AnimatorTest, RunsOnTheWorldsAnimationPhaseOnly)
{
    // Set before the object goes inactive, the trigger has to survive the pause, since the hit
    // after reactivation comes from it.
    Anim->SetTrigger("Attack");
    Anim->Owner().SetActive(false);
    Run(1.0f);
    EXPECT_EQ(Counter->Hits, 0) << "an inactive animator stands still";
    Anim->Owner().SetActive(true);
    // Lies between the event at 0.3 s and the end of the swing at 0.6 s, so exactly one hit is
    // due.
    Run(0.4f);
    EXPECT_EQ(Counter->Hits, 1);
}

TEST_F(AnimatorTest, BrokenControllersAreReportedWithThePath)
{
    struct Case
    {
        const char* Text;
        const char* Error;
    };
    // Each text has one mistake, and the expected message gives the file name, the JSON path to
    // the faulty value and the reason.
    const Case Cases[] = {
        {R"({"States":[{"Name":"A"}],"Transitions":[{"To":"B"}]})",
         "toy.json: /Transitions/0/To: no state named \"B\""},
        {R"({"States":[{"Name":"A"}],"Transitions":[{"To":"A","Conditions":[{"Parameter":"Speed"}]}]})",
         "toy.json: /Transitions/0/Conditions/0/Parameter: no parameter named \"Speed\""},
        {R"({"States":[{"Name":"A","Clip":"Hop"}]})", "toy.json: /States/0/Clip: no clip named \"Hop\""},
        {R"({"States":[{"Name":"A"}],"Clips":[{"Name":"C","Tracks":[{"Target":"T","Keys":[{"Time":1},{"Time":0}]}]}]})",
         "toy.json: /Clips/0/Tracks/0/Keys/1: keys must come in rising time"},
        {R"({"States":[{"Name":"A"}],"Clips":[{"Name":"C","Tracks":[{"Target":"T","Property":"Colour"}]}]})",
         "toy.json: /Clips/0/Tracks/0/Property: unknown name \"Colour\", expected one of Position, Rotation, Scale"},
        {R"({"States":[]})", "toy.json: /States: a controller needs a state"},
    };
    for (const Case& C : Cases)
    {
        std::vector<std::string> Errors;
        EXPECT_FALSE(AnimatorController::Parse(C.Text, "toy.json", Errors)) << C.Text;
        // Ends the test here if nothing was reported, because front() below needs at least one
        // error.
        ASSERT_FALSE(Errors.empty()) << C.Text;
        EXPECT_EQ(Errors.front(), C.Error);
    }
}

} // namespace
