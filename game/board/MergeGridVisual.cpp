/*
 * Builds a grid of tile objects from the board's model and plays their showing and hiding.
 * BeginPlay has to run first: it fills Cells and records the template's scale, which Toggle later
 * grows the tiles back to. Toggle works on the children of the tiles' parent, while RefreshCell
 * goes through Cells by column and row, so the two reach the same tiles by different paths.
 */
#include "game/board/MergeGridVisual.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/tween/Tween.h"
#include "game/board/Grid2D.h"
#include "game/board/GridCellVisual.h"

namespace Kelvarn
{

void MergeGridVisual::Describe(Engine::Fields<MergeGridVisual>& InFields)
{
    InFields.Add("GridCellPrefab", &MergeGridVisual::GridCellPrefab)
        .Add("GridCellsParent", &MergeGridVisual::GridCellsParent);
}

void MergeGridVisual::BeginPlay(const Grid2D& InGrid2D)
{
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    Engine::Object* Parent = GridCellsParent ? GridCellsParent.Get() : &Owner();
    // The table gets its full size before any tile is made, so a tile that can't be made leaves an
    // empty reference at its column and row and the other indices still match the model.
    Cells.assign(static_cast<std::size_t>(InGrid2D.Width),
                 std::vector<Engine::Ref<GridCellVisual>>(static_cast<std::size_t>(InGrid2D.Height)));
    for (int X = 0; X < InGrid2D.Width; ++X)
        for (int Y = 0; Y < InGrid2D.Height; ++Y)
        {
            Engine::Object* Tile = Assets ? Assets->InstantiateNow(GridCellPrefab, Parent) : nullptr;
            if (!Tile)
                continue;
            const float Width = static_cast<float>(InGrid2D.Width);
            const float Height = static_cast<float>(InGrid2D.Height);
            Tile->SetPosition({InGrid2D.CellSize * (static_cast<float>(X) - Width * 0.5f),
                               InGrid2D.CellSize * (static_cast<float>(Y) - Height * 0.5f), 0.0f});
            Tile->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // The scale must be read before it is zeroed below; otherwise Toggle would grow the
            // tiles to nothing.
            GridCellInitialScale = Tile->LocalScale;
            // The first showing grows the tiles in, like every later one.
            Tile->LocalScale = glm::vec3(0.0f);
            GridCellVisual* Cell = Tile->Find<GridCellVisual>();
            if (Cell)
                Cell->Init({X, Y}, &InGrid2D);
            // Cell may be null here when the template has no GridCellVisual; RefreshCell tests for
            // that.
            Cells[static_cast<std::size_t>(X)][static_cast<std::size_t>(Y)] = Cell;
        }
}

void MergeGridVisual::Toggle(bool bEnable)
{
    Engine::Object* Parent = GridCellsParent ? GridCellsParent.Get() : &Owner();
    float Delay = 0.0f;
    const std::vector<Engine::Object*> Tiles = Parent->Children();
    for (Engine::Object* Tile : Tiles)
    {
        // The delay grows before it is used, so the first tile waits 0.02 s. With 25 tiles the
        // last starts at 0.5 s and ends at 1 s.
        Delay += TileStepSeconds;
        const Engine::Ref<Engine::Object> Target(Tile);
        if (bEnable)
        {
            Tile->SetActive(true);
            Engine::Tween::Scale(Target, GridCellInitialScale, TileTweenSeconds).Delay(Delay);
            continue;
        }
        // The tile stays active while it shrinks and is switched off at the end. The callback
        // holds a Ref, since the tile may be gone by then.
        Engine::Tween::Scale(Target, glm::vec3(0.0f), TileTweenSeconds)
            .Delay(Delay)
            .OnComplete(
                [Target]
                {
                    if (Engine::Object* Shrunk = Target.Get())
                        Shrunk->SetActive(false);
                });
    }
}

glm::vec3 MergeGridVisual::RefreshCell(glm::ivec2 InGridPos, const Grid2D& InGrid2D)
{
    // Negative values are refused before the casts to an unsigned type, and the column is checked
    // before it is used to reach its row list. A cell off the table, or one without a tile, gives
    // the zero vector.
    if (InGridPos.x < 0 || InGridPos.y < 0 || static_cast<std::size_t>(InGridPos.x) >= Cells.size() ||
        static_cast<std::size_t>(InGridPos.y) >= Cells[static_cast<std::size_t>(InGridPos.x)].size())
        return glm::vec3(0.0f);
    GridCellVisual* Cell = Cells[static_cast<std::size_t>(InGridPos.x)][static_cast<std::size_t>(InGridPos.y)].Get();
    if (!Cell)
        return glm::vec3(0.0f);
    Cell->Refresh(&InGrid2D);
    return Cell->Owner().Position();
}

} // namespace Kelvarn
