#include "engine/paths/PathFollower.h"

#include "engine/core/JsonFields.h"
#include "engine/paths/GridObstacle.h"
#include "engine/paths/PathGrid.h"
#include "engine/paths/PathSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Object.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace Engine
{
namespace
{
/// Where a waypoint counts as passed, in cells.
constexpr float PassCells = 0.4f;
/// How close the end of a route counts as arrived, in world units.
constexpr float ArriveDistance = 0.05f;
/// The straight line's last stretch that is not tested, in cells: the destination often stands on a marked
/// cell (the target's own).
constexpr float GoalClearanceCells = 3.0f;

float Angle(glm::vec2 InDirection)
{
    return std::atan2(InDirection.y, InDirection.x);
}

/// No step of a search leads out of InCell: the four cells beside it are blocked, and a diagonal step needs
/// both of those next to it free: where one stands in the cells of another.
bool IsShutIn(const PathGrid& InGrid, glm::ivec2 InCell)
{
    for (const glm::ivec2 Side : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)})
        if (InGrid.IsWalkable(InCell + Side))
            return false;
    return true;
}
} // namespace

void PathFollower::Describe(Fields<PathFollower>& InFields)
{
    InFields.Add("MaxSpeed", &PathFollower::MaxSpeed)
        .Add("TurnSpeed", &PathFollower::TurnSpeed)
        .Add("RepathSeconds", &PathFollower::RepathSeconds)
        .Add("MaxSearchNodes", &PathFollower::MaxSearchNodes)
        .Add("bCanMove", &PathFollower::bCanMove);
}

void PathFollower::SetDestination(glm::vec3 InDestination)
{
    Goal = InDestination;
}

void PathFollower::ClearDestination()
{
    Goal.reset();
    Route.clear();
    bPlanned = false;
    bPressing = false;
}

void PathFollower::Step(PathGrid* InGrid, float InSeconds)
{
    if (!MyBody)
        MyBody = Owner().Find<RigidBody2D>();
    RigidBody2D* Body = MyBody.Get();
    if (!bCanMove || !Goal || (Body && (!Body->IsActiveAndEnabled() || !Body->IsSimulated())))
    {
        Stand(Body);
        return;
    }
    const float Cell = InGrid ? InGrid->NodeSize : 0.5f;
    const glm::vec2 Goal2(*Goal);
    UntilRepath -= InSeconds;
    const glm::vec2 At(Owner().Position());
    // A goal that moves is followed again once it has moved by a fifth of the way left, or by two cells.
    const float Drift = std::max(2.0f * Cell, 0.2f * glm::distance(At, Goal2));
    if (!bPlanned || UntilRepath <= 0.0f || glm::distance(Goal2, PlannedFor) > Drift)
        Plan(InGrid);

    while (Route.size() > 1 && glm::distance(Route.front(), At) < Cell * PassCells)
        Route.erase(Route.begin());
    if (Route.empty() || (Route.size() == 1 && glm::distance(Route.front(), At) < ArriveDistance))
    {
        Route.clear();
        Stand(Body);
        return;
    }

    const glm::vec2 Ahead = Route.front() - At;
    const float Distance = glm::length(Ahead);
    float Speed = MaxSpeed;
    if (Route.size() == 1 && InSeconds > 0.0f)
        Speed = std::min(Speed, Distance / InSeconds);
    const glm::vec2 Velocity = Ahead / Distance * Speed;
    bWalking = true;
    if (Body)
    {
        Body->SetAnchored(false);
        Body->SetVelocity(Velocity);
    }
    else
        Owner().SetPosition(Owner().Position() + glm::vec3(Velocity * InSeconds, 0.0f));
    Turn(Velocity, InSeconds);
}

