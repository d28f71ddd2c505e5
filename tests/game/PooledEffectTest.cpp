// The pooled effects of the fight and the board: each one is a pool's template with a lifetime that outlasts
// every particle it makes, plays as soon as the pool hands it out, and goes back to its pool by itself.

#include "GameTestWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Object.h"
#include "engine/visual/ParticleEmitter.h"
#include "framework/pool/PoolObject.h"
#include "framework/pool/TheObjectPool.h"
#include "game/flow/Constants.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace
{
using namespace Kelvarn;
using KelvarnTest::GameTestWorld;

// Both tests walk this list, so an effect added here gets its template and its pooled life checked
// together.
constexpr std::array<std::string_view, 5> Effects = {Constants::VFX::UnitAppear, Constants::VFX::Hit,
                                                     Constants::VFX::PlushyPoof, Constants::VFX::PlasticPartsBlow,
                                                     Constants::VFX::FightHelp};

// The tag doubles as the prefab's file name, so renaming either one alone breaks the loading.
std::string AddressOf(std::string_view InTag)
{
    return fmt::format("Assets/_Kelvarn/Prefabs/VFX/{}.prefab", InTag);
}

using PooledEffectTest = GameTestWorld;

TEST_F(PooledEffectTest, EveryEffectEndsItsLifeAfterItsLastParticle)
{
    for (const std::string_view Tag : Effects)
    {
        SCOPED_TRACE(Tag);
        const auto Loaded = Engine::Catalogue::Current()->LoadTemplate(AddressOf(Tag));
        ASSERT_TRUE(Loaded);
        // Pools are looked up by tag in PlayVFX and PoolDict, so a template with another name
        // could not be found under its tag.
        EXPECT_EQ(Loaded->Name(), Tag) << "the pool is named after its template";
        Engine::Object* Copy = Engine::Catalogue::Current()->InstantiateNow(*Loaded, nullptr);
        ASSERT_TRUE(Copy);
        const Tamblo::PoolObject* Pooled = Copy->Find<Tamblo::PoolObject>();
        ASSERT_TRUE(Pooled);
        std::vector<Engine::ParticleEmitter*> Emitters;
        Copy->FindAllInChildren(Emitters, true);
        ASSERT_FALSE(Emitters.empty());
        for (const Engine::ParticleEmitter* Emitter : Emitters)
        {
            // A looping emitter has no last particle, so no lifetime could outlast it.
            EXPECT_FALSE(Emitter->bLooping) << Emitter->Owner().Name();
            // The last particle may be born at the very end of the emission and live the longest
            // time allowed. With a duration of 0.5 s and a longest life of 0.8 s, the pooled
            // lifetime must exceed 1.3 s, or particles would vanish in mid-air.
            EXPECT_LT(Emitter->Duration + Emitter->Lifetime.y, Pooled->Lifetime) << Emitter->Owner().Name();
        }
        // A pooled effect is seen for a moment: it must not linger over the fight.
        EXPECT_LE(Pooled->Lifetime, 2.0f);
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(PooledEffectTest, APooledEffectPlaysWhenHandedOutAndGoesBackByItself)
{
    Engine::Object& Eye = W->Create("MainCamera");
    Eye.Tags.emplace_back(Engine::Camera::MainTag);
    Eye.LocalPosition = {0.0f, 20.0f, -20.0f};
    Eye.Add<Engine::Camera>().LookAt(glm::vec3(0.0f));
    // PlayVFX is static and takes no pool, so the pools must already exist in the world, and get a
    // frame to start, before the first effect is asked for.
    Tamblo::TheObjectPool& Pools = W->Create("Pools").Add<Tamblo::TheObjectPool>();
    Frames(1);
    for (const std::string_view Tag : Effects)
    {
        SCOPED_TRACE(Tag);
        const std::string Address = AddressOf(Tag);
        Pools.RuntimeAdd(Engine::TemplateRef(Address, Engine::Catalogue::Current()->LoadTemplate(Address)), 1,
                         Tamblo::Pool::ResizePolicy::GROW);
        Engine::Object* Copy = Tamblo::TheObjectPool::PlayVFX(std::string(Tag), glm::vec3(1.0f, -2.0f, 0.0f),
                                                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_TRUE(Copy);
        // Particles are made as time passes, so one frame must run before any can be counted.
        Frames(1);
        std::vector<Engine::ParticleEmitter*> Emitters;
        Copy->FindAllInChildren(Emitters);
        int Live = 0;
        for (const Engine::ParticleEmitter* Emitter : Emitters)
            Live += Emitter->ParticleCount();
        EXPECT_GT(Live, 0);
        // Watches the copy through a reference while frames run. Going back to the pool
        // deactivates the object and does not destroy it, so it can still be read afterwards.
        const Engine::Ref<Engine::Object> Held(Copy);
        EXPECT_TRUE(Held->IsActiveSelf());
        // At 60 frames a second, 150 frames are 2.5 s, which leaves a margin over the longest
        // lifetime of 2 s that the other test allows.
        ASSERT_TRUE(FramesUntil([&] { return !Held->IsActiveSelf(); }, 150));
        // Being inactive is not enough: the pool itself must count an object as ready to be handed
        // out again.
        EXPECT_TRUE(Pools.PoolDict.at(std::string(Tag)).HasAvailableObjects());
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

} // namespace
