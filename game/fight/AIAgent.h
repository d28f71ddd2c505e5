#pragma once
// The walking part of a fight unit: its path follower, the grid obstacle that keeps its cells blocked for the
// other walkers' paths, and its circle collider, all found on its own object when it is created (each missing
// one is logged).
// - A destination is written only when it moved; stopping pins the destination to where the unit stands, so
//   a later resume starts from standing.
// - EndPlay stops it for good: no movement, the collider off and the path graph computed again without it.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine
{
template <class T>
class Fields;
class PathFollower;
class GridObstacle;
class CircleCollider2D;
} // namespace Engine

namespace Kelvarn
{

class AIAgent : public Engine::Component
{
public:
    /// Two destinations closer than this (squared) are the same.
    static constexpr float SameDestinationSqr = 9.99999944e-11f;

    Engine::Ref<Engine::PathFollower> Path;
    Engine::Ref<Engine::GridObstacle> AsObstacle;
    Engine::Ref<Engine::CircleCollider2D> MyCollider;

    static void Describe(Engine::Fields<AIAgent>& InFields);

    void SetMoveDestination(glm::vec3 NewPos);
    void ToggleMovement(bool bCanMove);
    void EndPlay();
    void UpdateMoveSpeed(float NewSpeed);
    /// The path graph around the unit, computed again now.
    void UpdateGraphAround();

protected:
    void OnCreate() override;
};

} // namespace Kelvarn
