#pragma once
// A grid of walkable cells over the ground, centred on its object, for the path followers. Scanning marks the
// cells that a fixed solid collider covers; grid obstacles mark and clear their own cells as they go. Every
// grid of a world is scanned when it appears and when PathSystem::ScanAll is asked.

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{
template <class T>
class Fields;

class PathGrid : public Component
{
public:
    /// World size of the covered area along x and y.
    glm::vec2 Size{40.0f, 80.0f};
    float NodeSize = 0.5f;

    static void Describe(Fields<PathGrid>& InFields);

    /// Marks again what the fixed colliders cover now.
    void Scan();

    int Width() const { return Columns; }
    int Depth() const { return Rows; }
    bool Contains(glm::ivec2 InCell) const
    {
        return InCell.x >= 0 && InCell.y >= 0 && InCell.x < Columns && InCell.y < Rows;
    }
    /// The corner of cell (0, 0) on the ground.
    glm::vec2 Origin() const;
    /// The cell that holds a ground point; none off the grid.
    std::optional<glm::ivec2> CellAt(glm::vec2 InPoint) const { return CellAt(InPoint, Origin()); }
    /// The same, with the grid's Origin asked once for many points.
    std::optional<glm::ivec2> CellAt(glm::vec2 InPoint, glm::vec2 InOrigin) const;
    /// The cell nearest to a ground point, on the grid.
    glm::ivec2 ClampedCellAt(glm::vec2 InPoint) const;
    glm::vec2 CellCenter(glm::ivec2 InCell) const;
    bool IsWalkable(glm::ivec2 InCell) const { return Contains(InCell) && Walkable[BorderedIndex(InCell)] != 0; }
    /// Walkability, 1 or 0, row by row with a blocked border one cell wide round the grid, so that a search
    /// steps to a neighbour without a bounds test. A cell's place in it is BorderedIndex.
    const std::vector<std::uint8_t>& BorderedWalkable() const { return Walkable; }
    int BorderedIndex(glm::ivec2 InCell) const { return (InCell.y + 1) * (Columns + 2) + InCell.x + 1; }

    /// Obstacles: one mark more or less on a cell.
    void Mark(glm::ivec2 InCell, int InChange);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int Index(glm::ivec2 InCell) const { return InCell.y * Columns + InCell.x; }
    /// Marks as fixed every cell whose centre lies nearer to InCenter than InReach.
    void MarkCovered(glm::vec2 InCenter, float InReach);
    void UpdateWalkable(glm::ivec2 InCell)
    {
        Walkable[BorderedIndex(InCell)] = Fixed[Index(InCell)] == 0 && Marks[Index(InCell)] == 0;
    }

    int Columns = 0;
    int Rows = 0;
    std::vector<std::uint8_t> Fixed;
    std::vector<std::uint16_t> Marks;
    /// What Fixed and Marks make of each cell, bordered.
    std::vector<std::uint8_t> Walkable;
};

} // namespace Engine
