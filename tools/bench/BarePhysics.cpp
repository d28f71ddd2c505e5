// BarePhysics/N: one step of the 2D physics with N circles crowding to a point, and nothing else in the world:
// the floor under what a fight of N units can cost.

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace
{
/// As fast as a fighter walks, in world units per second.
constexpr float CrowdSpeed = 3.0f;
/// About a fighter's size.
constexpr float CircleRadius = 0.35f;
/// Seconds the crowd has, beyond its walk, to pack round the point before it is measured, as an army packs
/// round its target.
constexpr float SettleSeconds = 1.0f;

void BarePhysics(benchmark::State& InState)
{
    const int Count = static_cast<int>(InState.range(0));
    Engine::World World;
    Engine::PhysicsWorld2D& Physics = Engine::PhysicsWorld2D::Of(World);
    std::vector<Engine::RigidBody2D*> Bodies;
    // A ring of circles a few metres out, as two armies' worth of fighters stand before they meet.
    const float Ring = 2.0f + std::sqrt(static_cast<float>(Count)) * CircleRadius * 2.0f;
    for (int I = 0; I < Count; ++I)
    {
        const float Angle = 6.2831853f * static_cast<float>(I) / static_cast<float>(Count);
        Engine::Object& Circle = World.Create("Circle");
        Circle.SetPosition({Ring * std::cos(Angle), Ring * std::sin(Angle), 0.0f});
        Engine::RigidBody2D& Body = Circle.Add<Engine::RigidBody2D>();
        Body.LinearDamping = 0.5f;
        Circle.Add<Engine::CircleCollider2D>().Radius = CircleRadius;
        Bodies.push_back(&Body);
    }
    Physics.AddStepHook(
        [&Bodies](float)
        {
            for (Engine::RigidBody2D* Body : Bodies)
            {
                const glm::vec2 At(Body->Owner().Position());
                const float Away = glm::length(At);
                Body->SetVelocity(Away > 1e-3f ? -At / Away * CrowdSpeed : glm::vec2(0.0f));
            }
        });
    // The first frame starts the components and enlists their bodies.
    World.Step(Engine::PhysicsWorld2D::StepSeconds);
    const int SettleSteps = static_cast<int>((Ring / CrowdSpeed + SettleSeconds) / Engine::PhysicsWorld2D::StepSeconds);
    for (int I = 0; I < SettleSteps; ++I)
        Physics.StepOnce(Engine::PhysicsWorld2D::StepSeconds);
    for (auto _ : InState)
        Physics.StepOnce(Engine::PhysicsWorld2D::StepSeconds);
    InState.counters["bodies"] = static_cast<double>(Physics.LiveBodyCount());
}
} // namespace

BENCHMARK(BarePhysics)->Arg(50)->Arg(150)->Arg(600)->Unit(benchmark::kMicrosecond);
