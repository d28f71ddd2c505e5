/*
 * Checks grid pathfinding on two levels: bare searches over a PathGrid, and whole worlds stepped
 * frame by frame with followers, obstacles and colliders in them. The search tests work out the
 * answer a second way, by a plain A* or by a flood of least costs, and compare the two over seeded
 * random layouts. The walking tests place fixed circles or units, set destinations, run simulated
 * seconds and then look only at where everybody stands. All of them share a fixture with one grid
 * of 20 by 20 units. Cells blocked by hand are counted marks, so the tests that reuse a grid take
 * back every mark they made.
 */
#include "engine/paths/GridObstacle.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathGrid.h"
#include "engine/paths/PathSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/World.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Engine;

// The cost of the shortest eight-way walk over open cells: the smaller difference is covered by
// diagonals of 1.41421356, the rest by straight steps of 1. From (0,0) to (3,5) that is 5 +
// 0.41421356 * 3 = 6.243, the same as three diagonals and two straight steps.
float Octile(glm::ivec2 InA, glm::ivec2 InB)
{
    const glm::ivec2 D = glm::abs(InA - InB);
    return static_cast<float>(std::max(D.x, D.y)) + (1.41421356f - 1.0f) * static_cast<float>(std::min(D.x, D.y));
}

/// The search put as plainly as it can be: A* over the walkable cells (8 ways, no cut corners) with the octile
/// estimate, the open cell of least estimate first and the lower index of equals, at most InMaxNodes opened. It
/// stops once it has opened a cell as near the goal as any walkable cell within eight rings of it, when one
/// is within nine steps, and ends on the nearest cell it opened, the cheaper of equals.
std::vector<glm::ivec2> PlainSearch(const PathGrid& InGrid, glm::ivec2 InFrom, glm::ivec2 InTo, int InMaxNodes)
{
    // Stays infinite when the whole square of 17 by 17 cells round the goal is blocked; the search
    // is then never settled early.
    float Least = std::numeric_limits<float>::infinity();
    for (int Dy = -8; Dy <= 8; ++Dy)
        for (int Dx = -8; Dx <= 8; ++Dx)
            if (InGrid.IsWalkable(InTo + glm::ivec2(Dx, Dy)))
                Least = std::min(Least, Octile(InTo + glm::ivec2(Dx, Dy), InTo));
    // A cell outside the square is at least nine steps away, so a least distance of up to 9 cannot
    // be beaten from out there. A corner cell of the square lies 11.3 away and proves nothing,
    // hence the fall back to 0, which only opening the goal itself can meet. With a free goal the
    // least is 0 as well; with the 5 by 5 cells round it blocked it is 3.
    const float Settled = Least <= 9.0f ? Least : 0.0f;

    // Cells are numbered row by row: on a grid 30 wide, (2,3) is 3 * 30 + 2 = 92. The numbering
    // matters beyond storage, since it decides between open cells of equal estimate.
    const int Width = InGrid.Width();
    const auto IndexOf = [&](glm::ivec2 InCell) { return InCell.y * Width + InCell.x; };
    const auto CellOf = [&](int InIndex) { return glm::ivec2(InIndex % Width, InIndex / Width); };
    const int Start = IndexOf(InFrom);
    std::vector<float> Cost(static_cast<std::size_t>(Width * InGrid.Depth()), std::numeric_limits<float>::infinity());
    std::vector<int> Parent(Cost.size(), -1);
    std::vector<bool> Closed(Cost.size(), false);
    // Pairs sort by estimate and then by index, so the first entry is the one to open next. The
    // start is taken as it is, without asking whether it is walkable, so a search may set out from
    // a blocked cell.
    std::set<std::pair<float, int>> Open{{Octile(InFrom, InTo), Start}};
    Cost[Start] = 0.0f;
    int Best = Start;
    // With a cap of 0 nothing is opened, the best cell stays the start and the path comes out
    // empty.
    for (int Opened = 0; !Open.empty() && Opened < InMaxNodes; ++Opened)
    {
        const int Here = Open.begin()->second;
        Open.erase(Open.begin());
        Closed[Here] = true;
        const glm::ivec2 Cell = CellOf(Here);
        const float Left = Octile(Cell, InTo);
        const float BestLeft = Octile(CellOf(Best), InTo);
        // Distances are compared exactly, without a tolerance, because the test that uses this
        // wants the same choice among equals and not merely one as good.
        if (Left < BestLeft || (Left == BestLeft && Cost[Here] < Cost[Best]))
            Best = Here;
        // Asked after the best cell is updated and before the neighbours are looked at, so the
        // cell that settles the search still counts as opened but adds nothing to the open set.
        if (Octile(CellOf(Best), InTo) <= Settled)
            break;
        for (int Dy = -1; Dy <= 1; ++Dy)
            for (int Dx = -1; Dx <= 1; ++Dx)
            {
                const glm::ivec2 Step = Cell + glm::ivec2(Dx, Dy);
                const bool bDiagonal = Dx != 0 && Dy != 0;
                // A diagonal needs both cells beside it free. The test also keeps steps on the
                // grid, and has to come before the index is taken: (-1,3) on a grid 30 wide would
                // become 89, which is the cell (29,2).
                if ((Dx == 0 && Dy == 0) || !InGrid.IsWalkable(Step) ||
                    (bDiagonal &&
                     (!InGrid.IsWalkable(Cell + glm::ivec2(Dx, 0)) || !InGrid.IsWalkable(Cell + glm::ivec2(0, Dy)))))
                    continue;
                const int At = IndexOf(Step);
                const float Reached = Cost[Here] + (bDiagonal ? 1.41421356f : 1.0f);
                // An equal cost does not replace the known way in, so the first parent found wins
                // and the order of the two loops above shapes the path. It also keeps the start,
                // at cost 0, from ever getting a parent.
                if (Reached >= Cost[At])
                    continue;
                // An opened cell keeps the cheaper way in, but is not opened again.
                if (!Closed[At])
                {
                    // The old entry is found by computing its key again from the old cost, so this
                    // must run before the cost is overwritten below. For a cell not reached
                    // before, the key is infinite and nothing is erased.
                    Open.erase({Cost[At] + Octile(Step, InTo), At});
                    Open.insert({Reached + Octile(Step, InTo), At});
                }
                Cost[At] = Reached;
                Parent[At] = Here;
            }
    }
    std::vector<glm::ivec2> Path;
    // Follows the parents back from the best cell and then turns the list round. The start is left
    // out, so an empty path means that the search ends where it began.
    for (int At = Best; At != Start; At = Parent[At])
        Path.push_back(CellOf(At));
    return {Path.rbegin(), Path.rend()};
}

