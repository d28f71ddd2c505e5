/*
 * Wraps a unit's path follower, grid obstacle and collider behind a few movement commands.
 * OnCreate finds the three components, and the other methods check for a missing one before using
 * it. A brain sets the destination and switches movement on or off; EndPlay comes last.
 */
#include "game/fight/AIAgent.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/paths/GridObstacle.h"
#include "engine/paths/PathFollower.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Object.h"

#include <glm/geometric.hpp>

namespace Kelvarn
{

void AIAgent::Describe(Engine::Fields<AIAgent>& /*InFields*/)
{
}

void AIAgent::OnCreate()
{
    Path = Owner().Find<Engine::PathFollower>();
    if (!Path)
        Engine::Log::Error("Agent without path!", &Owner());
    AsObstacle = Owner().Find<Engine::GridObstacle>();
    if (!AsObstacle)
        Engine::Log::Error("Agent without dynamic grid obstacle component!", &Owner());
    MyCollider = Owner().Find<Engine::CircleCollider2D>();
    if (!MyCollider)
        Engine::Log::Error("Agent without Circle Collider component!", &Owner());
}

// Skips the write when the new point is practically the current one. The limit is a squared
// distance of about 1e-10, so a shift of 0.001 (squared 1e-6) still counts as a move. A follower
// without a destination takes the point unchecked.
void AIAgent::SetMoveDestination(glm::vec3 NewPos)
{
    Engine::PathFollower* Follower = Path.Get();
    if (!Follower)
        return;
    const std::optional<glm::vec3> Current = Follower->Destination();
    if (Current)
    {
        const glm::vec3 Moved = NewPos - *Current;
        if (glm::dot(Moved, Moved) < SameDestinationSqr)
            return;
    }
    Follower->SetDestination(NewPos);
}

void AIAgent::ToggleMovement(bool bCanMove)
{
    Engine::PathFollower* Follower = Path.Get();
    if (!Follower)
        return;
    Follower->SetCanMove(bCanMove);
    // Replaces the old target, so the next SetMoveDestination compares with the standing place and
    // a real target passes its test.
    if (!bCanMove)
        Follower->SetDestination(Owner().Position());
}

void AIAgent::EndPlay()
{
    ToggleMovement(false);
    Engine::CircleCollider2D* Collider = MyCollider.Get();
    if (!Collider)
        return;
    // The collider goes off before the graph is computed again, so the recomputation finds the
    // cells without this unit. Done the other way round, they would stay blocked. An agent without
    // a collider has stopped moving by now but leaves the graph as it is.
    Collider->SetEnabled(false);
    if (Engine::GridObstacle* Obstacle = AsObstacle.Get())
        Obstacle->UpdateGraph();
}

void AIAgent::UpdateMoveSpeed(float NewSpeed)
{
    if (Engine::PathFollower* Follower = Path.Get())
        Follower->MaxSpeed = NewSpeed;
}

void AIAgent::UpdateGraphAround()
{
    if (Engine::GridObstacle* Obstacle = AsObstacle.Get())
        Obstacle->UpdateGraph();
}

} // namespace Kelvarn
