#pragma once
// The board's model: a Width x Height array of cells in the ground plane that maps cells to world positions
// and back and records which board object stands on each cell.
// - Cells are (column, row) from 0. Constants::Grid::NonValidPos, (-99, -99), is the answer of every query that
//   finds no cell; callers compare the whole pair with it.
// - The centre of cell (x, y) is (CellSize * x + OriginOffset.x, CellSize * y + OriginOffset.y), with the offset
//   half the board's size: cell (0, 0) sits on the offset itself, so the board is centred half a cell off the
//   origin. World to cell rounds half to even.
// - A cell whose object has been destroyed is empty for every query: the squads a fight takes away leave their
//   cells behind, and those read as free on the return to the board.
// - Writing an object never tests the cell's occupant; the callers (MergeGrid) test first.

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Kelvarn
{
class GridObject;

class Grid2D
{
public:
    int Width = 0;
    int Height = 0;
    float CellSize = 1.0f;
    glm::vec2 OriginOffset{0.0f};
    /// Lowest x, highest x, lowest y, highest y: a second bound on valid cells, wide open by default.
    glm::vec4 GridLimits{-999.0f, 999.0f, -999.0f, 999.0f};
    /// First index the column, second the row.
    std::vector<std::vector<Engine::Ref<GridObject>>> GridArray;

    Grid2D(int WidthToSet, int HeightToSet, float CellSizeToSet);

    bool IsValidGridPos(int X, int Y) const;
    bool IsValidGridPos(glm::ivec2 GridPos) const { return IsValidGridPos(GridPos.x, GridPos.y); }

    /// The cell's centre, valid or not; bOutValid says whether the cell is on the board.
    glm::vec2 GetWorldPosition(glm::ivec2 GridPos, bool& bOutValid) const;
    glm::vec2 GetWorldPosition(int X, int Y, bool& bOutValid) const { return GetWorldPosition({X, Y}, bOutValid); }
    /// The cell under a world position, or NonValidPos off the board.
    glm::ivec2 GetGridPosition(glm::vec3 WorldPosition, bool& bOutValid) const;

    /// The live object on the cell; none for an empty or invalid cell.
    GridObject* GetGridObject(glm::ivec2 GridPos) const;
    GridObject* GetGridObject(int X, int Y) const { return GetGridObject({X, Y}); }
    bool IsCellFree(glm::ivec2 GridPos) const;
    /// Every cell of the Size rectangle from GridPos is free; true for a size of no cells.
    bool AreCellsFree(glm::ivec2 GridPos, glm::ivec2 Size) const;

    /// Writes the object into every cell it covers from its recorded cell; false when one of them is off the
    /// board (the cells before it are written already).
    bool SetGridObject(GridObject& ObjectToPlace);
    /// Takes the object found on the cell off every cell it covers from its own recorded cell; none when the
    /// cell held none.
    GridObject* RemoveObjectFromGrid(glm::ivec2 GridPos);

    /// Empty cells of the whole board; a lock's cell is occupied.
    int GetFreeCellsAmount() const;
    /// Some cell of the row holds a lock; false for a row off the board.
    bool RowHasLockedCells(int InY) const;

    /// The nearest free cell to WorldPos among its own column and row up to SearchDepth cells away, and with
    /// bIncludeDiagonalCells the square around it too; NonValidPos when the start is off the board or none is
    /// free. Of equally near cells the earlier candidate wins (see the source for the order).
    glm::ivec2 GetNearestFreeCell(glm::vec3 WorldPos, bool bIncludeDiagonalCells, int SearchDepth) const;
    /// The free cell of the list nearest to WorldPos in the plane, the earlier one on a tie; NonValidPos for none.
    glm::ivec2 GetNearestFromList(glm::vec3 WorldPos, const std::vector<glm::ivec2>& GridPositions) const;

    /// A random cell from the game's generator.
    glm::ivec2 GetRndPos() const;
    /// The cells covered by the object found on ObjPos; empty when there is none.
    std::vector<glm::ivec2> GetObjectOccupiedCells(glm::ivec2 ObjPos) const;
    /// The centres (z 0) of the cells covered by the object on the cell of world position ObjPos.
    std::vector<glm::vec3> GetObjectOccupiedCellsWorldPos(glm::vec3 ObjPos) const;

private:
    std::vector<glm::ivec2> CoveredCells(const GridObject& InObject) const;
};

} // namespace Kelvarn