// Gives each test its own world with one grid in it. No scan is asked for here: the tests place
// their posts first and then scan, or run a frame before they use the cells.
class PathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object& Arena = TheWorld.Create("Arena");
        Grid = &Arena.Add<PathGrid>();
        Grid->Size = {20.0f, 20.0f};
    }

    /// A fixed solid circle: something to walk round.
    void Post(glm::vec2 InAt, float InRadius = 0.5f)
    {
        // No RigidBody2D is added, and that is what makes the circle fixed in the eyes of a scan;
        // the units below have one and are not taken for walls.
        Object& Made = TheWorld.Create("Post");
        Made.SetPosition(glm::vec3(InAt, 0.0f));
        Made.Add<CircleCollider2D>().Radius = InRadius;
    }

    /// A unit as the fight makes them: body, circle, obstacle and follower.
    Object& Unit(const std::string& InName, glm::vec2 InAt)
    {
        Object& Made = TheWorld.Create(InName);
        Made.SetPosition(glm::vec3(InAt, 0.0f));
        Made.Add<RigidBody2D>();
        Made.Add<CircleCollider2D>();
        Made.Add<GridObstacle>();
        Made.Add<PathFollower>();
        return Made;
    }

    // A frame is a sixtieth of a second, so 60 * N frames are N simulated seconds.
    void Frames(int InCount)
    {
        for (int I = 0; I < InCount; ++I)
            TheWorld.Step(1.0f / 60.0f);
    }

    World TheWorld;
    // Points at the component that the Arena object in the world above holds; it is set anew
    // before each test.
    PathGrid* Grid = nullptr;
};

