/*
 * Adds one mark to each cell near the collider and later takes the same marks back, so MarkedCells
 * and MarkedOn must always tell what was added and where. UpdateGraph compares the present
 * placement with the one last marked and redoes the marks on a change. While bLifted is set, the
 * list is kept but its marks are off the grid.
 */
#include "engine/paths/GridObstacle.h"

#include "engine/core/JsonFields.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathGrid.h"
#include "engine/paths/PathSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Object.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Engine
{

void GridObstacle::Describe(Fields<GridObstacle>& InFields)
{
    InFields.Add("Padding", &GridObstacle::Padding);
}

void GridObstacle::UpdateGraph()
{
    // Looked up until found: the parts of a unit can be added one by one.
    if (!MyShape)
        MyShape = Owner().Find<CircleCollider2D>();
    if (!MyWalker)
        MyWalker = Owner().Find<PathFollower>();
    const CircleCollider2D* Shape = MyShape.Get();
    PathSystem* Paths = GetWorld().Service<PathSystem>();
    // A walker marks nothing: walkers keep apart through their bodies, and plans go round those that stand.
    const PathFollower* Walker = MyWalker.Get();
    if (!IsActiveAndEnabled() || !Shape || !Shape->IsActiveAndEnabled() || !Paths || (Walker && Walker->IsWalking()))
    {
        Clear();
        return;
    }
    const glm::vec2 Center = Shape->WorldCenter();
    PathGrid* Grid = Paths->GridFor(Center);
    const std::optional<glm::ivec2> CenterCell = Grid ? Grid->CellAt(Center) : std::nullopt;
    if (!CenterCell)
    {
        Clear();
        return;
    }
    const float Reach = Shape->WorldRadius() + Padding;
    // Moves within one cell change nothing here; only a new grid, centre cell or reach leads to
    // new marks.
    if (MarkedOn == Grid && MarkedCenter == *CenterCell && MarkedRadius == Reach)
        return;
    // Clear resets bLifted, so it is saved: an update between Lift and Restore must leave the new
    // marks off until Restore adds them.
    const bool bWasLifted = bLifted;
    Clear();
    MarkedOn = Grid;
    MarkedCenter = *CenterCell;
    MarkedRadius = Reach;
    // A radius of 0.5 with padding 0.25 reaches 0.75; on cells of 0.5 that gives a span of 2, so 5
    // by 5 cells are tested.
    const int Span = static_cast<int>(std::ceil(Reach / Grid->NodeSize));
    for (int Y = -Span; Y <= Span; ++Y)
        for (int X = -Span; X <= Span; ++X)
        {
            const glm::ivec2 Cell = *CenterCell + glm::ivec2(X, Y);
            const glm::vec2 Apart = Grid->CellCenter(Cell) - Center;
            // The centre cell is taken even when the reach is too short to touch its middle, so a
            // tiny collider still marks one cell.
            if ((X == 0 && Y == 0) || glm::dot(Apart, Apart) <= Reach * Reach)
                if (Grid->Contains(Cell))
                    MarkedCells.push_back(Cell);
        }
    bLifted = bWasLifted;
    if (!bLifted)
        for (glm::ivec2 Cell : MarkedCells)
            Grid->Mark(Cell, +1);
}

void GridObstacle::Lift()
{
    // A second Lift would take the marks off twice.
    if (bLifted)
        return;
    bLifted = true;
    if (PathGrid* Grid = MarkedOn.Get())
        for (glm::ivec2 Cell : MarkedCells)
            Grid->Mark(Cell, -1);
}

void GridObstacle::Restore()
{
    if (!bLifted)
        return;
    bLifted = false;
    if (PathGrid* Grid = MarkedOn.Get())
        for (glm::ivec2 Cell : MarkedCells)
            Grid->Mark(Cell, +1);
}

void GridObstacle::Clear()
{
    // Lifted marks are already off the grid and must not be subtracted again.
    if (PathGrid* Grid = MarkedOn.Get(); Grid && !bLifted)
        for (glm::ivec2 Cell : MarkedCells)
            Grid->Mark(Cell, -1);
    MarkedCells.clear();
    MarkedOn = nullptr;
    MarkedCenter = glm::ivec2(-1);
    MarkedRadius = -1.0f;
    bLifted = false;
}

void GridObstacle::OnEnable()
{
    PathSystem::Of(GetWorld()).Enlist(*this);
    UpdateGraph();
}

void GridObstacle::OnDisable()
{
    Clear();
    if (PathSystem* Paths = GetWorld().Service<PathSystem>())
        Paths->Delist(*this);
}

void GridObstacle::OnDestroy()
{
    // After OnDisable this finds no grid and an empty list, so it takes nothing off twice.
    Clear();
}

} // namespace Engine