void PathFollower::Plan(PathGrid* InGrid)
{
    const glm::vec2 At(Owner().Position());
    const glm::vec2 To(*Goal);
    // A straight walk that hardly got anywhere since the last plan is pressing into a crowd: from now on it
    // searches, and so stops at the nearest cell it can reach, until the goal moves on.
    const bool bGoalMoved = glm::distance(To, PlannedFor) > 2.0f * (InGrid ? InGrid->NodeSize : 0.5f);
    if (bGoalMoved)
        bPressing = false;
    else if (bPlanned && bStraight && bWalking && glm::distance(At, PlannedFrom) < 0.2f * MaxSpeed * RepathSeconds)
        bPressing = true;
    PlannedFor = To;
    PlannedFrom = At;
    // Followers plan on a beat of their own, so that a crowd does not plan all in one frame.
    const float Spread = 0.75f + 0.5f * std::fmod(static_cast<float>(RosterSlot) * 0.618034f, 1.0f);
    UntilRepath = RepathSeconds * (bPlanned ? 1.0f : Spread);
    bPlanned = true;
    Route.clear();
    if (!InGrid)
    {
        Route.push_back(To);
        return;
    }

    if (!MyObstacle)
        MyObstacle = Owner().Find<GridObstacle>();
    GridObstacle* Own = MyObstacle.Get();
    if (Own)
        Own->Lift();
    const float SkipEnd = InGrid->NodeSize * GoalClearanceCells;
    bStraight = !bPressing && PathSystem::LineIsClear(*InGrid, At, To, SkipEnd);
    if (bStraight)
        Route.push_back(To);
    else
        Route = RouteBySearch(*InGrid, At, To);
    if (Own)
        Own->Restore();
}

std::vector<glm::vec2> PathFollower::RouteBySearch(const PathGrid& InGrid, glm::vec2 InAt, glm::vec2 InTo) const
{
    const glm::ivec2 FromCell = InGrid.ClampedCellAt(InAt);
    const glm::ivec2 ToCell = InGrid.ClampedCellAt(InTo);
    const std::vector<glm::ivec2> Cells = PathSystem::Of(GetWorld()).Search(InGrid, FromCell, ToCell, MaxSearchNodes);
    // Shut in by the cells of another, it heads straight on: the bodies part, and the next plan finds a way.
    // Standing, it would wait there for good, in the way of the one whose cells hold it.
    if (Cells.empty() && FromCell != ToCell && IsShutIn(InGrid, FromCell))
        return {InTo};
    // Pull the string: from each point, on to the farthest cell still in a straight line.
    std::vector<glm::vec2> Points;
    glm::vec2 From = InAt;
    std::size_t Next = 0;
    while (Next < Cells.size())
    {
        std::size_t Far = Next;
        for (std::size_t Try = Cells.size(); Try-- > Next + 1;)
            if (PathSystem::LineIsClear(InGrid, From, InGrid.CellCenter(Cells[Try]), 0.0f))
            {
                Far = Try;
                break;
            }
        From = InGrid.CellCenter(Cells[Far]);
        Points.push_back(From);
        Next = Far + 1;
    }
    if (!Cells.empty() && Cells.back() == ToCell)
        Points.back() = InTo;
    return Points;
}

void PathFollower::Stand(RigidBody2D* InBody)
{
    bWalking = false;
    if (InBody)
        InBody->SetAnchored(true);
}

void PathFollower::Turn(glm::vec2 InDirection, float InSeconds)
{
    if (glm::dot(InDirection, InDirection) < 1e-4f)
        return;
    const glm::vec2 Facing(Owner().AxisY());
    const float Now = Angle(Facing);
    float Change = Angle(InDirection) - Now;
    Change = std::remainder(Change, glm::two_pi<float>());
    const float Most = glm::radians(TurnSpeed) * InSeconds;
    const float Turned = Now + std::clamp(Change, -Most, Most);
    Owner().SetFacing({std::cos(Turned), std::sin(Turned), 0.0f});
}

void PathFollower::OnEnable()
{
    PathSystem::Of(GetWorld()).Enlist(*this);
}

void PathFollower::OnDisable()
{
    bWalking = false;
    if (PathSystem* Paths = GetWorld().Service<PathSystem>())
        Paths->Delist(*this);
}

} // namespace Engine