// The walker has a follower but neither body nor collider, so nothing except its path can keep it
// out of the wall. The straight line to its destination runs through the wall's middle.
TEST_F(PathsTest, AFollowerWalksRoundAWallToItsDestinationFacingWhereItGoes)
{
    // Seventeen posts of radius 0.5, half a unit apart, overlap into one wall from -4.5 to 4.5.
    for (float X = -4.0f; X <= 4.0f; X += 0.5f)
        Post({X, 0.0f});
    PathSystem::Of(TheWorld).ScanAll();
    Object& Walker = TheWorld.Create("Walker");
    Walker.SetPosition({0.0f, -4.0f, 0.0f});
    PathFollower& Follower = Walker.Add<PathFollower>();
    Follower.SetDestination({0.0f, 4.0f, 0.0f});

    float Closest = 1e9f;
    // Gives up after 720 frames, twelve simulated seconds, and leaves early once the walker is
    // within a hundredth of its destination.
    for (int I = 0; I < 60 * 12 && glm::distance(glm::vec2(Walker.Position()), glm::vec2(0.0f, 4.0f)) > 0.01f; ++I)
    {
        Frames(1);
        const glm::vec2 At(Walker.Position());
        // Only positions level with the wall count. The least distance from the middle seen there
        // tells whether the walker passed beyond the last post's centre at 4.
        if (std::abs(At.y) < 0.5f)
            Closest = std::min(Closest, std::abs(At.x));
    }
    // The loop may end on the very frame of arrival, so the follower gets two more before it is
    // asked whether it still walks.
    Frames(2);
    EXPECT_NEAR(Walker.Position().y, 4.0f, 0.05f);
    EXPECT_GT(Closest, 4.0f) << "it went round the wall, not through it";
    EXPECT_FALSE(Follower.IsWalking());
    // For a unit axis, a y above 0.5 means pointing less than 60 degrees away from +y.
    EXPECT_GT(Walker.AxisY().y, 0.5f) << "it faces along its last stretch";
}

// The destination itself is free ground but cannot be entered, so the follower has to settle for a
// cell outside the ring and must also stop walking there.
TEST_F(PathsTest, AnUnreachableDestinationGivesTheNearestReachableCell)
{
    // A closed ring of posts round the destination.
    for (int I = 0; I < 24; ++I)
    {
        // Posts stand 15 degrees apart on a circle of radius 2, which puts neighbouring centres
        // about 0.52 apart. With a radius of 0.4 each they overlap, so the ring has no gap.
        const float A = glm::two_pi<float>() * static_cast<float>(I) / 24.0f;
        Post({5.0f + 2.0f * std::cos(A), 2.0f * std::sin(A)}, 0.4f);
    }
    PathSystem::Of(TheWorld).ScanAll();
    Object& Walker = TheWorld.Create("Walker");
    Walker.SetPosition({-5.0f, 0.0f, 0.0f});
    PathFollower& Follower = Walker.Add<PathFollower>();
    Follower.SetDestination({5.0f, 0.0f, 0.0f});
    Frames(60 * 6);
    // The ring's outer rim is 2.0 + 0.4 = 2.4 from its centre. The bounds below thus allow a stop
    // at most 0.8 beyond the rim and rule out one inside the line of post centres.
    const float FromCenter = glm::distance(glm::vec2(Walker.Position()), glm::vec2(5.0f, 0.0f));
    EXPECT_GT(FromCenter, 2.0f);
    EXPECT_LT(FromCenter, 3.2f) << "it stands against the ring";
    EXPECT_FALSE(Follower.IsWalking());
}

