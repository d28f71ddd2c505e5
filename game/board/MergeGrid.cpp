/*
 * Keeps the board's objects and a cell model in step: each placement goes through Emplace, which
 * moves the object and enters it in the model, and Remove frees its cell by the position the
 * object remembers. BeginPlay builds the model and then the locks, which are static objects
 * occupying cells like any other. Until then the queries answer with null, zero, false or
 * NonValidPos. Swap is built from Remove and Emplace, and a debug view can draw each cell as free
 * or taken.
 */
#include "game/board/MergeGrid.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/visual/Shape.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{
namespace
{
bool IsNone(glm::ivec2 InCell)
{
    return InCell == Constants::Grid::NonValidPos;
}

// The debug view's own colours: it is a developer's aid, never shown to a player.
constexpr Engine::Rgba GizmoFree{0.2f, 0.85f, 0.3f};
constexpr Engine::Rgba GizmoTaken{0.9f, 0.2f, 0.2f};
} // namespace

void MergeGrid::Describe(Engine::Fields<MergeGrid>& InFields)
{
    InFields.Add("GridWidthHeaightCellSize", &MergeGrid::GridWidthHeaightCellSize)
        .Add("LockPrefab", &MergeGrid::LockPrefab)
        .Add("LocksParent", &MergeGrid::LocksParent)
        .Add("bDragGridStateGizmos", &MergeGrid::bDragGridStateGizmos);
}

void MergeGrid::BeginPlay()
{
    // One vector carries three settings: x and y are rounded to the column and row counts, z is
    // the cell size. So (5, 4, 1.5) gives 5 by 4 cells of size 1.5. The model must exist before
    // the locks are made, as MakeLocks uses it unchecked.
    Model.emplace(Engine::RoundToInt(GridWidthHeaightCellSize.x), Engine::RoundToInt(GridWidthHeaightCellSize.y),
                  GridWidthHeaightCellSize.z);
    InitLockedCells();
}

void MergeGrid::InitLockedCells()
{
    if (!TheGameMode::Exist())
        return;
    const UserController* User = TheGameMode::I().User();
    // With no locked cells GridLocks stays unset, which UnlockCell treats like an empty list.
    if (!User || User->LockedGridCells().empty())
        return;
    MakeLocks(User->LockedGridCells());
}

void MergeGrid::MakeLocks(const std::vector<glm::ivec2>& InCells)
{
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    GridLocks.emplace();
    for (const glm::ivec2 Cell : InCells)
    {
        Engine::Object* Made = Assets ? Assets->InstantiateNow(LockPrefab, LocksParent.Get()) : nullptr;
        GridObject* Lock = Made ? Made->Find<GridObject>() : nullptr;
        if (!Lock)
        {
            Engine::Log::Error(fmt::format("Unable to lock grid cell! ({}, {})", Cell.x, Cell.y), &Owner());
            continue;
        }
        // This flag is what marks a lock: IsCellLocked looks for it and Swap refuses to move an
        // object that has it.
        Lock->bStatic = true;
        // Set before SetGridObject, which is given no cell and has to take it from the object.
        Lock->CurrentGridPos = Cell;
        Lock->SizeInCells = {1, 1};
        if (Model->SetGridObject(*Lock))
            Made->SetPosition(GridToWorld(Cell));
        else
            Engine::Log::Error(fmt::format("Unable to lock grid cell! ({}, {})", Cell.x, Cell.y), Made);
        // Kept in the order of the player's record, which is the order in which UnlockCell opens
        // them.
        GridLocks->emplace_back(Lock);
    }
}

glm::ivec2 MergeGrid::UnlockCell()
{
    // Takes locks from the front and passes over those whose object is gone. With locks on (0, 0)
    // and (1, 0), the first call gives (0, 0), the second (1, 0) and a third NonValidPos.
    while (Model && GridLocks && !GridLocks->empty())
    {
        const Engine::Ref<GridObject> First = GridLocks->front();
        GridLocks->erase(GridLocks->begin());
        GridObject* Lock = First.Get();
        if (!Lock)
            continue;
        const glm::ivec2 Cell = Lock->CurrentGridPos;
        // The cell is freed before the object is destroyed, so the model is not left pointing at a
        // dead lock.
        Model->RemoveObjectFromGrid(Cell);
        Tamblo::CustomDestroy(&Lock->Owner());
        return Cell;
    }
    return Constants::Grid::NonValidPos;
}

