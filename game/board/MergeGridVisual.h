#pragma once
// The board's tiles: one per cell, made once from the board's model and kept for the whole scene. They grow in
// one after another when the board is shown and shrink away in the same order when it is hidden (column by
// column, each from row 0 up, 0.02 s apart, each over 0.5 s).

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class Grid2D;
class GridCellVisual;

class MergeGridVisual : public Engine::Component
{
public:
    static constexpr float TileStepSeconds = 0.02f;
    static constexpr float TileTweenSeconds = 0.5f;

    Engine::TemplateRef GridCellPrefab;
    Engine::Ref<Engine::Object> GridCellsParent;
    /// First index the column, second the row.
    std::vector<std::vector<Engine::Ref<GridCellVisual>>> Cells;
    /// The tiles' full scale, as the template gives it.
    glm::vec3 GridCellInitialScale{1.0f};

    static void Describe(Engine::Fields<MergeGridVisual>& InFields);

    /// Makes the tiles, shrunk to nothing until the board is first shown.
    void BeginPlay(const Grid2D& InGrid2D);
    void Toggle(bool bEnable);
    /// Shows or hides the tile's lock icon as its cell is now, and gives the tile's world position.
    glm::vec3 RefreshCell(glm::ivec2 InGridPos, const Grid2D& InGrid2D);
};

} // namespace Kelvarn