// Compares the distance left and the cost of the path rather than the cells, because several paths
// can be equally good. The exact cells are the business of the next test.
TEST_F(PathsTest, ASearchEndsOnTheReachableCellNearestItsGoalTheCheaperOfEquals)
{
    // Against every cell's least cost from the start (8 ways, no cut corners): the search ends on the cell
    // nearest the goal among those it can reach, at that cell's least cost, whether the goal is free, stands
    // in a crowd or is walled off.
    Frames(1);
    // The seed is fixed, so a failing trial comes back on the next run.
    std::mt19937 Dice(7);
    std::vector<glm::ivec2> Marked;
    for (int Trial = 0; Trial < 90; ++Trial)
    {
        // Takes back exactly what the last trial put down. A cell drawn twice was marked twice and
        // also listed twice, so every +1 meets its -1 and the grid is free again.
        for (const glm::ivec2 Cell : Marked)
            Grid->Mark(Cell, -1);
        Marked.clear();
        const auto AnyCell = [&] { return glm::ivec2(Dice() % Grid->Width(), Dice() % Grid->Depth()); };
        const glm::ivec2 From = AnyCell(), To = AnyCell();
        // A crowd round the goal, a wider one, or blocks anywhere.
        const int Reach = Trial % 3 == 0 ? 3 : 6;
        // The remainder runs from 0 to twice the reach, and taking the reach off centres it: for
        // 3, the draws 0 to 6 become offsets of -3 to 3.
        const auto NearGoal = [&]
        { return To + glm::ivec2(Dice() % (2 * Reach + 1), Dice() % (2 * Reach + 1)) - Reach; };
        // Up to 699 draws fall on 49 cells at reach 3 or on 169 at reach 6, so many trials bury
        // the goal completely while others leave gaps.
        const int Blocks = static_cast<int>(Dice() % 700);
        // Draws off the grid are dropped, and the start is kept free. The goal may be blocked like
        // any other cell.
        for (int I = 0; I < Blocks; ++I)
            if (const glm::ivec2 Cell = Trial % 3 == 2 ? AnyCell() : NearGoal(); Grid->Contains(Cell) && Cell != From)
            {
                Grid->Mark(Cell, 1);
                Marked.push_back(Cell);
            }

        // Holds the cells reachable from the start with the least cost known so far. A cell that
        // is missing from it cannot be reached.
        std::map<std::pair<int, int>, float> Least{{{From.x, From.y}, 0.0f}};
        std::vector<glm::ivec2> Frontier{From};
        // Goes out in rounds: a cell comes back into the frontier whenever a cheaper way to it
        // turns up, so the costs are final once a round improves nothing.
        while (!Frontier.empty())
        {
            std::vector<glm::ivec2> Next;
            for (const glm::ivec2 Cell : Frontier)
                for (int Dy = -1; Dy <= 1; ++Dy)
                    for (int Dx = -1; Dx <= 1; ++Dx)
                    {
                        const glm::ivec2 Step = Cell + glm::ivec2(Dx, Dy);
                        if ((Dx == 0 && Dy == 0) || !Grid->IsWalkable(Step) ||
                            (Dx != 0 && Dy != 0 &&
                             (!Grid->IsWalkable(Cell + glm::ivec2(Dx, 0)) ||
                              !Grid->IsWalkable(Cell + glm::ivec2(0, Dy)))))
                            continue;
                        const float Cost = Least[{Cell.x, Cell.y}] + (Dx != 0 && Dy != 0 ? 1.41421356f : 1.0f);
                        // The margin keeps sums that differ only by rounding, from adding the same
                        // steps in another order, from counting as improvements.
                        if (const auto Known = Least.find({Step.x, Step.y});
                            Known == Least.end() || Cost < Known->second - 1e-4f)
                        {
                            Least[{Step.x, Step.y}] = Cost;
                            Next.push_back(Step);
                        }
                    }
            Frontier = std::move(Next);
        }
        // Picks the nearest reachable cell and, among those equally near within the margin, the
        // cheapest.
        float BestLeft = 1e9f, BestCost = 0.0f;
        for (const auto& [Cell, Cost] : Least)
        {
            const float Left = Octile({Cell.first, Cell.second}, To);
            if (Left < BestLeft - 1e-4f || (Left < BestLeft + 1e-4f && Cost < BestCost))
            {
                BestLeft = Left;
                BestCost = Cost;
            }
        }

        // The cap is the number of cells, so it cannot cut short a search that opens each cell at
        // most once.
        const std::vector<glm::ivec2> Path =
            PathSystem::Of(TheWorld).Search(*Grid, From, To, Grid->Width() * Grid->Depth());
        const glm::ivec2 End = Path.empty() ? From : Path.back();
        float Cost = 0.0f;
        glm::ivec2 At = From;
        for (const glm::ivec2 Cell : Path)
        {
            // Neighbouring cells are 1 or 1.414 apart, so summing plain distances gives the cost
            // of the path.
            Cost += glm::distance(glm::vec2(Cell), glm::vec2(At));
            At = Cell;
        }
        EXPECT_NEAR(Octile(End, To), BestLeft, 1e-4f) << "trial " << Trial;
        EXPECT_NEAR(Cost, BestCost, 1e-3f) << "trial " << Trial;
    }
}

