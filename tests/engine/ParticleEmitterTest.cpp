/*
 * Steps small worlds with one particle emitter each and checks how many particles live, where they
 * are born and how they are drawn. Puff sets up such a world, and activating its object plays the
 * effect at once. Random numbers come from the effects generator, so a test that needs repeatable
 * particles must seed it before it makes a Puff.
 */
#include "engine/visual/ParticleEmitter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/visual/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60;

struct Puff
{
    World TheWorld;
    ParticleEmitter* Emitter = nullptr;

    explicit Puff(EParticleLook InLook = EParticleLook::Sprite)
    {
        TheWorld.Create("Camera").Add<Camera>();
        Object& At = TheWorld.Create("Puff");
        // Kept inactive until the fields are set, because activation releases the burst with
        // whatever values stand then.
        At.SetActive(false);
        At.LocalPosition = {1.0f, 2.0f, 0.0f};
        Emitter = &At.Add<ParticleEmitter>();
        Emitter->Burst = 12;
        Emitter->Rate = 20.0f;
        Emitter->Duration = 0.5f;
        Emitter->Spread = 60.0f;
        Emitter->Radius = 0.2f;
        Emitter->Drift = {0.0f, 0.0f, -1.0f};
        Emitter->Drag = 0.5f;
        Emitter->Lifetime = {0.4f, 0.9f};
        Emitter->Look = InLook;
        At.SetActive(true);
    }

    std::vector<glm::vec3> Positions() const
    {
        std::vector<glm::vec3> Found;
        for (int I = 0; I < Emitter->ParticleCount(); ++I)
            Found.push_back(Emitter->Particles()[I].Position);
        return Found;
    }

    void Run(int InFrames)
    {
        for (int I = 0; I < InFrames; ++I)
            TheWorld.Step(Frame);
    }
};

std::vector<glm::vec3> PuffWithSeed(std::uint64_t InSeed, int InFrames)
{
    // Seeded before Puff is made, since the burst already draws numbers in its constructor.
    Random::Effects().Seed(InSeed);
    Puff Effect;
    Effect.Run(InFrames);
    return Effect.Positions();
}

TEST(ParticleEmitterTest, TheSameSeedGivesTheSameParticlesAndTheGameGeneratorIsUntouched)
{
    Random::Game().Seed(99);
    // A copy taken before any effect runs. Its next bits match the live generator's only if
    // nothing has drawn from that one meanwhile.
    const Random GameBefore = Random::Game();

    const std::vector<glm::vec3> First = PuffWithSeed(7, 20);
    const std::vector<glm::vec3> Again = PuffWithSeed(7, 20);
    const std::vector<glm::vec3> Other = PuffWithSeed(8, 20);
    ASSERT_FALSE(First.empty());
    EXPECT_EQ(First, Again);
    EXPECT_NE(First, Other);

    Random Expected = GameBefore;
    EXPECT_EQ(Random::Game().NextBits(), Expected.NextBits()) << "effects drew from the game's generator";
}

TEST(ParticleEmitterTest, BurstThenRateForTheDurationThenEveryParticleDies)
{
    Puff Effect;
    EXPECT_EQ(Effect.Emitter->ParticleCount(), 12) << "the burst comes as it starts";
    // With five seconds to live, no new particle dies in the second that follows, so the count
    // shows births alone. The first burst lives 0.9 seconds at most and is gone by then.
    Effect.Emitter->Lifetime = {5.0f, 5.0f};
    Effect.Emitter->Play();
    for (int I = 0; I < 10; ++I)
        Effect.TheWorld.Step(0.1f);
    EXPECT_EQ(Effect.Emitter->ParticleCount(), 12 + 10) << "20 a second for half a second";
    EXPECT_FALSE(Effect.Emitter->IsEmitting());
    EXPECT_TRUE(Effect.Emitter->IsAlive());
    // Six more seconds make seven. The last particle is born at about 0.5 and dies at 5.5.
    for (int I = 0; I < 60; ++I)
        Effect.TheWorld.Step(0.1f);
    EXPECT_EQ(Effect.Emitter->ParticleCount(), 0);
    EXPECT_FALSE(Effect.Emitter->IsAlive());

    Effect.Emitter->Owner().SetActive(false);
    Effect.Emitter->Owner().SetActive(true);
    EXPECT_EQ(Effect.Emitter->ParticleCount(), 12) << "a pooled effect plays again when handed out";
}

TEST(ParticleEmitterTest, AnEmitterScaledToNothingMakesNoParticlesAndCatchesNoneUpWhenShown)
{
    Puff Effect;
    Object& Holder = Effect.TheWorld.Create("Holder");
    Holder.LocalScale = glm::vec3(0.0f);
    // The emitter takes on the holder's scale of zero, as false keeps its local placement and not
    // its world one.
    Effect.Emitter->Owner().SetParent(&Holder, false);
    // Looping keeps it emitting past its half second, so a count of zero comes from the scale and
    // not from an effect that has ended.
    Effect.Emitter->bLooping = true;
    Effect.Emitter->Lifetime = {5.0f, 5.0f};
    Effect.Emitter->Play();
    Effect.Run(60);
    EXPECT_EQ(Effect.Emitter->ParticleCount(), 0) << "neither the burst nor the rate makes a particle while hidden";
    EXPECT_TRUE(Effect.Emitter->IsEmitting());

    Holder.LocalScale = glm::vec3(1.0f);
    for (int I = 0; I < 5; ++I)
        Effect.TheWorld.Step(0.1f);
    // Half a second at 20 a second gives 10. Catching up the hidden second would add 20 more, and
    // a late burst 12.
    EXPECT_EQ(Effect.Emitter->ParticleCount(), 10) << "20 a second from the moment it shows, and no backlog";
}

TEST(ParticleEmitterTest, ParticlesAreBornAroundTheEmitterAndDrawnAsSpritesOrShapes)
{
    {
        Puff Sprites;
        // Read before any step, so drift and spread have moved nothing yet and each particle lies
        // within Radius of the emitter.
        for (const glm::vec3& P : Sprites.Positions())
            EXPECT_LE(glm::distance(P, glm::vec3(1.0f, 2.0f, 0.0f)), 0.2f + 1e-5f);
        Sprites.Run(1);
        const DrawList& List = DrawListBuilder::Of(Sprites.TheWorld).List();
        EXPECT_EQ(List.Sprites.size(), static_cast<std::size_t>(Sprites.Emitter->ParticleCount()));
        EXPECT_NE(List.Sprites.front().Texture, 0u) << "the soft dot";
    }
    Puff Pieces(EParticleLook::Shape);
    Pieces.Run(1);
    const DrawList& List = DrawListBuilder::Of(Pieces.TheWorld).List();
    // A look fills one list only, so a shape particle must not appear as a sprite as well.
    EXPECT_TRUE(List.Sprites.empty());
    EXPECT_EQ(List.Shapes.size(), static_cast<std::size_t>(Pieces.Emitter->ParticleCount()));
    EXPECT_EQ(List.Shapes.front().Shape, EShape::Sphere);
}

} // namespace
