/*
 * Steps small worlds frame by frame and compares what their components recorded with the exact
 * calls expected. The recording components append to lists shared by the tests, so one comparison
 * covers which callbacks ran, how often and in what order. Other tests look at poses, references
 * and scene loads directly. Entries from setup or from an earlier test would break a comparison,
 * so the lists are cleared before the part that is measured.
 */
#include "engine/async/Scheduler.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Engine;

std::vector<std::string> Calls;

class Probe : public Component
{
public:
    // Read at the moment of the callback: a tag set after Add comes too late for a create and
    // enable that Add has already run, and those are recorded under P.
    std::string Tag = "P";

protected:
    void OnCreate() override { Calls.push_back(Tag + ":create"); }
    void OnEnable() override { Calls.push_back(Tag + ":enable"); }
    void OnStart() override { Calls.push_back(Tag + ":start"); }
    void OnUpdate(float) override { Calls.push_back(Tag + ":update"); }
    void OnLateUpdate(float) override { Calls.push_back(Tag + ":late"); }
    void OnDisable() override { Calls.push_back(Tag + ":disable"); }
    void OnDestroy() override { Calls.push_back(Tag + ":destroy"); }
};

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override { Calls.clear(); }
    World TheWorld;
};

TEST_F(SceneTest, LifeCycleRunsInOrderAcrossFrames)
{
    Object& O = TheWorld.Create("A");
    O.Add<Probe>();
    // Add runs create and enable at once on an active object; start waits for the first step.
    EXPECT_EQ(Calls, (std::vector<std::string>{"P:create", "P:enable"}));
    TheWorld.Step(1.0f / 60);
    EXPECT_EQ(Calls, (std::vector<std::string>{"P:create", "P:enable", "P:start", "P:update", "P:late"}));
    Calls.clear();
    // Takes effect at the end of the next step, so the probe still gets its update and late update
    // before it is disabled and destroyed.
    O.Destroy();
    EXPECT_TRUE(Ref<Object>(O)) << "an object works until the end of the frame";
    TheWorld.Step(1.0f / 60);
    EXPECT_EQ(Calls, (std::vector<std::string>{"P:update", "P:late", "P:disable", "P:destroy"}));
    EXPECT_EQ(TheWorld.ObjectCount(), 0u);
}

TEST_F(SceneTest, DisabledComponentIsCreatedWhenItsObjectFirstActivates)
{
    Object& Parent = TheWorld.Create("Parent");
    Parent.SetActive(false);
    Object& Child = TheWorld.Create("Child", &Parent);
    Probe& P = Child.Add<Probe>();
    P.SetEnabled(false);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Parent.FindInChildren<Probe>(true), &P) << "found on an object that has never been active";
    Parent.SetActive(true);
    // Activating the object creates the component although it is disabled; enable, and start after
    // it, wait for the component's own switch.
    EXPECT_EQ(Calls, (std::vector<std::string>{"P:create"}));
    P.SetEnabled(true);
    TheWorld.Step(0.016f);
    EXPECT_EQ(Calls, (std::vector<std::string>{"P:create", "P:enable", "P:start", "P:update", "P:late"}));
}

TEST_F(SceneTest, RefIsFalseAfterDestructionAndNeverFindsALaterTenant)
{
    Ref<Object> Gone;
    {
        Object& O = TheWorld.Create("Doomed");
        Gone = O;
        O.Destroy();
    }
    TheWorld.Step(0.016f);
    EXPECT_FALSE(Gone);
    Object& Next = TheWorld.Create("Next");
    // Asked again because Next may take the place that Doomed left, and the old reference must not
    // come to life with it.
    EXPECT_FALSE(Gone);
    EXPECT_TRUE(Ref<Object>(Next));
}

TEST_F(SceneTest, ReparentingIsImmediateAndKeepsTheWorldPose)
{
    Object& A = TheWorld.Create("A");
    A.LocalPosition = {10, 0, 0};
    A.LocalScale = glm::vec3(2.0f);
    Object& B = TheWorld.Create("B");
    B.LocalPosition = {4, 2, 0};
    B.SetParent(&A);
    EXPECT_EQ(B.Parent(), &A);
    EXPECT_NEAR(B.Position().x, 4.0f, 1e-5f);
    // Local x is the world offset divided by the parent's scale: (4 - 10) / 2 = -3.
    EXPECT_NEAR(B.LocalPosition.x, -3.0f, 1e-5f);
    EXPECT_EQ(TheWorld.Find("A/B"), &B);
}

