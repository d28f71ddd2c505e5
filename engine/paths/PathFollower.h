#pragma once
// Walks its object to a destination over the world's path grid, at most MaxSpeed, through the RigidBody2D on
// its object when it has one (else by moving the object).
// - It tries the straight line first; when that is blocked, or a straight walk stops getting anywhere (pressing
//   into a crowd), it searches the grid with a bounded search and settles for the nearest reachable cell when
//   the destination cannot be reached (a target surrounded, or standing on its own obstacle's cells). Shut in
//   where no step leads out (standing in another's cells), it heads straight on, so that the bodies part.
// - It plans again on a staggered beat, and when the destination has moved by two cells or a fifth of the way.
// - It turns its object's +y to where it goes. While it stands (no destination, cannot move, or arrived) its
//   body is anchored, so that walkers slide round it and no one shoves it.

#include "engine/core/Roster.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
class GridObstacle;
class PathGrid;
class RigidBody2D;

class PathFollower : public Component
{
public:
    float MaxSpeed = 3.0f;
    /// Degrees a second.
    float TurnSpeed = 720.0f;
    /// Seconds between two plans.
    float RepathSeconds = 0.5f;
    /// Cells that one search may open.
    int MaxSearchNodes = 500;

    static void Describe(Fields<PathFollower>& InFields);

    bool CanMove() const { return bCanMove; }
    void SetCanMove(bool bInCanMove) { bCanMove = bInCanMove; }
    std::optional<glm::vec3> Destination() const { return Goal; }
    void SetDestination(glm::vec3 InDestination);
    void ClearDestination();
    /// Moving now: can move, has somewhere to go and has not arrived.
    bool IsWalking() const { return bWalking; }
    /// The points still ahead, the last one where it will stop.
    const std::vector<glm::vec2>& Waypoints() const { return Route; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PathSystem;
    friend class Roster<PathFollower>;

    void Step(PathGrid* InGrid, float InSeconds);
    void Plan(PathGrid* InGrid);
    /// The waypoints of a searched way from InAt towards InTo, pulled straight where the grid allows.
    std::vector<glm::vec2> RouteBySearch(const PathGrid& InGrid, glm::vec2 InAt, glm::vec2 InTo) const;
    void Stand(RigidBody2D* InBody);
    void Turn(glm::vec2 InDirection, float InSeconds);

    int RosterSlot = -1;
    Ref<RigidBody2D> MyBody;
    Ref<GridObstacle> MyObstacle;
    bool bCanMove = true;
    bool bWalking = false;
    std::optional<glm::vec3> Goal;
    glm::vec2 PlannedFor{0.0f};
    glm::vec2 PlannedFrom{0.0f};
    bool bPlanned = false;
    bool bStraight = false;
    bool bPressing = false;
    float UntilRepath = 0.0f;
    std::vector<glm::vec2> Route;
};

} // namespace Engine
