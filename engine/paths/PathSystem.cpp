#include "engine/paths/PathSystem.h"

#include "engine/paths/GridObstacle.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathGrid.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace Engine
{
namespace
{
constexpr float Diagonal = 1.41421356f;
/// How far round the goal the search looks for the nearest walkable cell, in rings of cells.
constexpr int SettleRings = 8;

float Octile(glm::ivec2 InA, glm::ivec2 InB)
{
    const int Dx = std::abs(InA.x - InB.x);
    const int Dy = std::abs(InA.y - InB.y);
    return static_cast<float>(std::max(Dx, Dy)) + (Diagonal - 1.0f) * static_cast<float>(std::min(Dx, Dy));
}

/// The least estimate to InTo of any walkable cell (0 for a walkable goal). No cell the search reaches can come
/// nearer, so a search that has reached one this near is done. 0 when that is not known within SettleRings.
float LeastLeft(const PathGrid& InGrid, glm::ivec2 InTo)
{
    float Least = -1.0f;
    for (int Ring = 0; Ring <= SettleRings; ++Ring)
    {
        // The cells of this ring and beyond are at least Ring away.
        if (Least >= 0.0f && static_cast<float>(Ring) >= Least)
            return Least;
        for (int Dy = -Ring; Dy <= Ring; ++Dy)
        {
            // The top and bottom rows whole, the rows between at their two ends.
            const int Step = (Dy == -Ring || Dy == Ring) ? 1 : 2 * Ring;
            for (int Dx = -Ring; Dx <= Ring; Dx += Step)
                if (const glm::ivec2 Cell = InTo + glm::ivec2(Dx, Dy); InGrid.IsWalkable(Cell))
                {
                    const float Left = Octile(Cell, InTo);
                    Least = Least < 0.0f ? Left : std::min(Least, Left);
                }
        }
    }
    return Least >= 0.0f && Least <= static_cast<float>(SettleRings + 1) ? Least : 0.0f;
}
} // namespace

/// The search's working state, kept between searches and stamped instead of cleared, and its open heap. Cells go
/// by their index in the grid's bordered walkability, whose order is the grid's own (row by row), so ties go the
/// same way.
struct PathSystem::SearchScratch
{
    struct Node
    {
        float Cost = 0.0f;
        int From = -1;
        /// Stamp: reached in this search and waiting in the heap; Stamp + 1: opened; less: not reached yet.
        std::uint32_t Visit = 0;
        std::uint32_t HeapSlot = 0;
        /// The estimate from here to the goal.
        float Left = 0.0f;
    };
    /// A heap key: the estimate's bits above the cell. An estimate is never negative, so the keys order as "least
    /// estimate first, ties to the lower index" does, and compare in one step.
    static constexpr std::uint64_t Unused = ~std::uint64_t{0};

    std::vector<Node> Nodes;
    /// A binary heap of the reached cells not yet opened, each in it once: a cheaper way in moves its key up.
    /// Slots from Count on are Unused, so that a last child always has a brother to compare with.
    std::vector<std::uint64_t> Keys;
    std::uint32_t Count = 0;
    std::uint32_t Stamp = 0;
    int Stride = 0;
    glm::ivec2 Goal{0};

    void Prepare(const PathGrid& InGrid, glm::ivec2 InTo)
    {
        Stride = InGrid.Width() + 2;
        Goal = InTo;
        std::fill_n(Keys.begin(), Count, Unused);
        Count = 0;
        if (const std::size_t Cells = InGrid.BorderedWalkable().size(); Nodes.size() < Cells)
        {
            Nodes.resize(Cells);
            Keys.resize(Cells + 1, Unused);
        }
        Stamp += 2;
        if (Stamp == 0)
        {
            for (Node& N : Nodes)
                N.Visit = 0;
            Stamp = 2;
        }
    }

    glm::ivec2 CellOf(int InIndex) const { return {InIndex % Stride - 1, InIndex / Stride - 1}; }

    /// Reaches cell InCell (index InAt) at InCost from InFrom, unless it was already reached as cheaply. An opened
    /// cell takes the cheaper way in but is not opened again.
    void Reach(int InAt, glm::ivec2 InCell, float InCost, int InFrom)
    {
        Node& N = Nodes[InAt];
        std::uint32_t Slot = 0;
        if (N.Visit >= Stamp)
        {
            if (InCost >= N.Cost)
                return;
            N.Cost = InCost;
            N.From = InFrom;
            if (N.Visit != Stamp)
                return;
            Slot = N.HeapSlot;
        }
        else
        {
            N.Cost = InCost;
            N.From = InFrom;
            N.Visit = Stamp;
            N.Left = Octile(InCell, Goal);
            Slot = Count++;
        }
        const float Estimate = InCost + N.Left;
        Rise(Slot, std::uint64_t{std::bit_cast<std::uint32_t>(Estimate)} << 32 | static_cast<std::uint32_t>(InAt));
    }

    /// The open cell of least estimate, ties to the lower index, out of the heap; -1 when none is open.
    int TakeBest()
    {
        if (Count == 0)
            return -1;
        const auto Best = static_cast<int>(static_cast<std::uint32_t>(Keys[0]));
        const std::uint64_t Last = std::exchange(Keys[--Count], Unused);
        if (Count > 0)
            Sink(Last);
        return Best;
    }

    /// Reaches every walkable neighbour of InCell (index InHere); a diagonal step needs both cells beside it
    /// free, so that no corner is cut. Which order they are reached in does not matter: the heap's order is
    /// total. The border spares the bounds tests.
    void ReachNeighbours(const std::uint8_t* InWalkable, int InHere, glm::ivec2 InCell)
    {
        const float Straight = Nodes[InHere].Cost + 1.0f;
        const float Slant = Nodes[InHere].Cost + Diagonal;
        const int Up = Stride;
        const bool bEast = InWalkable[InHere + 1] != 0;
        const bool bWest = InWalkable[InHere - 1] != 0;
        const bool bNorth = InWalkable[InHere + Up] != 0;
        const bool bSouth = InWalkable[InHere - Up] != 0;
        if (bEast)
            Reach(InHere + 1, InCell + glm::ivec2(1, 0), Straight, InHere);
        if (bWest)
            Reach(InHere - 1, InCell + glm::ivec2(-1, 0), Straight, InHere);
        if (bNorth)
            Reach(InHere + Up, InCell + glm::ivec2(0, 1), Straight, InHere);
        if (bSouth)
            Reach(InHere - Up, InCell + glm::ivec2(0, -1), Straight, InHere);
        if (bEast && bNorth && InWalkable[InHere + Up + 1] != 0)
            Reach(InHere + Up + 1, InCell + glm::ivec2(1, 1), Slant, InHere);
        if (bWest && bNorth && InWalkable[InHere + Up - 1] != 0)
            Reach(InHere + Up - 1, InCell + glm::ivec2(-1, 1), Slant, InHere);
        if (bEast && bSouth && InWalkable[InHere - Up + 1] != 0)
            Reach(InHere - Up + 1, InCell + glm::ivec2(1, -1), Slant, InHere);
        if (bWest && bSouth && InWalkable[InHere - Up - 1] != 0)
            Reach(InHere - Up - 1, InCell + glm::ivec2(-1, -1), Slant, InHere);
    }

private:
    void Place(std::uint32_t InSlot, std::uint64_t InKey)
    {
        Keys[InSlot] = InKey;
        Nodes[static_cast<std::uint32_t>(InKey)].HeapSlot = InSlot;
    }

    /// Puts InKey in slot InSlot or above it, moving the keys greater than it down.
    void Rise(std::uint32_t InSlot, std::uint64_t InKey)
    {
        while (InSlot > 0)
        {
            const std::uint32_t Parent = (InSlot - 1) / 2;
            if (Keys[Parent] <= InKey)
                break;
            Place(InSlot, Keys[Parent]);
            InSlot = Parent;
        }
        Place(InSlot, InKey);
    }

    /// Puts InKey in the top slot or below it, moving the lesser child up at each step down.
    void Sink(std::uint64_t InKey)
    {
        std::uint32_t Slot = 0;
        for (std::uint32_t Child = 1; Child < Count; Child = 2 * Slot + 1)
        {
            std::uint64_t Least = Keys[Child];
            if (const std::uint64_t Brother = Keys[Child + 1]; Brother < Least)
            {
                Least = Brother;
                ++Child;
            }
            if (InKey <= Least)
                break;
            Place(Slot, Least);
            Slot = Child;
        }
        Place(Slot, InKey);
    }
};

PathSystem& PathSystem::Of(World& InWorld)
{
    if (PathSystem* Existing = InWorld.Service<PathSystem>())
        return *Existing;
    PathSystem& Made = InWorld.SetService(std::make_shared<PathSystem>(InWorld));
    PhysicsWorld2D::Of(InWorld).AddStepHook([&Made](float InSeconds) { Made.BeforeStep(InSeconds); });
    return Made;
}

PathSystem::PathSystem(World& InWorld) : Scratch(std::make_unique<SearchScratch>()), OwnerWorld(InWorld)
{
}

PathSystem::~PathSystem() = default;

void PathSystem::ScanAll()
{
    for (const Ref<GridObstacle>& Obstacle : Obstacles)
        if (Obstacle)
            Obstacle->Clear();
    for (const Ref<PathGrid>& Grid : Grids)
        if (Grid)
            Grid->Scan();
    for (const Ref<GridObstacle>& Obstacle : Obstacles)
        if (Obstacle)
            Obstacle->UpdateGraph();
}

PathGrid* PathSystem::GridFor(glm::vec2 InPoint) const
{
    PathGrid* First = nullptr;
    for (const Ref<PathGrid>& Grid : Grids)
        if (PathGrid* G = Grid.Get())
        {
            if (G->CellAt(InPoint))
                return G;
            First = First ? First : G;
        }
    return First;
}

std::vector<glm::ivec2> PathSystem::Search(const PathGrid& InGrid, glm::ivec2 InFrom, glm::ivec2 InTo, int InMaxNodes)
{
    SearchScratch& S = *Scratch;
    S.Prepare(InGrid, InTo);
    const std::uint8_t* Walkable = InGrid.BorderedWalkable().data();
    const int Start = InGrid.BorderedIndex(InFrom);
    S.Reach(Start, InFrom, 0.0f, -1);
    // Where no path reaches the goal, the path leads to the closest cell it reached, the cheaper of equals.
    int Best = Start;
    float BestLeft = Octile(InFrom, InTo);
    // Cells come off the heap in order of cost and estimate, so once a cell as near as any can be is reached,
    // no later one is nearer, nor as near and cheaper. The goal itself is that near when it is free or the start.
    const float Settled = LeastLeft(InGrid, InTo);
    for (int Opened = 0; Opened < InMaxNodes; ++Opened)
    {
        const int Here = S.TakeBest();
        if (Here < 0)
            break;
        S.Nodes[Here].Visit = S.Stamp + 1;
        const float Left = S.Nodes[Here].Left;
        if (Left < BestLeft || (Left == BestLeft && S.Nodes[Here].Cost < S.Nodes[Best].Cost))
        {
            Best = Here;
            BestLeft = Left;
        }
        if (BestLeft <= Settled)
            break;
        S.ReachNeighbours(Walkable, Here, S.CellOf(Here));
    }

    std::vector<glm::ivec2> Path;
    for (int At = Best; At != Start && At >= 0; At = S.Nodes[At].From)
        Path.push_back(S.CellOf(At));
    std::reverse(Path.begin(), Path.end());
    return Path;
}

bool PathSystem::LineIsClear(const PathGrid& InGrid, glm::vec2 InFrom, glm::vec2 InTo, float InSkipEnd)
{
    const float Length = glm::distance(InFrom, InTo);
    const float Checked = Length - InSkipEnd;
    if (Checked <= 0.0f)
        return true;
    const glm::vec2 Along = (InTo - InFrom) / Length;
    const float Step = InGrid.NodeSize * 0.5f;
    const glm::vec2 Origin = InGrid.Origin();
    for (float Travelled = Step; Travelled <= Checked; Travelled += Step)
    {
        const std::optional<glm::ivec2> Cell = InGrid.CellAt(InFrom + Along * Travelled, Origin);
        if (!Cell || !InGrid.IsWalkable(*Cell))
            return false;
    }
    return true;
}

void PathSystem::BeforeStep(float InSeconds)
{
    if (const std::uint64_t Frame = OwnerWorld.Time().Frame; Frame != ObstaclesFrame)
    {
        ObstaclesFrame = Frame;
        std::erase_if(Obstacles, [](const Ref<GridObstacle>& O) { return !O; });
        for (const Ref<GridObstacle>& Obstacle : Obstacles)
            Obstacle->UpdateGraph();
    }
    for (std::size_t I = 0, N = Followers.Size(); I < N; ++I)
        if (PathFollower* Follower = Followers.At(I))
            Follower->Step(GridFor(glm::vec2(Follower->Owner().Position())), InSeconds);
    // A follower's place among the live ones sets the beat it plans on.
    Followers.CloseHoles();
}

void PathSystem::Enlist(PathGrid& InGrid)
{
    if (std::find(Grids.begin(), Grids.end(), Ref<PathGrid>(InGrid)) == Grids.end())
        Grids.emplace_back(InGrid);
}

void PathSystem::Delist(PathGrid& InGrid)
{
    std::erase_if(Grids, [&](const Ref<PathGrid>& G) { return !G || G.Get() == &InGrid; });
}

void PathSystem::Enlist(PathFollower& InFollower)
{
    Followers.Add(InFollower);
}

void PathSystem::Delist(PathFollower& InFollower)
{
    Followers.Remove(InFollower);
}

void PathSystem::Enlist(GridObstacle& InObstacle)
{
    if (std::find(Obstacles.begin(), Obstacles.end(), Ref<GridObstacle>(InObstacle)) == Obstacles.end())
        Obstacles.emplace_back(InObstacle);
}

void PathSystem::Delist(GridObstacle& InObstacle)
{
    std::erase_if(Obstacles, [&](const Ref<GridObstacle>& O) { return !O || O.Get() == &InObstacle; });
}

} // namespace Engine