bool MergeGrid::IsCellLocked(glm::ivec2 GridPos) const
{
    const GridObject* Found = Get(GridPos);
    return Found && Found->bStatic;
}

GridObject* MergeGrid::Get(glm::ivec2 GridPos) const
{
    return Model ? Model->GetGridObject(GridPos) : nullptr;
}

glm::vec3 MergeGrid::GridToWorld(glm::ivec2 GridPos) const
{
    if (!Model)
        return glm::vec3(0.0f);
    bool bValid = false;
    // Cells lie on the plane z = 0.
    return glm::vec3(Model->GetWorldPosition(GridPos, bValid), 0.0f);
}

glm::ivec2 MergeGrid::WorldToGrid(glm::vec3 WorldPos) const
{
    if (!Model)
        return Constants::Grid::NonValidPos;
    bool bValid = false;
    return Model->GetGridPosition(WorldPos, bValid);
}

int MergeGrid::GetFreeCellsAmount() const
{
    return Model ? Model->GetFreeCellsAmount() : 0;
}

bool MergeGrid::HasPlace() const
{
    // Searches from the world origin, diagonals included, to a depth of 10; NonValidPos means no
    // free cell was found.
    return Model && !IsNone(Model->GetNearestFreeCell(glm::vec3(0.0f), true, 10));
}

bool MergeGrid::HasPlace(const Engine::Object* GO) const
{
    return GO && HasPlace(GO->Find<GridObject>());
}

bool MergeGrid::HasPlace(const GridObject* GObject) const
{
    if (!GObject || !Model)
        return false;
    // Tests the object's whole size from the cell under its present position, not from the cell it
    // remembers.
    return Model->AreCellsFree(WorldToGrid(GObject->Owner().Position()), GObject->SizeInCells);
}

bool MergeGrid::Emplace(Engine::Object* GO)
{
    if (!GO)
    {
        Engine::Log::Error("Unable to place Object on the map!", &Owner());
        return false;
    }
    // The target is the cell under the object's present position, so a dragged object is placed
    // where it was dropped.
    return Emplace(GO->Find<GridObject>(), WorldToGrid(GO->Position()));
}

bool MergeGrid::Emplace(GridObject* GObject, glm::ivec2 NewGridPos)
{
    if (!GObject || !Model)
        return false;
    // When the cell is taken, the object is put back on the cell it remembers. The result is still
    // false, so false means that it did not reach the cell asked for, not that it is off the
    // board.
    if (Model->IsCellFree(NewGridPos))
    {
        // SetPos comes first because the model reads the cell from the object.
        GObject->SetPos(GridToWorld(NewGridPos), NewGridPos);
        if (Model->SetGridObject(*GObject))
            return true;
    }
    if (!InternalResetPos(GObject))
        Engine::Log::Error("Unable to Reset Pos!", &GObject->Owner());
    return false;
}

bool MergeGrid::EmplaceNearThePos(GridObject* GObject, int Depth, bool bDiagonalSearch)
{
    if (!GObject || !Model)
        return false;
    const glm::ivec2 Cell = Model->GetNearestFreeCell(GObject->Owner().Position(), bDiagonalSearch, Depth);
    // Returns before Emplace, so an object with no free cell nearby is neither moved nor put back.
    if (IsNone(Cell))
        return false;
    return Emplace(GObject, Cell);
}

bool MergeGrid::Swap(Engine::Object* GO1, Engine::Object*& OutSwapedObject)
{
    // Cleared first, so the caller sees null on every failure and an object only after a completed
    // swap.
    OutSwapedObject = nullptr;
    if (!GO1 || !Model)
        return false;
    // The dragged object's position gives the cell it was dropped on, while its CurrentGridPos
    // still names the cell it came from; the swap needs both.
    const glm::ivec2 Cell = WorldToGrid(GO1->Position());
    if (IsNone(Cell))
        return false;
    GridObject* Other = Get(Cell);
    if (!Other)
        return false;
    if (!Swap(GO1->Find<GridObject>(), Other))
        return false;
    OutSwapedObject = &Other->Owner();
    return true;
}