TEST_F(PathsTest, ASearchTakesTheVeryPathOfAPlainSearchOverTheSameRules)
{
    // The same cells in the same order, on layouts that lead round, into and out of trouble, from starts and to
    // goals anywhere (on blocked cells too, as units stand on their own), with the opened cells capped or not.
    Object& Field = TheWorld.Create("Field");
    // A second grid whose sides differ, so that mixing up width and depth shows. At half a unit
    // per cell, 15 by 23 units make the 30 by 46 cells asserted below.
    PathGrid& Uneven = Field.Add<PathGrid>();
    Uneven.Size = {15.0f, 23.0f};
    Uneven.Scan();
    ASSERT_EQ(Uneven.Width(), 30);
    ASSERT_EQ(Uneven.Depth(), 46);
    std::mt19937 Dice(11);
    const auto AnyCell = [&]
    {
        // Drawn in a statement of its own because the order in which call arguments are evaluated
        // is unspecified; two draws in one call could swap between compilers.
        const int X = static_cast<int>(Dice() % 30);
        return glm::ivec2(X, Dice() % 46);
    };
    // About 35 cells in a hundred, drawn once up front, so the layout stays the same for every
    // trip over it.
    std::vector<bool> Scatter(std::size_t{30} * 46);
    for (std::size_t I = 0; I < Scatter.size(); ++I)
        Scatter[I] = Dice() % 100 < 35;
    struct LayoutCase
    {
        std::string Name;
        std::function<bool(glm::ivec2)> Blocked;
        glm::ivec2 From;
        glm::ivec2 To;
    };
    // Two of the cases rest on the corner rule. The diagonal wall touches itself only at corners:
    // going from (2,11) to (3,10) would pass between the blocked (2,10) and (3,11), so the wall is
    // closed and its goal out of reach. The shut-in start has only its four straight neighbours
    // blocked, yet no diagonal out is allowed either.
    const std::vector<LayoutCase> Layouts{
        {"open ground", [](glm::ivec2) { return false; }, {2, 3}, {27, 40}},
        {"a wall with a gap at its end", [](glm::ivec2 C) { return C.y == 20 && C.x != 28; }, {4, 2}, {5, 44}},
        {"a diagonal wall, closed to corner cutting", [](glm::ivec2 C) { return C.x == C.y - 8; }, {20, 10}, {3, 30}},
        {"a pocket open away from the start",
         [](glm::ivec2 C)
         { return ((C.x == 8 || C.x == 22) && C.y >= 22 && C.y <= 36) || (C.y == 22 && C.x >= 8 && C.x <= 22); },
         {15, 5},
         {15, 30}},
        {"a goal walled in",
         [](glm::ivec2 C) { return std::max(std::abs(C.x - 15), std::abs(C.y - 30)) == 3; },
         {15, 5},
         {15, 30}},
        {"a goal in a crowd",
         [](glm::ivec2 C) { return std::max(std::abs(C.x - 10), std::abs(C.y - 12)) <= 2; },
         {25, 40},
         {10, 12}},
        {"a start shut in", [](glm::ivec2 C) { return std::abs(C.x - 6) + std::abs(C.y - 6) == 1; }, {6, 6}, {25, 40}},
        {"scattered blocks",
         [&](glm::ivec2 C) { return Scatter[static_cast<std::size_t>(C.y) * 30 + static_cast<std::size_t>(C.x)]; },
         {0, 0},
         {29, 45}},
    };
    // Turns a path into text such as "2,3 3,4 ", so that a failed comparison prints both lists of
    // cells.
    const auto Written = [](const std::vector<glm::ivec2>& InCells)
    {
        std::string Text;
        for (const glm::ivec2 Cell : InCells)
            Text += fmt::format("{},{} ", Cell.x, Cell.y);
        return Text;
    };
    for (const LayoutCase& Layout : Layouts)
    {
        std::vector<glm::ivec2> Marked;
        for (int Y = 0; Y < Uneven.Depth(); ++Y)
            for (int X = 0; X < Uneven.Width(); ++X)
                if (Layout.Blocked({X, Y}))
                {
                    Uneven.Mark({X, Y}, 1);
                    Marked.emplace_back(X, Y);
                }
        // Each layout is tried there and back, then on thirty random trips whose ends may lie on
        // blocked cells.
        std::vector<std::pair<glm::ivec2, glm::ivec2>> Trips{{Layout.From, Layout.To}, {Layout.To, Layout.From}};
        for (int I = 0; I < 30; ++I)
        {
            // Drawn before the goal in a separate statement, again to fix the order of the draws.
            const glm::ivec2 From = AnyCell();
            Trips.emplace_back(From, AnyCell());
        }
        // The caps run from opening nothing, through the start alone and two that can cut a search
        // midway, to all 1380 cells. With 32 trips that makes 160 comparisons per layout.
        for (const auto& [From, To] : Trips)
            for (const int Cap : {0, 1, 40, 500, 30 * 46})
                EXPECT_EQ(Written(PathSystem::Of(TheWorld).Search(Uneven, From, To, Cap)),
                          Written(PlainSearch(Uneven, From, To, Cap)))
                    << Layout.Name << ", from " << From.x << "," << From.y << " to " << To.x << "," << To.y
                    << ", at most " << Cap << " opened";
        // Leaves the grid empty for the next layout, which otherwise would be laid over this one.
        for (const glm::ivec2 Cell : Marked)
            Uneven.Mark(Cell, -1);
    }
}

