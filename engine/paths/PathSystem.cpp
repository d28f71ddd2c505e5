#include "engine/paths/PathSystem.h"

#include "engine/paths/GridObstacle.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathGrid.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <queue>

namespace Engine
{
namespace
{
constexpr float Diagonal = 1.41421356f;

} // namespace

/// The search's working arrays, kept between searches and stamped instead of cleared.
struct PathSystem::SearchScratch
{
    std::vector<float> Cost;
    std::vector<int> From;
    std::vector<std::uint32_t> Seen;
    std::vector<std::uint32_t> Closed;
    std::uint32_t Stamp = 0;
    std::vector<std::pair<float, int>> Open;

    void Prepare(std::size_t InCells)
    {
        if (Seen.size() != InCells)
        {
            Cost.assign(InCells, 0.0f);
            From.assign(InCells, -1);
            Seen.assign(InCells, 0);
            Closed.assign(InCells, 0);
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
};

namespace
{
float Octile(glm::ivec2 InA, glm::ivec2 InB)
{
    const int Dx = std::abs(InA.x - InB.x);
    const int Dy = std::abs(InA.y - InB.y);
    return static_cast<float>(std::max(Dx, Dy)) + (Diagonal - 1.0f) * static_cast<float>(std::min(Dx, Dy));
}
} // namespace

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
    const int Width = InGrid.Width();
    S.Prepare(static_cast<std::size_t>(Width) * InGrid.Depth());
    const auto IndexOf = [Width](glm::ivec2 C) { return C.y * Width + C.x; };
    const auto CellOf = [Width](int I) { return glm::ivec2(I % Width, I / Width); };
    const auto Greater = [](const std::pair<float, int>& A, const std::pair<float, int>& B)
    { return A.first > B.first || (A.first == B.first && A.second > B.second); };

    const int Start = IndexOf(InFrom);
    S.Seen[Start] = S.Stamp;
    S.Cost[Start] = 0.0f;
    S.From[Start] = -1;
    S.Open.emplace_back(Octile(InFrom, InTo), Start);
    int Best = Start;
    float BestLeft = Octile(InFrom, InTo);
    int Opened = 0;
    while (!S.Open.empty() && Opened < InMaxNodes)
    {
        std::pop_heap(S.Open.begin(), S.Open.end(), Greater);
        const int Here = S.Open.back().second;
        S.Open.pop_back();
        if (S.Closed[Here] == S.Stamp)
            continue;
        S.Closed[Here] = S.Stamp;
        ++Opened;
        const glm::ivec2 Cell = CellOf(Here);
        const float Left = Octile(Cell, InTo);
        if (Left < BestLeft || (Left == BestLeft && S.Cost[Here] < S.Cost[Best]))
        {
            Best = Here;
            BestLeft = Left;
        }
        if (Cell == InTo)
            break;
        for (int Dy = -1; Dy <= 1; ++Dy)
            for (int Dx = -1; Dx <= 1; ++Dx)
            {
                if (Dx == 0 && Dy == 0)
                    continue;
                const glm::ivec2 Next = Cell + glm::ivec2(Dx, Dy);
                if (!InGrid.IsWalkable(Next))
                    continue;
                // No corner is cut: a diagonal step needs both cells beside it free.
                if (Dx != 0 && Dy != 0 &&
                    (!InGrid.IsWalkable(Cell + glm::ivec2(Dx, 0)) || !InGrid.IsWalkable(Cell + glm::ivec2(0, Dy))))
                    continue;
                const int There = IndexOf(Next);
                const float Cost = S.Cost[Here] + (Dx != 0 && Dy != 0 ? Diagonal : 1.0f);
                if (S.Seen[There] == S.Stamp && Cost >= S.Cost[There])
                    continue;
                S.Seen[There] = S.Stamp;
                S.Cost[There] = Cost;
                S.From[There] = Here;
                S.Open.emplace_back(Cost + Octile(Next, InTo), There);
                std::push_heap(S.Open.begin(), S.Open.end(), Greater);
            }
    }

    std::vector<glm::ivec2> Path;
    for (int At = Best; At != Start && At >= 0; At = S.From[At])
        Path.push_back(CellOf(At));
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