TEST_F(SceneTest, APositionFollowsEveryParentsPlaceTurnAndUnevenScale)
{
    Object& Root = TheWorld.Create("Root");
    Root.LocalPosition = {3, -1, 2};
    Root.LocalRotation = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 2, 0)));
    // Turns and uneven scales do not commute, so applying scale, turn and place in the wrong order
    // at either parent would give another point.
    Root.LocalScale = {2.0f, 0.5f, 1.5f};
    Object& Arm = TheWorld.Create("Arm", &Root);
    Arm.LocalPosition = {0, 4, -1};
    Arm.LocalRotation = glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 0, 1));
    Arm.LocalScale = {1.0f, 3.0f, 0.25f};
    Object& Hand = TheWorld.Create("Hand", &Arm);
    Hand.LocalPosition = {1, 2, 3};
    // Column 3 of a glm matrix is its translation, so the full product of the matrices is the
    // yardstick for Position.
    const glm::vec3 ByMatrices(Hand.WorldMatrix()[3]);
    for (int Axis = 0; Axis < 3; ++Axis)
        EXPECT_NEAR(Hand.Position()[Axis], ByMatrices[Axis], 1e-4f) << Axis;
    Hand.SetPosition({-2, 5, 7});
    EXPECT_NEAR(glm::distance(Hand.Position(), glm::vec3(-2, 5, 7)), 0.0f, 1e-4f);
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndRoutesNoUpdates)
{
    Object& Parent = TheWorld.Create("Parent");
    Object& Child = TheWorld.Create("Child", &Parent);
    Child.Add<Probe>();
    TheWorld.Step(0.016f);
    Calls.clear();
    Parent.SetActive(false);
    TheWorld.Step(0.016f);
    EXPECT_EQ(Calls, (std::vector<std::string>{"P:disable"}));
    EXPECT_FALSE(Child.IsActiveInHierarchy());
}

class LateOnly : public Component
{
protected:
    void OnLateUpdate(float) override { Calls.emplace_back("L:late"); }
};

class UpdateOnly : public Component
{
protected:
    void OnUpdate(float) override { Calls.emplace_back("U:update"); }
};

TEST_F(SceneTest, UpdatePassesKeepTheirOrderThroughGapsAndTakeOnlyTheStepsAComponentHas)
{
    // A component that leaves the list leaves a gap, one that comes back goes to its end, and a component is
    // called in each pass once at most, before and after the list closes its gaps.
    std::vector<Probe*> Probes;
    for (const char* Tag : {"A", "B", "C", "D", "E", "F", "G", "H"})
    {
        Probe& P = TheWorld.Create(Tag).Add<Probe>();
        P.Tag = Tag;
        Probes.push_back(&P);
    }
    TheWorld.Create("Late").Add<LateOnly>();
    TheWorld.Create("Update").Add<UpdateOnly>();
    TheWorld.Step(0.016f);
    const auto Frame = [&]
    {
        Calls.clear();
        TheWorld.Step(0.016f);
        return Calls;
    };
    // The calls of a frame: the update pass's, then the late pass's.
    const auto Passes = [](std::vector<std::string> InUpdated, const std::vector<std::string>& InLate)
    {
        for (std::string& Tag : InUpdated)
            Tag += ":update";
        for (const std::string& Tag : InLate)
            InUpdated.push_back(Tag + ":late");
        return InUpdated;
    };
    EXPECT_EQ(Frame(),
              Passes({"A", "B", "C", "D", "E", "F", "G", "H", "U"}, {"A", "B", "C", "D", "E", "F", "G", "H", "L"}));

    // One gap, fewer than a quarter of the list: it stays open.
    Probes[2]->SetEnabled(false);
    // Off and on between two frames costs C its place: it moves behind U and L. It is not started
    // a second time, as the expected calls hold no C:start.
    Probes[2]->SetEnabled(true);
    EXPECT_EQ(Frame(),
              Passes({"A", "B", "D", "E", "F", "G", "H", "U", "C"}, {"A", "B", "D", "E", "F", "G", "H", "L", "C"}));

    // Enough gaps to close the list up; the slots it gives its components then hold for the next to leave.
    for (const int Gone : {1, 3, 4})
        Probes[static_cast<std::size_t>(Gone)]->SetEnabled(false);
    // With the slot C left earlier, B, D and E make four gaps in ten slots, more than a quarter.
    // The update list shrinks to A, F, G, H, U and C.
    Frame();
    // G leaves by the slot it was given when the list closed; a stale one would take out another
    // component or none.
    Probes[6]->SetEnabled(false);
    Probes[6]->SetEnabled(true);
    EXPECT_EQ(Frame(), Passes({"A", "F", "H", "U", "C", "G"}, {"A", "F", "H", "L", "C", "G"}));
}