TEST_F(PathsTest, ACrowdSurroundsAStandingTargetWithoutShovingItOrOverlapping)
{
    Object& Target = Unit("Target", {0.0f, 5.0f});
    std::vector<Object*> Crowd;
    // The twelve start in a row half a unit apart, closer than the 0.9 demanded at the end, so
    // they have to spread out as well as arrive.
    for (int I = 0; I < 12; ++I)
        Crowd.push_back(&Unit(fmt::format("W{}", I), {-2.75f + 0.5f * static_cast<float>(I % 12), -5.0f}));
    // What a brain does: walk to the target, stop once it is within reach.
    std::vector<glm::vec2> Settled;
    for (int I = 0; I < 60 * 15; ++I)
    {
        // Notes the positions one simulated second before the end; any change from here on counts
        // as jostling.
        if (I == 60 * 14)
            for (Object* W : Crowd)
                Settled.emplace_back(W->Position());
        for (Object* W : Crowd)
        {
            PathFollower* Follower = W->Find<PathFollower>();
            const bool bReached = glm::distance(glm::vec2(W->Position()), glm::vec2(Target.Position())) <= 1.6f;
            // Decided anew every frame, so a unit pushed out of reach sets off again.
            Follower->SetCanMove(!bReached);
            if (!bReached)
                Follower->SetDestination(Target.Position());
        }
        Frames(1);
    }

    EXPECT_LT(glm::distance(glm::vec2(Target.Position()), glm::vec2(0.0f, 5.0f)), 0.05f) << "never shoved";
    std::set<int> Sides;
    int Reached = 0;
    for (std::size_t I = 0; I < Crowd.size(); ++I)
    {
        const glm::vec2 At(Crowd[I]->Position());
        const glm::vec2 Off = At - glm::vec2(Target.Position());
        // A tenth more than the distance at which a unit stops, to allow for a little give after
        // it has halted.
        if (glm::length(Off) <= 1.7f)
        {
            ++Reached;
            // Sorts the direction from the target into eighths of a circle. An offset at 30
            // degrees becomes 210 after half a turn is added, and 210 / 45 = 4.67 falls into
            // eighth 4.
            Sides.insert(
                static_cast<int>(std::floor((std::atan2(Off.y, Off.x) + glm::pi<float>()) / (glm::pi<float>() / 4))));
        }
        for (std::size_t J = I + 1; J < Crowd.size(); ++J)
            EXPECT_GT(glm::distance(At, glm::vec2(Crowd[J]->Position())), 0.9f) << I << " and " << J << " overlap";
    }
    EXPECT_GE(Reached, 6) << "more than a queue reaches the target";
    for (std::size_t I = 0; I < Crowd.size(); ++I)
        EXPECT_LT(glm::distance(Settled[I], glm::vec2(Crowd[I]->Position())), 0.05f) << I << " still jostles";
    EXPECT_GE(Sides.size(), 4u) << "they stand round it, not in a line";
}

