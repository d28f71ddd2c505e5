/*
 * Turns cells into world positions and back, records objects in the cells they cover, and searches
 * for free cells. Lookups go through IsValidGridPos and GetGridObject, so the board's bounds and
 * the emptiness of a cell whose object is gone are decided in one place. Writing and removing both
 * work from the object's own CurrentGridPos and SizeInCells: the caller records the new cell
 * before SetGridObject, and removes the object before changing that record.
 */
#include "game/board/Grid2D.h"

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "game/board/GridObject.h"
#include "game/flow/Constants.h"

namespace Kelvarn
{

// Negative sizes become 0, which gives a board without cells. The later initialisers read the
// clamped members, which are declared first. With Width 5 and CellSize 1 the x offset is -2.5 and
// the column centres run from -2.5 to 1.5.
Grid2D::Grid2D(int WidthToSet, int HeightToSet, float CellSizeToSet)
    : Width(std::max(WidthToSet, 0)), Height(std::max(HeightToSet, 0)), CellSize(CellSizeToSet),
      OriginOffset(-static_cast<float>(Width) * CellSize * 0.5f, -static_cast<float>(Height) * CellSize * 0.5f),
      GridArray(static_cast<std::size_t>(Width), std::vector<Engine::Ref<GridObject>>(static_cast<std::size_t>(Height)))
{
}

bool Grid2D::IsValidGridPos(int X, int Y) const
{
    const float FX = static_cast<float>(X);
    const float FY = static_cast<float>(Y);
    // The limits are inclusive at both ends and can only narrow the board; the array's own bounds
    // are tested as well, because callers index it on the strength of this answer.
    const bool bInLimits = GridLimits.x <= FX && FX <= GridLimits.y && GridLimits.z <= FY && FY <= GridLimits.w;
    return bInLimits && X >= 0 && Y >= 0 && X < Width && Y < Height;
}

glm::vec2 Grid2D::GetWorldPosition(glm::ivec2 GridPos, bool& bOutValid) const
{
    bOutValid = IsValidGridPos(GridPos);
    return {CellSize * static_cast<float>(GridPos.x) + OriginOffset.x,
            CellSize * static_cast<float>(GridPos.y) + OriginOffset.y};
}

glm::ivec2 Grid2D::GetGridPosition(glm::vec3 WorldPosition, bool& bOutValid) const
{
    // Rounding picks the nearest centre: with an offset of -2.5 and CellSize 1, x 0.2 gives 2.7
    // and so column 3, whose centre is 0.5.
    const glm::ivec2 Cell(Engine::RoundToInt((WorldPosition.x - OriginOffset.x) / CellSize),
                          Engine::RoundToInt((WorldPosition.y - OriginOffset.y) / CellSize));
    bOutValid = IsValidGridPos(Cell);
    return bOutValid ? Cell : Constants::Grid::NonValidPos;
}

GridObject* Grid2D::GetGridObject(glm::ivec2 GridPos) const
{
    if (!IsValidGridPos(GridPos))
        return nullptr;
    return GridArray[static_cast<std::size_t>(GridPos.x)][static_cast<std::size_t>(GridPos.y)].Get();
}

bool Grid2D::IsCellFree(glm::ivec2 GridPos) const
{
    return IsValidGridPos(GridPos) && !GetGridObject(GridPos);
}

bool Grid2D::AreCellsFree(glm::ivec2 GridPos, glm::ivec2 Size) const
{
    // A cell off the board is not free, so a rectangle hanging over the edge fails: size (2, 1)
    // from (3, 0) on a board 4 wide stops at (4, 0).
    for (int I = 0; I < Size.x; ++I)
        for (int J = 0; J < Size.y; ++J)
            if (!IsCellFree({GridPos.x + I, GridPos.y + J}))
                return false;
    return true;
}

bool Grid2D::SetGridObject(GridObject& ObjectToPlace)
{
    const glm::ivec2 From = ObjectToPlace.CurrentGridPos;
    if (!IsValidGridPos(From))
        return false;
    for (int I = 0; I < ObjectToPlace.SizeInCells.x; ++I)
        for (int J = 0; J < ObjectToPlace.SizeInCells.y; ++J)
        {
            const glm::ivec2 Cell(From.x + I, From.y + J);
            if (!IsValidGridPos(Cell))
                return false;
            GridArray[static_cast<std::size_t>(Cell.x)][static_cast<std::size_t>(Cell.y)] = &ObjectToPlace;
        }
    return true;
}

std::vector<glm::ivec2> Grid2D::CoveredCells(const GridObject& InObject) const
{
    std::vector<glm::ivec2> Cells;
    for (int I = 0; I < InObject.SizeInCells.x; ++I)
        for (int J = 0; J < InObject.SizeInCells.y; ++J)
            Cells.emplace_back(InObject.CurrentGridPos.x + I, InObject.CurrentGridPos.y + J);
    return Cells;
}

GridObject* Grid2D::RemoveObjectFromGrid(glm::ivec2 GridPos)
{
    GridObject* Found = GetGridObject(GridPos);
    if (!Found)
        return nullptr;
    // GridPos may be any covered cell; the object's record leads to the others. Bounds are tested
    // here since CoveredCells lists cells unchecked.
    for (const glm::ivec2 Cell : CoveredCells(*Found))
        if (IsValidGridPos(Cell))
            GridArray[static_cast<std::size_t>(Cell.x)][static_cast<std::size_t>(Cell.y)] = {};
    return Found;
}

int Grid2D::GetFreeCellsAmount() const
{
    int Free = 0;
    for (int X = 0; X < Width; ++X)
        for (int Y = 0; Y < Height; ++Y)
            if (!GetGridObject(X, Y))
                ++Free;
    return Free;
}

bool Grid2D::RowHasLockedCells(int InY) const
{
    // Row -1 answers false, so the tiles of row 0 are not hidden by their question about the row
    // below.
    if (InY < 0 || InY >= Height)
        return false;
    for (int X = 0; X < Width; ++X)
        if (const GridObject* Found = GetGridObject(X, InY); Found && Found->bStatic)
            return true;
    return false;
}

glm::ivec2 Grid2D::GetNearestFreeCell(glm::vec3 WorldPos, bool bIncludeDiagonalCells, int SearchDepth) const
{
    bool bValid = false;
    const glm::ivec2 C = GetGridPosition(WorldPos, bValid);
    if (!bValid)
        return Constants::Grid::NonValidPos;
    // The order of the candidates is the preference among equally near cells: the start cell, then its own
    // column before its row, then the corners.
    std::vector<glm::ivec2> Candidates;
    for (int I = 0; I <= SearchDepth; ++I)
        for (int J = 0; J <= SearchDepth; ++J)
        {
            // Cells repeat in the list: at depth 5 with diagonals, 288 candidates cover at most
            // 121 cells. A repeat is no nearer than its first mention, so it cannot change the
            // answer.
            Candidates.insert(Candidates.end(), {{C.x - I, C.y}, {C.x + I, C.y}, {C.x, C.y + J}, {C.x, C.y - J}});
            if (bIncludeDiagonalCells)
                Candidates.insert(Candidates.end(),
                                  {{C.x - I, C.y + J}, {C.x + I, C.y + J}, {C.x - I, C.y - J}, {C.x + I, C.y - J}});
        }
    return GetNearestFromList(WorldPos, Candidates);
}

glm::ivec2 Grid2D::GetNearestFromList(glm::vec3 WorldPos, const std::vector<glm::ivec2>& GridPositions) const
{
    glm::ivec2 Best = Constants::Grid::NonValidPos;
    // Compared with squared distances, so a cell about 1000 units away or farther is not found.
    float BestDistance = 999999.0f;
    for (const glm::ivec2 Candidate : GridPositions)
    {
        if (!IsCellFree(Candidate))
            continue;
        bool bValid = false;
        const glm::vec2 Delta = GetWorldPosition(Candidate, bValid) - glm::vec2(WorldPos);
        const float Distance = Delta.x * Delta.x + Delta.y * Delta.y;
        if (Distance < BestDistance)
        {
            Best = Candidate;
            BestDistance = Distance;
        }
    }
    return Best;
}

glm::ivec2 Grid2D::GetRndPos() const
{
    Engine::Random& Dice = Engine::Random::Game();
    const int X = Dice.Range(0, Width);
    return {X, Dice.Range(0, Height)};
}

std::vector<glm::ivec2> Grid2D::GetObjectOccupiedCells(glm::ivec2 ObjPos) const
{
    const GridObject* Found = GetGridObject(ObjPos);
    return Found ? CoveredCells(*Found) : std::vector<glm::ivec2>{};
}

std::vector<glm::vec3> Grid2D::GetObjectOccupiedCellsWorldPos(glm::vec3 ObjPos) const
{
    bool bValid = false;
    std::vector<glm::vec3> Centres;
    // Off the board the position becomes NonValidPos, on which no object is found, so the list
    // stays empty.
    for (const glm::ivec2 Cell : GetObjectOccupiedCells(GetGridPosition(ObjPos, bValid)))
        Centres.emplace_back(GetWorldPosition(Cell, bValid), 0.0f);
    return Centres;
}

} // namespace Kelvarn
