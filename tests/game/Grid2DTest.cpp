/*
 * Checks the board on two levels: Grid2D, which maps cells to world positions, searches for free
 * cells and tracks which object covers which cell, and MergeGrid, the component that places,
 * removes and swaps objects and moves their owners to match. An object carries its own cell in
 * CurrentGridPos, and most cases check that this, the array and the world position agree. Thing
 * makes an object that stands on no board, Put enters it into a Grid2D at its own cell, and Placed
 * sends it through Emplace. The MergeGrid cases take an object off with Remove before they drop it
 * elsewhere, as a drag does.
 */
#include "GameTestWorld.h"

#include "game/board/Grid2D.h"
#include "game/board/GridObject.h"
#include "game/board/MergeGrid.h"
#include "game/flow/Constants.h"

#include <glm/gtx/string_cast.hpp>

namespace
{
using Kelvarn::Grid2D;
using Kelvarn::GridObject;
using Kelvarn::MergeGrid;
// Stands for no cell at all: the answer of a search that fails, and the cell of an object that was
// never placed.
const glm::ivec2 None = Kelvarn::Constants::Grid::NonValidPos;

class Grid2DTest : public KelvarnTest::GameTestWorld
{
protected:
    // Only fills in the fields. No grid knows the object until SetGridObject or Emplace takes it.
    GridObject& Thing(glm::ivec2 InCell, bool bInStatic = false, glm::ivec2 InSize = {1, 1})
    {
        GridObject& Made = W->Create("Thing").Add<GridObject>();
        Made.CurrentGridPos = InCell;
        Made.bStatic = bInStatic;
        Made.SizeInCells = InSize;
        return Made;
    }
    /// Fills the grid's cell with a new object.
    GridObject& Put(Grid2D& InGrid, glm::ivec2 InCell, bool bInStatic = false)
    {
        GridObject& Made = Thing(InCell, bInStatic);
        EXPECT_TRUE(InGrid.SetGridObject(Made));
        return Made;
    }
    // The validity flag is dropped on purpose, as a cell off the board has a centre too.
    glm::vec3 Centre(const Grid2D& InGrid, glm::ivec2 InCell) const
    {
        bool bValid = false;
        return glm::vec3(InGrid.GetWorldPosition(InCell, bValid), 0.0f);
    }
};

// Column 0 is centred at minus half the board's width, 5 * 2 / 2 = 5, without a further half cell.
// Column 7 therefore lies at -5 + 7 * 2 = 9.
TEST_F(Grid2DTest, CellsAndWorldPositionsMapBothWays)
{
    const Grid2D Board(5, 4, 2.0f);
    bool bValid = false;
    for (int X = 0; X < 5; ++X)
        EXPECT_FLOAT_EQ(Board.GetWorldPosition(X, 0, bValid).x, -5.0f + 2.0f * X) << "column centres -5, -3 ... 3";
    EXPECT_EQ(Board.GetWorldPosition(7, 0, bValid), glm::vec2(9.0f, -4.0f)) << "off the board still has a centre";
    EXPECT_FALSE(bValid);

    struct Case
    {
        glm::vec3 World;
        glm::ivec2 Cell;
    };
    // The cell is the distance from the first centre divided by the cell size and rounded, halves
    // going to the even number. For x = 1.2 that is 6.2 / 2 = 3.1, column 3; for 4.1 it is 9.1 / 2
    // = 4.55, column 5, which is off the board. The height z plays no part.
    const Case Cases[] = {
        {{-5.0f, -4.0f, 0.0f}, {0, 0}}, {{0.0f, -4.0f, 0.0f}, {2, 0}}, // halfway between columns 2 and 3: the even one
        {{2.0f, -4.0f, 0.0f}, {4, 0}},                                 // halfway between columns 3 and 4
        {{-6.0f, -4.0f, 0.0f}, {0, 0}},                                // halfway between -1 and 0: 0
        {{-6.1f, -4.0f, 0.0f}, None},   {{4.1f, -4.0f, 0.0f}, None},
        {{-5.0f, 3.1f, 0.0f}, None},    {{1.2f, 1.9f, 5.0f}, {3, 3}},
    };
    for (const Case& C : Cases)
    {
        EXPECT_EQ(Board.GetGridPosition(C.World, bValid), C.Cell) << glm::to_string(C.World);
        EXPECT_EQ(bValid, C.Cell != None);
    }
}

// The order decides where a new object lands, so it is pinned down step by step: the start itself,
// up, then left, with corners only if the flag asks for them.
TEST_F(Grid2DTest, TheNearestFreeCellFollowsTheSearchOrder)
{
    Grid2D Board(5, 5, 3.0f);
    const glm::ivec2 Middle{2, 2};
    EXPECT_EQ(Board.GetNearestFreeCell(Centre(Board, Middle), false, 3), Middle) << "a free start is its own answer";

    Put(Board, Middle);
    EXPECT_EQ(Board.GetNearestFreeCell(Centre(Board, Middle), true, 3), glm::ivec2(2, 3)) << "its column first, up";
    Put(Board, {2, 3});
    Put(Board, {2, 1});
    EXPECT_EQ(Board.GetNearestFreeCell(Centre(Board, Middle), true, 3), glm::ivec2(1, 2)) << "then left";

    // Only a corner free: found with the corners, never along the row and column alone.
    for (int X = 0; X < 5; ++X)
        for (int Y = 0; Y < 5; ++Y)
            if (Board.IsCellFree({X, Y}) && glm::ivec2(X, Y) != glm::ivec2(3, 1))
                Put(Board, {X, Y});
    // The cell (3, 1) touches the middle only by a corner, so no depth finds it along the row and
    // column.
    EXPECT_EQ(Board.GetNearestFreeCell(Centre(Board, Middle), false, 10), None);
    EXPECT_EQ(Board.GetNearestFreeCell(Centre(Board, Middle), true, 10), glm::ivec2(3, 1));
    EXPECT_EQ(Board.GetNearestFreeCell(Centre(Board, Middle), true, -1), None) << "a negative depth searches nothing";
    EXPECT_EQ(Board.GetNearestFreeCell({40.0f, 0.0f, 0.0f}, true, 10), None) << "a start off the board";
}

TEST_F(Grid2DTest, ADestroyedObjectLeavesItsCellFree)
{
    Grid2D Board(3, 1, 1.0f);
    GridObject& Gone = Put(Board, {1, 0});
    Put(Board, {0, 0});
    EXPECT_EQ(Board.GetFreeCellsAmount(), 1);
    // The grid is not told of this; it has to notice by itself that the object is gone. Gone must
    // not be used after this line.
    W->DestroyImmediately(Gone.Owner());
    EXPECT_TRUE(Board.IsCellFree({1, 0}));
    EXPECT_EQ(Board.GetGridObject({1, 0}), nullptr);
    EXPECT_EQ(Board.GetFreeCellsAmount(), 2);
    EXPECT_EQ(Board.GetNearestFreeCell(Centre(Board, {0, 0}), false, 2), glm::ivec2(1, 0));
}

// CurrentGridPos is the lowest corner of an object, so size 2 by 2 at (1, 1) covers columns 1 and
// 2 in rows 1 and 2, listed column by column.
TEST_F(Grid2DTest, ObjectsCoverTheCellsOfTheirSize)
{
    Grid2D Board(4, 4, 1.0f);
    GridObject& Wide = Thing({1, 1}, false, {2, 2});
    ASSERT_TRUE(Board.SetGridObject(Wide));
    EXPECT_EQ(Board.GetObjectOccupiedCells({2, 2}), (std::vector<glm::ivec2>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    EXPECT_FALSE(Board.AreCellsFree({0, 0}, {2, 2}));
    EXPECT_TRUE(Board.AreCellsFree({3, 0}, {1, 4}));
    // With no cell to check the answer is true, even for a start off the board.
    EXPECT_TRUE(Board.AreCellsFree({9, 9}, {0, 0})) << "a size of no cells";
    EXPECT_EQ(Board.RemoveObjectFromGrid({2, 1}), &Wide) << "found on any of its cells";
    // Naming one cell frees all four, which brings the count back to 4 * 4 = 16.
    EXPECT_EQ(Board.GetFreeCellsAmount(), 16);
    EXPECT_EQ(Board.RemoveObjectFromGrid({2, 1}), nullptr);

    GridObject& Flat = Thing({0, 0}, false, {0, 1});
    EXPECT_TRUE(Board.SetGridObject(Flat)) << "a size of no cells is placed without entering the array";
    EXPECT_EQ(Board.GetFreeCellsAmount(), 16);
    EXPECT_FALSE(Board.SetGridObject(Thing({3, 3}, false, {2, 1}))) << "its second column is off the board";
    EXPECT_FALSE(Board.SetGridObject(Thing(None)));
}

TEST_F(Grid2DTest, ARowIsLockedByAnyStaticObjectInIt)
{
    Grid2D Board(3, 3, 1.0f);
    Put(Board, {0, 1});
    EXPECT_FALSE(Board.RowHasLockedCells(1));
    Put(Board, {2, 1}, true);
    EXPECT_TRUE(Board.RowHasLockedCells(1));
    // Rows off the board count as not locked.
    EXPECT_FALSE(Board.RowHasLockedCells(-1));
    EXPECT_FALSE(Board.RowHasLockedCells(3));
}

class MergeGridTest : public Grid2DTest
{
protected:
    void SetUp() override
    {
        Grid2DTest::SetUp();
        Map = &W->Create("Board").Add<MergeGrid>();
        // Three columns, two rows and cells of size 2. They are set before BeginPlay, which is
        // called by hand because these cases step no frames.
        Map->GridWidthHeaightCellSize = {3.0f, 2.0f, 2.0f};
        Map->BeginPlay();
    }
    GridObject& Placed(glm::ivec2 InCell, bool bInStatic = false)
    {
        GridObject& Made = Thing(None, bInStatic);
        EXPECT_TRUE(Map->Emplace(&Made, InCell));
        return Made;
    }

    MergeGrid* Map = nullptr;
};

// The four refusals are a taken cell, a locked cell, a cell off the board and no cell. After each
// one the array, CurrentGridPos and the world position must all be back at (0, 0), so the old cell
// has to outlast Remove.
TEST_F(MergeGridTest, ARefusedPlacementPutsTheObjectBack)
{
    GridObject& Moved = Placed({0, 0});
    EXPECT_EQ(Moved.Owner().Position(), Map->GridToWorld({0, 0}));
    Placed({1, 0});
    Placed({2, 0}, true);
    for (const glm::ivec2 Refused : {glm::ivec2(1, 0), glm::ivec2(2, 0), glm::ivec2(5, 5), None})
    {
        ASSERT_TRUE(Map->Remove(&Moved));
        Moved.Owner().SetPosition({9.0f, 9.0f, 0.0f}); // where the pointer let go
        EXPECT_FALSE(Map->Emplace(&Moved, Refused)) << glm::to_string(Refused);
        EXPECT_EQ(Map->Get({0, 0}), &Moved);
        EXPECT_EQ(Moved.CurrentGridPos, glm::ivec2(0, 0));
        EXPECT_EQ(Moved.Owner().Position(), Map->GridToWorld({0, 0}));
    }
    EXPECT_TRUE(Map->IsCellLocked({2, 0}));
    // A cell with a movable object is taken but not locked; only a static one locks it.
    EXPECT_FALSE(Map->IsCellLocked({1, 0}));
}

TEST_F(MergeGridTest, ASwapTradesCellsAndRefusesLocks)
{
    GridObject& First = Placed({0, 0});
    GridObject& Second = Placed({2, 1});
    GridObject& Lock = Placed({1, 1}, true);
    // A lock is refused on either side of the swap.
    EXPECT_FALSE(Map->Swap(&First, &Lock));
    EXPECT_FALSE(Map->Swap(&Lock, &Second));
    EXPECT_EQ(Map->Get({1, 1}), &Lock);

    // As a drop does it: the dragged one is off the array, standing over the other.
    ASSERT_TRUE(Map->Remove(&First));
    // The offset is less than half a cell of size 2, so the position still rounds to (2, 1), where
    // Second stands.
    First.Owner().SetPosition(Map->GridToWorld({2, 1}) + glm::vec3(0.4f, -0.3f, 0.0f));
    Engine::Object* Swapped = nullptr;
    // This form finds the partner from the world position. First is off the array by now, yet
    // Second still receives the cell First came from.
    ASSERT_TRUE(Map->Swap(&First.Owner(), Swapped));
    EXPECT_EQ(Swapped, &Second.Owner());
    EXPECT_EQ(First.CurrentGridPos, glm::ivec2(2, 1));
    EXPECT_EQ(Second.CurrentGridPos, glm::ivec2(0, 0));
    EXPECT_EQ(Map->Get({2, 1}), &First);
    EXPECT_EQ(Map->Get({0, 0}), &Second);
    EXPECT_EQ(Second.Owner().Position(), Map->GridToWorld({0, 0}));

    First.Owner().SetPosition(Map->GridToWorld({1, 0}));
    EXPECT_FALSE(Map->Swap(&First.Owner(), Swapped)) << "nothing stands there";
    // The partner of the earlier swap is cleared, so a failed call leaves no stale object behind.
    EXPECT_EQ(Swapped, nullptr);
}

TEST_F(MergeGridTest, PlacingNearAPositionTakesTheNearestFreeCell)
{
    Placed({1, 0});
    GridObject& Newcomer = Thing(None);
    Newcomer.Owner().SetPosition(Map->GridToWorld({1, 0}));
    ASSERT_TRUE(Map->EmplaceNearThePos(&Newcomer, 5, true));
    // The cell (1, 0) is taken and the search goes up its column first, which gives (1, 1).
    EXPECT_EQ(Newcomer.CurrentGridPos, glm::ivec2(1, 1));
    EXPECT_TRUE(Map->HasPlace());
    // These four and the two already placed fill all 3 * 2 = 6 cells.
    for (const glm::ivec2 Cell : {glm::ivec2(0, 0), glm::ivec2(2, 0), glm::ivec2(0, 1), glm::ivec2(2, 1)})
        Placed(Cell, Cell.x == 2);
    EXPECT_FALSE(Map->HasPlace()) << "squads and locks fill it";
    EXPECT_EQ(Map->GetFreeCellsAmount(), 0);

    GridObject& Late = Thing(None);
    EXPECT_FALSE(Map->EmplaceNearThePos(&Late, 5, true));
    EXPECT_EQ(Late.CurrentGridPos, None) << "left as it was";
}

TEST_F(MergeGridTest, NeighboursWithAComponentAreListedCellByCell)
{
    Placed({0, 0});
    Placed({1, 0}, true);
    Placed({1, 1});
    // A range of 0 lists the start cell alone.
    EXPECT_EQ(Map->GetObjectsWithComponentInRange<GridObject>({1, 0}, 0).size(), 1u);
    // The start, then its row (itself again) and its column (itself again).
    EXPECT_EQ(Map->GetObjectsWithComponentInRange<GridObject>({1, 0}, 1).size(), 5u);
    // Only three objects stand on the board, so a count of 4 contains a repeat here too. Callers
    // that need each object once have to drop the duplicates.
    EXPECT_EQ(Map->GetObjectsWithComponentInRange_Diagonal<GridObject>({1, 0}, 1).size(), 4u);
    EXPECT_TRUE(Map->GetObjectsWithComponentInRange<GridObject>({7, 0}, 1).empty());
}

} // namespace