TEST_F(SceneTest, SceneLoadKeepsOnlyKeptObjects)
{
    // The builder makes one object named after the scene, so finding Game later shows that it ran
    // with the name given to LoadScene.
    TheWorld.SetSceneBuilder(
        [](World& W, const std::string& InName)
        {
            W.Create(InName);
            return true;
        });
    Object& Kept = TheWorld.Create("Kept");
    Kept.KeepAcrossScenes();
    TheWorld.Create("Dropped");
    TheWorld.LoadScene("Game");
    TheWorld.Step(0.016f);
    EXPECT_NE(TheWorld.Find("Kept"), nullptr);
    EXPECT_EQ(TheWorld.Find("Dropped"), nullptr);
    EXPECT_NE(TheWorld.Find("Game"), nullptr);
    EXPECT_EQ(TheWorld.SceneName(), "Game");
}

/// Leaves its parent when it is created or disabled, as a manager kept across scenes does.
class Leaver : public Component
{
protected:
    void OnCreate() override { Owner().KeepAcrossScenes(); }
    void OnDisable() override { Owner().SetParent(nullptr); }
};

TEST_F(SceneTest, AChildLeavingItsParentInACallbackMakesItsSiblingsMissNothing)
{
    // The first child removes itself while the parent's children are being walked. With a plain
    // index, Leaving would go from place 0, Next would move up into it, and the walk would go on
    // at place 1 and miss Next.
    Object& Parent = TheWorld.Create("Parent");
    Parent.SetActive(false);
    TheWorld.Create("Leaving", &Parent).Add<Leaver>();
    Object& Next = TheWorld.Create("Next", &Parent);
    // The parent is inactive, so create has not run yet and will be recorded under the new tag.
    Next.Add<Probe>().Tag = "Next";
    Parent.SetActive(true);
    EXPECT_TRUE(Next.IsActiveInHierarchy());
    EXPECT_EQ(Calls, (std::vector<std::string>{"Next:create", "Next:enable"}));

    TheWorld.Create("Leaving", &Next).Add<Leaver>();
    Object& Last = TheWorld.Create("Last", &Next);
    Last.Add<Probe>().Tag = "Last";
    Calls.clear();
    Parent.SetActive(false);
    EXPECT_FALSE(Last.IsActiveInHierarchy());
    // An object's own components are disabled before those of its children.
    EXPECT_EQ(Calls, (std::vector<std::string>{"Next:disable", "Last:disable"}));
}

TEST(WorldTest, EndingAWorldLeavesNothingBehind)
{
    const std::size_t Before = Detail::LiveEntityCount();
    {
        World W;
        Object& O = W.Create("A");
        O.Add<Probe>();
        W.Create("B", &O).Add<Probe>();
        W.Step(0.016f);
    }
    EXPECT_EQ(Detail::LiveEntityCount(), Before);
    EXPECT_EQ(World::Current(), nullptr);
}

TEST(WorldTest, FrameTimeIsCappedAtATenthOfASecond)
{
    World W;
    // Five seconds count as 0.1 for both the delta and the clock, so a long stall makes the clock
    // fall behind real time instead of causing one huge step.
    W.Step(5.0f);
    EXPECT_FLOAT_EQ(W.Time().Delta, 0.1f);
    EXPECT_NEAR(W.Time().Now, 0.1, 1e-6);
}

} // namespace

namespace
{
using namespace Engine;

std::vector<std::string> Order;

class PhaseRecorder : public System
{
public:
    void Run(EPhase InPhase, float) override
    {
        // Indexed by the phase's number, so the names have to stand in the order of EPhase; a
        // phase inserted there needs its name at the same place here.
        static const char* Names[] = {"input", "physics", "animation", "camera", "draw"};
        Order.push_back(Names[static_cast<int>(InPhase)]);
    }
};

class FrameProbe : public Component
{
public:
    Task<> Waiting()
    {
        co_await NextFrame();
        Order.push_back("task");
    }

protected:
    void OnStart() override { Order.push_back("start"); }
    void OnUpdate(float) override { Order.push_back("update"); }
    void OnLateUpdate(float) override { Order.push_back("late"); }
};

TEST(WorldTest, AFrameRunsItsPhasesInOrder)
{
    World W;
    W.AddSystem(std::make_shared<PhaseRecorder>(),
                {EPhase::Input, EPhase::Physics, EPhase::Animation, EPhase::Camera, EPhase::Draw});
    FrameProbe& P = W.Create("P").Add<FrameProbe>();
    (void)P.Waiting();
    // The task's handle has been dropped, yet the task is still expected to go on. Clearing here
    // leaves only what the step itself records.
    Order.clear();
    W.Step(1.0f / 60);
    // A new component starts before physics. The waiting task goes on after the updates and before
    // animation, and the late update falls between animation and the camera.
    EXPECT_EQ(Order, (std::vector<std::string>{"input", "start", "physics", "update", "task", "animation", "late",
                                               "camera", "draw"}));
}

} // namespace