TEST_F(PathsTest, AFollowerShutInByTheCellsOfAnotherStillSetsOff)
{
    // Help can arrive on top of a toy: the one stands in the cells the other blocks, and both go on, whether
    // the other walks the same way or stands.
    for (const bool bBothWalk : {true, false})
        for (const glm::vec2 Apart : {glm::vec2(0.1f, 0.15f), glm::vec2(0.0f, 0.0f), glm::vec2(0.3f, 0.0f)})
        {
            // Walker and Other are placed on or nearly on each other, in one case at exactly the
            // same point, so each starts among the cells the other blocks.
            Object& Walker = Unit("Walker", {0.0f, -5.0f});
            Object& Other = Unit("Other", glm::vec2(0.0f, -5.0f) + Apart);
            Walker.Find<PathFollower>()->SetDestination({0.0f, 6.0f, 0.0f});
            if (bBothWalk)
                Other.Find<PathFollower>()->SetDestination({0.0f, 6.0f, 0.0f});
            Frames(60 * 8);
            // The bound is wide because in half of the cases both head for the same point and
            // cannot both stand on it.
            EXPECT_LT(glm::distance(glm::vec2(Walker.Position()), glm::vec2(0.0f, 6.0f)), 2.0f)
                << (bBothWalk ? "both walk" : "the other stands") << ", apart by " << Apart.x << ", " << Apart.y;
            // The next pair starts on the same ground, so this one is destroyed and a frame run
            // before it is made.
            Walker.Destroy();
            Other.Destroy();
            Frames(1);
        }
}

