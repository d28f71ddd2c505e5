/*
 * Turns a world's fixed circle colliders, and the marks that obstacles leave, into one table of
 * walkable cells. Scan sizes the tables, has the physics world visit the fixed colliders and
 * rebuilds that table; Mark changes one cell between scans. Fixed and Marks stay apart so that a
 * rescan can replace the first and keep the second. Cell lookups need a Scan behind them, which
 * OnEnable runs before the path system learns of the grid.
 */
#include "engine/paths/PathGrid.h"

#include "engine/core/JsonFields.h"
#include "engine/paths/PathSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Object.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{

void PathGrid::Describe(Fields<PathGrid>& InFields)
{
    InFields.Add("Size", &PathGrid::Size).Add("NodeSize", &PathGrid::NodeSize);
}

void PathGrid::Scan()
{
    NodeSize = std::max(NodeSize, 0.05f);
    // Rounded up, so 10.2 across cells of 0.5 makes 21 columns and the last one reaches past Size.
    Columns = std::max(1, static_cast<int>(std::ceil(Size.x / NodeSize)));
    Rows = std::max(1, static_cast<int>(std::ceil(Size.y / NodeSize)));
    Fixed.assign(static_cast<std::size_t>(Columns) * Rows, 0);
    if (Marks.size() != Fixed.size())
        Marks.assign(Fixed.size(), 0);
    // Each fixed collider over the grid marks the cells it meets: one walk over the colliders instead of one
    // for every cell. A cell is the circle that fits in it.
    if (PhysicsWorld2D* Physics = GetWorld().Service<PhysicsWorld2D>())
    {
        const float Half = NodeSize * 0.5f;
        const float Reach = glm::length(Size) * 0.5f + NodeSize;
        Physics->OverlapFixed(glm::vec2(Owner().Position()), Reach,
                              [&](CircleCollider2D& InShape)
                              { MarkCovered(InShape.WorldCenter(), InShape.WorldRadius() + Half); });
    }
    // The border entries stay 0, since UpdateWalkable is only called for cells on the grid.
    Walkable.assign(static_cast<std::size_t>(Columns + 2) * static_cast<std::size_t>(Rows + 2), 0);
    for (int Y = 0; Y < Rows; ++Y)
        for (int X = 0; X < Columns; ++X)
            UpdateWalkable({X, Y});
}

void PathGrid::MarkCovered(glm::vec2 InCenter, float InReach)
{
    const glm::ivec2 Low = ClampedCellAt(InCenter - glm::vec2(InReach + NodeSize));
    const glm::ivec2 High = ClampedCellAt(InCenter + glm::vec2(InReach + NodeSize));
    for (int Y = Low.y; Y <= High.y; ++Y)
        for (int X = Low.x; X <= High.x; ++X)
        {
            // A box wholly off the grid clamps to edge cells, which the distance test then turns
            // away.
            const glm::vec2 Apart = InCenter - CellCenter({X, Y});
            if (glm::dot(Apart, Apart) < InReach * InReach)
                Fixed[Index({X, Y})] = 1;
        }
}

glm::vec2 PathGrid::Origin() const
{
    return glm::vec2(Owner().Position()) - Size * 0.5f;
}

std::optional<glm::ivec2> PathGrid::CellAt(glm::vec2 InPoint, glm::vec2 InOrigin) const
{
    const glm::vec2 Local = (InPoint - InOrigin) / NodeSize;
    // Floor, not a bare cast: -0.3 must become -1 and fail, where a cast would give cell 0.
    const glm::ivec2 Cell{static_cast<int>(std::floor(Local.x)), static_cast<int>(std::floor(Local.y))};
    if (!Contains(Cell))
        return std::nullopt;
    return Cell;
}

glm::ivec2 PathGrid::ClampedCellAt(glm::vec2 InPoint) const
{
    const glm::vec2 Local = (InPoint - Origin()) / NodeSize;
    return {std::clamp(static_cast<int>(std::floor(Local.x)), 0, Columns - 1),
            std::clamp(static_cast<int>(std::floor(Local.y)), 0, Rows - 1)};
}

glm::vec2 PathGrid::CellCenter(glm::ivec2 InCell) const
{
    return Origin() + (glm::vec2(InCell) + 0.5f) * NodeSize;
}

void PathGrid::Mark(glm::ivec2 InCell, int InChange)
{
    if (!Contains(InCell))
        return;
    std::uint16_t& Count = Marks[Index(InCell)];
    // Two obstacles on a cell count 2, so it stays blocked when one leaves. The floor at 0 keeps
    // an extra removal from wrapping to 65535.
    Count = static_cast<std::uint16_t>(std::max(0, static_cast<int>(Count) + InChange));
    UpdateWalkable(InCell);
}

void PathGrid::OnEnable()
{
    Marks.clear();
    Scan();
    PathSystem::Of(GetWorld()).Enlist(*this);
}

void PathGrid::OnDisable()
{
    if (PathSystem* Paths = GetWorld().Service<PathSystem>())
        Paths->Delist(*this);
}

} // namespace Engine