bool MergeGrid::Swap(GridObject* GObject_1, GridObject* GObject_2)
{
    if (!GObject_1 || !GObject_2 || GObject_1->bStatic || GObject_2->bStatic)
        return false;
    // Both are lifted first because Emplace accepts only a free cell. A from (0, 1) dropped on B
    // at (2, 2): both cells are emptied, A goes to (2, 2), then B to (0, 1).
    Remove(GObject_1);
    Remove(GObject_2);
    // Both cells are copied before the first Emplace, which gives the object a new CurrentGridPos.
    const glm::ivec2 P1 = GObject_1->CurrentGridPos;
    const glm::ivec2 P2 = GObject_2->CurrentGridPos;
    if (Emplace(GObject_1, P2) && Emplace(GObject_2, P1))
        return true;
    const bool bFirstBack = Emplace(GObject_1, P1);
    const bool bSecondBack = Emplace(GObject_2, P2);
    Engine::Log::Error(bFirstBack && bSecondBack ? "Unable to swap objects:(" : "Unable to reset pos for objects:(",
                       &Owner());
    return false;
}

bool MergeGrid::Remove(Engine::Object* GO)
{
    return GO && Remove(GO->Find<GridObject>());
}

bool MergeGrid::Remove(GridObject* GObject)
{
    if (!GObject || !Model)
        return false;
    // Removal goes by the remembered cell, not by the object's identity: whatever stands there is
    // taken out. Call it only for an object that holds its cell, or whose cell is known to be
    // empty.
    return Model->RemoveObjectFromGrid(GObject->CurrentGridPos) != nullptr;
}

bool MergeGrid::InternalResetPos(GridObject* GObject)
{
    if (!GObject || !Model || !Model->SetGridObject(*GObject))
        return false;
    // Moved only after the model has accepted the cell, so a refused object stays where it is.
    GObject->Owner().SetPosition(GObject->CurrentWorldPos);
    return true;
}

void MergeGrid::OnLateUpdate(float /*InDelta*/)
{
    // Still runs once the flag is turned off if the dots exist, because DrawGizmos is also what
    // hides them.
    if (bDragGridStateGizmos || Gizmos)
        DrawGizmos();
}

void MergeGrid::DrawGizmos()
{
    if (!Model)
        return;
    if (!Gizmos)
        Gizmos = &GetWorld().Create("GridGizmos", &Owner());
    Engine::Object& Dots = *Gizmos;
    Dots.SetActive(bDragGridStateGizmos);
    if (!bDragGridStateGizmos)
        return;
    const std::size_t Needed = static_cast<std::size_t>(Model->Width) * static_cast<std::size_t>(Model->Height);
    // The dots are made once and reused; later frames only move and recolour them.
    while (Dots.Children().size() < Needed)
    {
        Engine::Object& Dot = GetWorld().Create("Dot", &Dots);
        Dot.LocalScale = glm::vec3(0.2f);
        Dot.Add<Engine::Shape>().Kind = Engine::EShape::Sphere;
    }
    for (int X = 0; X < Model->Width; ++X)
        for (int Y = 0; Y < Model->Height; ++Y)
        {
            // Dots are stored column by column: with a height of 4, cell (2, 1) is child 2 * 4 + 1
            // = 9.
            Engine::Object& Dot =
                *Dots.Children()[static_cast<std::size_t>(X) * static_cast<std::size_t>(Model->Height) +
                                 static_cast<std::size_t>(Y)];
            Dot.SetPosition(GridToWorld({X, Y}) + glm::vec3(0.0f, 0.0f, -0.25f));
            // Locks are objects in the model too, so a locked cell shows as taken.
            Dot.Find<Engine::Shape>()->Color = Get({X, Y}) ? GizmoTaken : GizmoFree;
        }
}

} // namespace Kelvarn
