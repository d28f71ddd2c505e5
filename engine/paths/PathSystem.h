#pragma once
// The path-finding of a world: its grids, obstacles and followers. A service made on first use; it moves the
// followers before every physics step, and keeps the obstacles' marks in step with their objects once a frame.

#include "engine/core/Roster.h"
#include "engine/scene/World.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Engine
{
class PathFollower;
class PathGrid;
class GridObstacle;

class PathSystem final
{
public:
    static PathSystem& Of(World& InWorld);

    explicit PathSystem(World& InWorld);
    ~PathSystem();

    /// Scans every grid again, then marks every obstacle anew.
    void ScanAll();
    /// The grid that holds a ground point, else the first one; none without grids.
    PathGrid* GridFor(glm::vec2 InPoint) const;

    /// Cells from one to another over walkable cells (8 ways, no cut corners), at most InMaxNodes opened; when
    /// the goal cannot be reached, to the reachable cell nearest to it. Empty when the start is the best.
    std::vector<glm::ivec2> Search(const PathGrid& InGrid, glm::ivec2 InFrom, glm::ivec2 InTo, int InMaxNodes);
    /// Whether every cell that a straight line crosses is walkable, ignoring the cells within InSkipEnd of
    /// its end.
    static bool LineIsClear(const PathGrid& InGrid, glm::vec2 InFrom, glm::vec2 InTo, float InSkipEnd);

    void Enlist(PathGrid& InGrid);
    void Delist(PathGrid& InGrid);
    void Enlist(PathFollower& InFollower);
    void Delist(PathFollower& InFollower);
    void Enlist(GridObstacle& InObstacle);
    void Delist(GridObstacle& InObstacle);

private:
    struct SearchScratch;
    void BeforeStep(float InSeconds);

    std::unique_ptr<SearchScratch> Scratch;

    World& OwnerWorld;
    std::vector<Ref<PathGrid>> Grids;
    std::vector<Ref<GridObstacle>> Obstacles;
    Roster<PathFollower> Followers;
    std::uint64_t ObstaclesFrame = ~0ull;
};

} // namespace Engine
