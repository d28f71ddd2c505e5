#include "engine/paths/PathSystem.h"

#include "engine/paths/GridObstacle.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathGrid.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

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

/// The search's working arrays, kept between searches and stamped instead of cleared, and its open heap.
struct PathSystem::SearchScratch
{
    struct OpenCell
    {
        float Estimate = 0.0f;
        int Cell = 0;
    };
    /// The heap's order: least estimate first, ties to the lower index.
    struct Later
    {
        bool operator()(const OpenCell& InA, const OpenCell& InB) const
        {
            return InA.Estimate > InB.Estimate || (InA.Estimate == InB.Estimate && InA.Cell > InB.Cell);
        }
    };

    std::vector<float> Cost;
    std::vector<int> From;
    std::vector<std::uint32_t> Seen;
    std::vector<std::uint32_t> Closed;
    std::uint32_t Stamp = 0;
    std::vector<OpenCell> Open;
    int Width = 0;

    void Prepare(int InWidth, int InDepth)
    {
        Width = InWidth;
        const auto Cells = static_cast<std::size_t>(InWidth) * static_cast<std::size_t>(InDepth);
        if (Seen.size() != Cells)
        {
            Cost.assign(Cells, 0.0f);
            From.assign(Cells, -1);
            Seen.assign(Cells, 0);
            Closed.assign(Cells, 0);
            Stamp = 0;
        }
        if (++Stamp == 0)
        {
            std::fill(Seen.begin(), Seen.end(), 0);
            std::fill(Closed.begin(), Closed.end(), 0);
            Stamp = 1;
        }
        Open.clear();
    }

    int IndexOf(glm::ivec2 InCell) const { return InCell.y * Width + InCell.x; }
    glm::ivec2 CellOf(int InIndex) const { return {InIndex % Width, InIndex / Width}; }

    /// Reaches InCell at InCost from InFrom, unless it was already reached as cheaply.
    void Reach(glm::ivec2 InCell, float InCost, int InFrom, glm::ivec2 InTo)
    {
        const int At = IndexOf(InCell);
        if (Seen[At] == Stamp && InCost >= Cost[At])
            return;
        Seen[At] = Stamp;
        Cost[At] = InCost;
        From[At] = InFrom;
        Open.push_back({InCost + Octile(InCell, InTo), At});
        std::push_heap(Open.begin(), Open.end(), Later());
    }

    /// The open cell of least estimate, ties to the lower index; -1 when none is open.
    int TakeBest()
    {
        if (Open.empty())
            return -1;
        std::pop_heap(Open.begin(), Open.end(), Later());
        const int Best = Open.back().Cell;
        Open.pop_back();
        return Best;
    }

    /// Reaches every walkable neighbour of InCell (index InHere); a diagonal step needs both cells beside it
    /// free, so that no corner is cut. Which order they are reached in does not matter: the heap's order is
    /// total.
    void ReachNeighbours(const PathGrid& InGrid, int InHere, glm::ivec2 InCell, glm::ivec2 InTo)
    {
        const float Here = Cost[InHere];
        const glm::ivec2 Sides[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        bool bFree[4];
        for (int I = 0; I < 4; ++I)
        {
            bFree[I] = InGrid.IsWalkable(InCell + Sides[I]);
            if (bFree[I])
                Reach(InCell + Sides[I], Here + 1.0f, InHere, InTo);
        }
        // Each corner between a side along x and one along y.
        for (int X = 0; X < 2; ++X)
            for (int Y = 2; Y < 4; ++Y)
                if (const glm::ivec2 Corner = InCell + Sides[X] + Sides[Y];
                    bFree[X] && bFree[Y] && InGrid.IsWalkable(Corner))
                    Reach(Corner, Here + Diagonal, InHere, InTo);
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
    S.Prepare(InGrid.Width(), InGrid.Depth());
    const int Start = S.IndexOf(InFrom);
    S.Reach(InFrom, 0.0f, -1, InTo);
    // Where no path reaches the goal, the path leads to the closest cell it reached, the cheaper of equals.
    int Best = Start;
    float BestLeft = Octile(InFrom, InTo);
    // Cells come off the heap in order of cost and estimate, so once a cell as near as any can be is reached,
    // no later one is nearer, nor as near and cheaper. The goal itself is that near when it is free or the start.
    const float Settled = LeastLeft(InGrid, InTo);
    for (int Opened = 0, Here = S.TakeBest(); Here >= 0 && Opened < InMaxNodes; Here = S.TakeBest())
    {
        if (S.Closed[Here] == S.Stamp)
            continue;
        S.Closed[Here] = S.Stamp;
        ++Opened;
        const glm::ivec2 Cell = S.CellOf(Here);
        const float Left = Octile(Cell, InTo);
        if (Left < BestLeft || (Left == BestLeft && S.Cost[Here] < S.Cost[Best]))
        {
            Best = Here;
            BestLeft = Left;
        }
        if (BestLeft <= Settled)
            break;
        S.ReachNeighbours(InGrid, Here, Cell, InTo);
    }

    std::vector<glm::ivec2> Path;
    for (int At = Best; At != Start && At >= 0; At = S.From[At])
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
    for (float Travelled = Step; Travelled <= Checked; Travelled += Step)
    {
        const std::optional<glm::ivec2> Cell = InGrid.CellAt(InFrom + Along * Travelled);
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
    Followers.Compact();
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
