// Counts what a frame of drawing allocates: shapes, shadows, particles, a sprite and a trail.

#include "AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/visual/BlobShadow.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/ParticleEmitter.h"
#include "engine/visual/Shape.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/Trail.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using AllocationCounter::Allocations;
using AllocationCounter::bCounting;

constexpr float Frame = 1.0f / 60;

// Steps a fixed scene for 120 frames and counts allocations in the second half, when buffers have
// had time to grow to their working size.
TEST(DrawListAllocationTest, ASteadySceneDrawsWithoutAllocating)
{
    World TheWorld;
    Object& Eye = TheWorld.Create("Camera");
    Eye.Tags.emplace_back(Camera::MainTag);
    Eye.LocalPosition = {0.0f, 20.0f, -12.0f};
    Eye.Add<Camera>().LookAt(glm::vec3(0.0f));
    // Held by reference, so the expectations below read the list as the last frame left it.
    const DrawList& List = DrawListBuilder::Of(TheWorld).List();

    for (int I = 0; I < 300; ++I)
    {
        Object& Toy = TheWorld.Create("Toy");
        // Lays the 300 toys out in rows of 20: toy 45 stands at x 5, y 2.
        Toy.LocalPosition = {static_cast<float>(I % 20), static_cast<float>(I / 20), 0.0f};
        Toy.Add<BlobShadow>();
        for (int P = 0; P < 8; ++P)
            TheWorld.Create("Piece", &Toy).Add<Shape>().Kind = static_cast<EShape>(P % 5);
    }
    ParticleEmitter& Puff = TheWorld.Create("Puff").Add<ParticleEmitter>();
    Puff.bLooping = true;
    Puff.Rate = 30.0f;
    TheWorld.Create("Marker").Add<Sprite>();
    Object& Dart = TheWorld.Create("Dart");
    Dart.Add<Trail>();

    Allocations = 0;
    for (int I = 0; I < 120; ++I)
    {
        // Moves the dart from 0 to 5.8 and back to the start every 30 frames, so the trail keeps
        // changing while allocations are counted.
        Dart.LocalPosition.x = static_cast<float>(I % 30) * 0.2f;
        bCounting = I >= 60;
        TheWorld.Step(Frame);
    }
    // Switched off before the expectations, so that the test framework's own allocations do not
    // count.
    bCounting = false;
    EXPECT_EQ(Allocations, 0u);
    // 300 toys with 8 pieces make 2400, and one blob shadow for each toy brings it to 2700.
    EXPECT_GE(List.Shapes.size(), 2700u);
    EXPECT_GT(List.Sprites.size(), 1u);
    EXPECT_EQ(List.Meshes.size(), 1u);
}

} // namespace
