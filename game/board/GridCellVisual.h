#pragma once
// One tile of the board: it shows its lock icon while its cell holds a lock, and hides itself while the row
// below it (y - 1) holds a lock, so the board shows every row up to the first locked one. The hiding is
// decided when the tile is made and each time it is enabled; unlocking a cell refreshes only its icon.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <glm/vec2.hpp>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class Grid2D;

class GridCellVisual : public Engine::Component
{
public:
    glm::ivec2 GridPos{0, 0};
    Engine::Ref<Engine::Object> LockIcon;
    /// The board's model, which outlives its tiles.
    const Grid2D* MyGrid = nullptr;

    static void Describe(Engine::Fields<GridCellVisual>& InFields);

    void Init(glm::ivec2 InGridPos, const Grid2D* InGrid2DData);
    void Refresh(const Grid2D* InGrid2DData);
    void DisableIfPrevRowHasLockedCells();

protected:
    void OnEnable() override;
};

} // namespace Kelvarn
