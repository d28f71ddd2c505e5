/*
 * Drives circle colliders and bodies through a stepped world and checks where their objects end
 * up. The fixture makes circles with or without a body, and the tests then move, scale, anchor or
 * destroy them and run frames of a sixtieth of a second. Two tests listen instead of looking: one
 * through a trigger handler that logs entries, one through a hook that logs the length of every
 * physics step.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Engine;

/// Notes every collider that enters the trigger on its object, with the position the other had then.
class EntryLog : public Component, public ITriggerHandler2D
{
public:
    std::vector<std::string> Entered;
    std::vector<glm::vec3> EnteredAt;

    void OnTriggerEnter2D(CircleCollider2D& InOther) override
    {
        Entered.push_back(InOther.Owner().Name());
        // Keeps the position by value, since the object moves on after the call.
        EnteredAt.push_back(InOther.Owner().Position());
    }
};

class PhysicsTest : public ::testing::Test
{
protected:
    // Without a body the circle is a collider alone, which the trigger and clean-up tests need.
    Object& Circle(const std::string& InName, glm::vec3 InAt, bool bInBody = true, float InRadius = 0.5f)
    {
        Object& Made = TheWorld.Create(InName);
        Made.SetPosition(InAt);
        if (bInBody)
            Made.Add<RigidBody2D>();
        Made.Add<CircleCollider2D>().Radius = InRadius;
        return Made;
    }

    void Frames(int InCount)
    {
        for (int I = 0; I < InCount; ++I)
            TheWorld.Step(1.0f / 60.0f);
    }

    World TheWorld;
};

TEST_F(PhysicsTest, OverlappingCirclesPartAndTheirObjectsKeepTheirHeight)
{
    // The centres start 0.4 apart while the radii add up to 1, so both must give way. The heights
    // differ to show that the flat simulation leaves z alone.
    Object& A = Circle("A", {0.0f, 0.0f, -0.3f});
    Object& B = Circle("B", {0.4f, 0.0f, 0.0f});
    Frames(30);
    EXPECT_GE(glm::distance(glm::vec2(A.Position()), glm::vec2(B.Position())), 0.99f);
    EXPECT_FLOAT_EQ(A.Position().z, -0.3f);
    EXPECT_LT(A.Position().x, 0.0f);
    EXPECT_GT(B.Position().x, 0.4f);
}

TEST_F(PhysicsTest, AScaledObjectHasALargerCircle)
{
    Object& A = Circle("A", {0.0f, 0.0f, 0.0f});
    Object& B = Circle("B", {1.5f, 0.0f, 0.0f});
    Frames(5);
    EXPECT_FLOAT_EQ(B.Position().x, 1.5f) << "apart, nothing touches";
    // Scaling by 3 makes the radius 1.5, so the pair now needs 1.5 + 0.5 = 2 between centres and
    // has only 1.5.
    A.LocalScale = glm::vec3(3.0f);
    Frames(30);
    EXPECT_GE(glm::distance(glm::vec2(A.Position()), glm::vec2(B.Position())), 1.99f);
}

TEST_F(PhysicsTest, AMoveOfTheObjectTakesTheBodyAlong)
{
    Object& A = Circle("A", {0.0f, 0.0f, 0.0f});
    Frames(2);
    A.SetPosition({5.0f, -2.0f, 0.0f});
    Frames(2);
    EXPECT_NEAR(A.Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(A.Position().y, -2.0f, 1e-4f);
}

TEST_F(PhysicsTest, AnAnchoredBodyIsNotShovedAndAnUnsimulatedOneTouchesNothing)
{
    Object& Wall = Circle("Standing", {0.0f, 0.0f, 0.0f});
    Wall.Find<RigidBody2D>()->SetAnchored(true);
    Object& Pusher = Circle("Pusher", {-1.2f, 0.0f, 0.0f});
    Object& Ghost = Circle("Ghost", {0.0f, 0.3f, 0.0f});
    Ghost.Find<RigidBody2D>()->SetSimulated(false);
    for (int I = 0; I < 120; ++I)
    {
        // Set again every frame, because the contact would otherwise use up the speed and end the
        // pushing.
        Pusher.Find<RigidBody2D>()->SetVelocity({2.0f, 0.1f});
        Frames(1);
    }
    EXPECT_NEAR(Wall.Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Wall.Position().y, 0.0f, 1e-4f);
    EXPECT_GE(glm::distance(glm::vec2(Wall.Position()), glm::vec2(Pusher.Position())), 0.98f);
    EXPECT_FLOAT_EQ(Ghost.Position().y, 0.3f);
}

TEST_F(PhysicsTest, ATriggerHearsWhatAlreadyOverlapsItAndEachEntryOnce)
{
    Object& Walker = Circle("Walker", {0.2f, 0.0f, 0.0f});
    Circle("OtherTrigger", {0.0f, 0.2f, 0.0f}, false).Find<CircleCollider2D>()->bIsTrigger = true;
    Frames(1);
    // Made after the walker already stands inside it, so the entry cannot come from a movement.
    // The other trigger overlaps too and must not be reported.
    Object& Zone = Circle("Zone", {0.0f, 0.0f, 0.0f}, false, 1.0f);
    Zone.Find<CircleCollider2D>()->bIsTrigger = true;
    EntryLog& Log = Zone.Add<EntryLog>();
    EXPECT_TRUE(Log.Entered.empty()) << "nothing before a step";
    Frames(1);
    ASSERT_EQ(Log.Entered, std::vector<std::string>{"Walker"});
    Frames(10);
    EXPECT_EQ(Log.Entered.size(), 1u) << "staying inside is not a new entry";

    // Out and in again: a second entry, heard with the position the step gave it.
    Walker.SetPosition({5.0f, 0.0f, 0.0f});
    // Two frames outside let the trigger forget the walker before it returns.
    Frames(2);
    for (int I = 0; I < 60 && Log.Entered.size() < 2; ++I)
    {
        // At 6 units a second it covers 0.1 per frame, so the way from 5 to the touching distance
        // of 1.0 + 0.5 takes about 35 of the 60 frames allowed.
        Walker.Find<RigidBody2D>()->SetVelocity({-6.0f, 0.0f});
        Frames(1);
    }
    ASSERT_EQ(Log.Entered.size(), 2u);
    EXPECT_LT(Log.EnteredAt[1].x, 1.5f + 1e-3f);
}

TEST_F(PhysicsTest, AFrameIsCoveredInEqualStepsOfAtMostASixtieth)
{
    std::vector<float> Steps;
    PhysicsWorld2D::Of(TheWorld).AddStepHook([&](float InSeconds) { Steps.push_back(InSeconds); });
    // 0.05 seconds are three sixtieths, so three steps; a frame of exactly one sixtieth must not
    // be split by rounding.
    TheWorld.Step(0.05f);
    ASSERT_EQ(Steps.size(), 3u);
    for (float S : Steps)
        EXPECT_NEAR(S, 0.05f / 3.0f, 1e-6f);
    Steps.clear();
    TheWorld.Step(1.0f / 60.0f);
    EXPECT_EQ(Steps.size(), 1u);
}

TEST_F(PhysicsTest, DestroyedBodiesAndShapesLeaveNothingBehind)
{
    Object& A = Circle("A", {0.0f, 0.0f, 0.0f});
    Object& Alone = Circle("Alone", {3.0f, 0.0f, 0.0f}, false);
    Frames(1);
    // The lone collider counts as well: it has no RigidBody2D, yet there are two live bodies.
    EXPECT_EQ(PhysicsWorld2D::Of(TheWorld).LiveBodyCount(), 2u);
    A.Destroy();
    Alone.Destroy();
    Frames(2);
    EXPECT_EQ(PhysicsWorld2D::Of(TheWorld).LiveBodyCount(), 0u);
}

} // namespace
