/*
 * Sets a tile's lock icon and hides the tile by asking the board's model about its own cell and
 * the row below.
 */
#include "game/board/GridCellVisual.h"

#include "engine/core/JsonFields.h"
#include "game/board/Grid2D.h"
#include "game/board/GridObject.h"

namespace Kelvarn
{

void GridCellVisual::Describe(Engine::Fields<GridCellVisual>& InFields)
{
    InFields.Add("LockIcon", &GridCellVisual::LockIcon);
}

void GridCellVisual::Init(glm::ivec2 InGridPos, const Grid2D* InGrid2DData)
{
    // Both fields are set first, since Refresh and the row test read them.
    MyGrid = InGrid2DData;
    GridPos = InGridPos;
    Refresh(InGrid2DData);
    DisableIfPrevRowHasLockedCells();
}

void GridCellVisual::Refresh(const Grid2D* InGrid2DData)
{
    MyGrid = InGrid2DData;
    const GridObject* Standing = MyGrid ? MyGrid->GetGridObject(GridPos) : nullptr;
    if (Engine::Object* Icon = LockIcon.Get())
        Icon->SetActive(Standing && Standing->bStatic);
}

void GridCellVisual::DisableIfPrevRowHasLockedCells()
{
    // This can hide a tile but not show one; a tile enabled before Init has no grid yet and is
    // left alone.
    if (MyGrid && MyGrid->RowHasLockedCells(GridPos.y - 1))
        Owner().SetActive(false);
}

void GridCellVisual::OnEnable()
{
    DisableIfPrevRowHasLockedCells();
}

} // namespace Kelvarn
