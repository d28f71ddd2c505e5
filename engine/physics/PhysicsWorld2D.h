#pragma once
// The 2D physics of a world: a service and a system of its physics phase, made on first use.
// - A frame's time is covered in equal steps of at most StepSeconds, so the same frames give the same motion.
// - Before each step the hooks run with the step's length (where path followers set their velocities), and
//   bodies, shapes and their placement are brought up to date with their components and objects.
// - After each step the bodies' positions go back to their objects, then the triggers' entries are told.
// Box2D stays inside this folder; bodies and shapes are known to their components by slot.

#include "engine/core/Roster.h"
#include "engine/scene/World.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace Engine
{
class CircleCollider2D;
class RigidBody2D;

class PhysicsWorld2D final : public System
{
public:
    static constexpr float StepSeconds = 1.0f / 60.0f;

    static PhysicsWorld2D& Of(World& InWorld);

    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    void Run(EPhase InPhase, float InDelta) override;
    /// Steps by InSeconds in one go (what a frame does in each of its steps).
    void StepOnce(float InSeconds);

    using StepHook = std::function<void(float)>;
    void AddStepHook(StepHook InHook) { Hooks.push_back(std::move(InHook)); }

    /// From now on the two colliders pass through each other and never trigger each other; a pair that already
    /// touches parts at the next step. The pair is forgotten once either collider is gone.
    void IgnoreCollision(CircleCollider2D& InA, CircleCollider2D& InB);

    /// Every solid (not trigger) collider on a body that does not move, whose circle meets the given one.
    void OverlapFixed(glm::vec2 InCenter, float InRadius, const std::function<void(CircleCollider2D&)>& InVisit);

    void Enlist(RigidBody2D& InBody);
    void Delist(RigidBody2D& InBody);
    void Enlist(CircleCollider2D& InShape);
    void Delist(CircleCollider2D& InShape);

    std::size_t LiveBodyCount() const;

private:
    struct Impl;

    void Synchronise();
    void WriteBack();
    void TellTriggers();

    std::unique_ptr<Impl> State;
    Roster<RigidBody2D> Bodies;
    Roster<CircleCollider2D> Shapes;
    std::vector<StepHook> Hooks;
};

} // namespace Engine