TEST_F(PathsTest, AnObstacleMarksItsCellsWhileItsColliderLivesAndFollowsItsObject)
{
    Object& Standing = Unit("Standing", {2.0f, 2.0f});
    Frames(1);
    // The cell comes as an optional; it can be read directly because the point lies well inside
    // the grid.
    const glm::ivec2 Cell = *Grid->CellAt({2.0f, 2.0f});
    EXPECT_FALSE(Grid->IsWalkable(Cell));
    Standing.SetPosition({-3.0f, 1.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(Grid->IsWalkable(Cell));
    EXPECT_FALSE(Grid->IsWalkable(*Grid->CellAt({-3.0f, 1.0f})));
    Standing.Find<CircleCollider2D>()->SetEnabled(false);
    // No frame runs between switching the collider off and the check, so the marks must be gone by
    // the time this call returns.
    Standing.Find<GridObstacle>()->UpdateGraph();
    EXPECT_TRUE(Grid->IsWalkable(*Grid->CellAt({-3.0f, 1.0f}))) << "cleared at once";
}

TEST_F(PathsTest, AScanMarksTheCellsThatFixedSolidCollidersMeetAndNoOthers)
{
    struct PostCase
    {
        glm::vec2 At;
        float Radius;
    };
    // Inside, on cell edges, and partly past the grid's corner and side.
    const std::vector<PostCase> Posts{{{0.0f, 0.0f}, 0.5f},
                                      {{3.25f, -2.0f}, 1.3f},
                                      {{-9.8f, 9.9f}, 0.7f},
                                      {{10.4f, 0.0f}, 1.0f},
                                      {{-4.0f, -6.1f}, 0.2f}};
    for (const PostCase& P : Posts)
        Post(P.At, P.Radius);
    // Has a body, so the scan must not treat it as a wall, though its own obstacle blocks cells
    // round it.
    Unit("Walking", {6.0f, 6.0f});
    Object& Sensor = TheWorld.Create("Sensor");
    Sensor.SetPosition({-6.0f, 3.0f, 0.0f});
    Sensor.Add<CircleCollider2D>().bIsTrigger = true;
    Frames(1);
    Grid->Scan();

    // Cells within a hair of a circle's rim are left out: either answer is right there.
    int Fixed = 0;
    for (int Y = 0; Y < Grid->Depth(); ++Y)
        for (int X = 0; X < Grid->Width(); ++X)
        {
            const glm::vec2 Center = Grid->CellCenter({X, Y});
            // The walking unit marks its own cells as it goes.
            float Margin = glm::distance(Center, {6.0f, 6.0f}) - 1.5f;
            bool bCovered = false;
            for (const PostCase& P : Posts)
            {
                // A post covers a cell whose centre is nearer than its radius plus half a cell.
                // For radius 0.5 and cells of 0.5 the limit is 0.75: a centre at (0.25,0.25) from
                // the post is 0.35 away and covered, one at (0.75,0.25) is 0.79 away and free.
                const float Gap = glm::distance(Center, P.At) - (P.Radius + Grid->NodeSize * 0.5f);
                bCovered |= Gap < -1e-3f;
                Margin = std::min(Margin, std::fabs(Gap));
            }
            Fixed += bCovered ? 1 : 0;
            // A cell well inside one post is checked even when it lies on the rim of another,
            // since its answer is certain.
            if (bCovered || Margin > 1e-3f)
            {
                EXPECT_EQ(Grid->IsWalkable({X, Y}), !bCovered) << X << ", " << Y;
            }
        }
    // Guards against a pass in which hardly any cell was covered to begin with.
    EXPECT_GT(Fixed, 40);
    EXPECT_TRUE(Grid->IsWalkable(*Grid->CellAt({-6.0f, 3.0f}))) << "a trigger is no wall";
}

} // namespace
