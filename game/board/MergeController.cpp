/*
 * Runs the merge board: it makes squads from saved records, puts them on cells, and resolves a
 * drag as a move, a merge or a swap. Init comes first, as it finds the grid and tiles that the
 * rest uses; BeginPlay then fills the board, and EndPlay undoes its subscriptions. A record is
 * shared between the player's data and the squad on the board, so a new cell written into it is
 * what SaveUser stores. During a drag the squad is off the grid: OnStartDrag removes it, and
 * OnEndDrag puts it back or merges it away.
 */
#include "game/board/MergeController.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "framework/locale/Locale.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "framework/pool/TheObjectPool.h"
#include "game/board/FightEntry.h"
#include "game/board/GridObject.h"
#include "game/board/MergeEntry.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridVisual.h"
#include "game/board/MergePairsVisual.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"

namespace Kelvarn
{
namespace
{
// Cells searched around the asked one before EmplaceAnywhere tries the whole board.
constexpr int NearSearchDepth = 5;
constexpr std::string_view NoSpaceText = "SID_NO_GRID_SPACE_AVAILABLE";

// None without a game mode, so callers test the result before saving, paying or removing an entry.
UserController* User()
{
    return TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
}

FightEntry* EntryOf(Engine::Object& InObject)
{
    return InObject.FindInChildren<FightEntry>(true);
}
} // namespace

void MergeController::Describe(Engine::Fields<MergeController>& InFields)
{
    InFields.Add("bFreeCellUnlock", &MergeController::bFreeCellUnlock)
        .Add("DraggableParent", &MergeController::DraggableParent)
        .Add("MergeUnitPrefab", &MergeController::MergeUnitPrefab)
        .Add("MPVisuals", &MergeController::MPVisuals);
}

void MergeController::Init()
{
    MGrid = Owner().Find<MergeGrid>();
    // The grid starts first because the tiles are handed its Grid2D and are not started without
    // it.
    if (MergeGrid* Board = MGrid.Get())
        Board->BeginPlay();
    MGridVisual = Owner().Find<MergeGridVisual>();
    if (MergeGridVisual* Tiles = MGridVisual.Get(); Tiles && MGrid && MGrid->Grid2D())
        Tiles->BeginPlay(*MGrid->Grid2D());
}

void MergeController::BeginPlay(const std::vector<FightEntryRef>* InData)
{
    bool bMoved = false;
    if (InData)
        for (const FightEntryRef& Saved : *InData)
        {
            if (!Saved)
                continue;
            // Copied before placing, because AddEntryInternal writes the cell it really found into
            // the record. A squad saved on a taken (2, 3) may come back as (2, 4), which is logged
            // and saved; one that could not be placed keeps (2, 3) and counts as not moved.
            const glm::ivec2 Asked = Saved->Pos();
            AddEntryInternal(Saved, Asked);
            if (Saved->Pos() == Asked)
                continue;
            bMoved = true;
            Engine::Log::Warning(fmt::format("The squad {} saved on cell ({}, {}) stands on ({}, {}): its cell is "
                                             "taken, locked or off the board.",
                                             Saved->UID, Asked.x, Asked.y, Saved->XPos, Saved->YPos));
        }
    // A squad that had to take another cell is saved there, so the stored record never holds two on one cell.
    if (bMoved)
        SaveUser();
    if (MergeGridVisual* Tiles = MGridVisual.Get())
        Tiles->Toggle(true);
    if (MergePairsVisual* Markers = MPVisuals.Get())
        Markers->ToggleStaticIndication(true, DraggableParent.Get());
    ToggleSubsToNewUnitEvent(true);
}

void MergeController::EndPlay()
{
    ToggleSubsToNewUnitEvent(false);
    if (MergePairsVisual* Markers = MPVisuals.Get())
        Markers->ToggleStaticIndication(false, nullptr);
    if (MergeGridVisual* Tiles = MGridVisual.Get())
        Tiles->Toggle(false);
    ToggleSubsToDraggable(false);
}

FightEntryRef MergeController::AddEntry(const FightEntryRef& InNewUnitData, bool& bOutResult)
{
    // On success the record handed back is the one passed in, its cell now the one the squad
    // stands on.
    bOutResult = InNewUnitData && AddEntryInternal(InNewUnitData, InNewUnitData->Pos());
    if (bOutResult)
    {
        if (MergePairsVisual* Markers = MPVisuals.Get())
            Markers->ToggleStaticIndication(true, DraggableParent.Get());
        return InNewUnitData;
    }
    if (TheGameMode::Exist())
        if (UI* Screens = TheGameMode::I().UI.Get())
            Screens->ShowPopupMessage(Tamblo::Locale::GetText(NoSpaceText));
    return nullptr;
}

bool MergeController::AddEntryInternal(const FightEntryRef& InData, glm::ivec2 InGridPos)
{
    MergeGrid* Board = MGrid.Get();
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    // HasPlace is asked before anything is made, so a full board costs no object.
    if (!InData || !Board || !Board->HasPlace() || !Assets)
        return false;
    Engine::Object* Made = Assets->InstantiateNow(MergeUnitPrefab, DraggableParent.Get());
    if (!Made)
        return false;
    GridObject* Cell = Made->Find<GridObject>();
    if (!Cell)
    {
        // Detached first, so that a walk over DraggableParent's children no longer meets the
        // object, whenever its destruction takes effect.
        Made->SetParent(nullptr);
        Tamblo::CustomDestroy(Made);
        return false;
    }
    // The object has to stand at the asked place before the search, since EmplaceAnywhere starts
    // from its position.
    Made->SetPosition(Board->GridToWorld(InGridPos));
    if (!Board->EmplaceNearThePos(Cell, NearSearchDepth, true) && !EmplaceAnywhere(*Cell))
    {
        Engine::Log::Error(fmt::format("Unable to place unit at pos: ({}, {})", InGridPos.x, InGridPos.y), Made);
        Made->SetParent(nullptr);
        Tamblo::CustomDestroy(Made);
        return false;
    }
    // The record gets the final cell before MergeEntry receives it, so the squad starts with the
    // cell it stands on.
    InData->XPos = Cell->CurrentGridPos.x;
    InData->YPos = Cell->CurrentGridPos.y;
    if (MergeEntry* Entry = Made->Find<MergeEntry>())
        Entry->BeginPlay(InData);
    ToggleSubsToDragEntry(Made->Find<DragAndDrop>(), true);
    return true;
}

bool MergeController::EmplaceAnywhere(GridObject& InObject)
{
    const Grid2D* Board = MGrid ? MGrid->Grid2D() : nullptr;
    if (!Board)
        return false;
    // Listed column by column, so of equally near cells the one with the lower column, then the
    // lower row, is taken.
    std::vector<glm::ivec2> Everywhere;
    for (int X = 0; X < Board->Width; ++X)
        for (int Y = 0; Y < Board->Height; ++Y)
            Everywhere.emplace_back(X, Y);
    // From the nearest point of the board: a squad saved far off it is still nearer to some cell than the
    // search's own bound.
    const glm::vec3 Corner = MGrid->GridToWorld({0, 0});
    const glm::vec3 Opposite = MGrid->GridToWorld({Board->Width - 1, Board->Height - 1});
    // Component-wise min and max order the corners whichever way the axes run. Without the clamp,
    // a squad at x 5000 would be some 25,000,000 in squared distance from a small board at the
    // origin, over the search's starting bound of 999999.
    const glm::vec3 From =
        glm::clamp(InObject.Owner().Position(), glm::min(Corner, Opposite), glm::max(Corner, Opposite));
    const glm::ivec2 Nearest = Board->GetNearestFromList(From, Everywhere);
    return Nearest != Constants::Grid::NonValidPos && MGrid->Emplace(&InObject, Nearest);
}

std::vector<Engine::Ref<MergeEntry>> MergeController::GetAllMergeEntries() const
{
    return MergePairsVisual::GetMergeEntryList(DraggableParent.Get());
}

glm::ivec2 MergeController::UnlockGridCell(bool bFreeUnlock)
{
    MergeGrid* Board = MGrid.Get();
    if (!Board)
        return Constants::Grid::NonValidPos;
    // Payment is taken before the unlock and remembered, so that it can be given back when no cell
    // was unlocked. A free unlock leaves this empty and so gives nothing back.
    std::optional<Tamblo::Item> Paid;
    if (!bFreeUnlock && !bFreeCellUnlock)
    {
        const Tamblo::Item Price = KelvarnStatics::GetCellCost();
        UserController* Payer = User();
        if (!Payer || !Payer->RemoveItem(Price))
            return Constants::Grid::NonValidPos;
        Paid = Price;
    }
    const glm::ivec2 Cell = Board->UnlockCell();
    if (Cell == Constants::Grid::NonValidPos)
    {
        if (UserController* Payer = User(); Payer && Paid)
            Payer->AddItem(*Paid);
        return Cell;
    }
    // The grid's own position serves when there is no tile visual; otherwise RefreshCell's answer
    // replaces it.
    glm::vec3 At = Board->GridToWorld(Cell);
    if (MergeGridVisual* Tiles = MGridVisual.Get(); Tiles && Board->Grid2D())
        At = Tiles->RefreshCell(Cell, *Board->Grid2D());
    Tamblo::TheObjectPool::Get(std::string(Constants::VFX::UnitAppear), At, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return Cell;
}

void MergeController::RefreshTeamVisual()
{
    // Each squad is given its own record again: Refresh updates the unit objects it has from it,
    // and makes or ends only the difference.
    for (const Engine::Ref<MergeEntry>& Entry : GetAllMergeEntries())
        if (FightEntry* Squad = Entry ? Entry->FEntry.Get() : nullptr)
            Squad->Refresh(Squad->Data, KelvarnStatics::PlayerTeamID());
}

void MergeController::ToggleSubsToDragEntry(DragAndDrop* InDND, bool bSubs)
{
    if (!InDND)
        return;
    // Never twice: a second listener would handle every drop twice.
    InDND->EventOnDragNDrop.Remove(this, &MergeController::DItem_OnEventOnDragNDrop);
    if (bSubs)
        InDND->EventOnDragNDrop.Add(this, &MergeController::DItem_OnEventOnDragNDrop);
}

void MergeController::ToggleSubsToDraggable(bool bSubs)
{
    if (!DraggableParent)
        return;
    const std::vector<Engine::Object*> Squads = DraggableParent->Children();
    for (Engine::Object* Squad : Squads)
        ToggleSubsToDragEntry(Squad->Find<DragAndDrop>(), bSubs);
}

void MergeController::ToggleSubsToNewUnitEvent(bool bSubs)
{
    // The flag makes repeated calls harmless: a second call with the same value returns here
    // without touching the event.
    if (!TheGameMode::Exist() || bSubs == bNewUnitSubscribed)
        return;
    bNewUnitSubscribed = bSubs;
    TheGameMode& Mode = TheGameMode::I();
    if (bSubs)
        Mode.EventOnNewEntry.Add(this, &MergeController::TheGameModeOnNewEntryEvent);
    else
        Mode.EventOnNewEntry.Remove(this, &MergeController::TheGameModeOnNewEntryEvent);
}

void MergeController::DItem_OnEventOnDragNDrop(Engine::Object& GO, DragAndDrop::EDragEvent DragEventType)
{
    if (DragEventType == DragAndDrop::EDragEvent::END)
        OnEndDrag(GO);
    else
        OnStartDrag(GO);
}

void MergeController::OnStartDrag(Engine::Object& GO)
{
    // Freeing the cell lets the squad be dropped back on it as on an empty one.
    if (MergeGrid* Board = MGrid.Get(); Board && !Board->Remove(&GO))
        Engine::Log::Error("Dragging object from nowhere!", &GO);
    if (MergePairsVisual* Markers = MPVisuals.Get())
    {
        Markers->ToggleOnDragIndication(true, GO.Find<MergeEntry>(), DraggableParent.Get());
        Markers->ToggleStaticIndication(false, nullptr);
    }
    EventOnDrag.Raise(GO, DragAndDrop::EDragEvent::START);
}

void MergeController::OnEndDrag(Engine::Object& GO)
{
    if (MergeGrid* Board = MGrid.Get())
    {
        const glm::ivec2 Cell = Board->WorldToGrid(GO.Position());
        GridObject* Standing = Cell == Constants::Grid::NonValidPos ? nullptr : Board->Get(Cell);
        // A drop on a lock is handled like one on an empty cell or off the board: Emplace settles
        // where the squad goes. On another squad a merge is tried first, and only if it is refused
        // do the two change places.
        if (!Standing || Standing->bStatic)
            Board->Emplace(&GO);
        else if (!Merge(&GO, &Standing->Owner()))
        {
            Engine::Object* Swapped = nullptr;
            Board->Swap(&GO, Swapped);
            // A swap gives both squads new cells; the dragged one's record follows below.
            UpdateUnitDataGridPos(Swapped);
        }
    }
    UpdateUnitDataGridPos(&GO);
    if (MergePairsVisual* Markers = MPVisuals.Get())
    {
        Markers->ToggleOnDragIndication(false, nullptr, nullptr);
        Markers->ToggleStaticIndication(true, DraggableParent.Get());
    }
    // Saved once the records have their new cells, and before listeners hear of the end.
    SaveUser();
    EventOnDrag.Raise(GO, DragAndDrop::EDragEvent::END);
}

bool MergeController::Merge(Engine::Object* go1, Engine::Object* go2)
{
    if (!go1 || !go2)
    {
        Engine::Log::Error("Something went wrong here! Please fix it!", &Owner());
        return false;
    }
    MergeEntry* Target = go2->Find<MergeEntry>();
    // The refusal comes before any change, so OnEndDrag can still swap the two. On success the
    // squad on the cell levels up where it stands and the dragged one goes.
    if (!KelvarnStatics::CanMerge(go1->Find<MergeEntry>(), Target))
        return false;
    RemoveOnMerge(*go1);
    Target->LevelUp();
    return true;
}

void MergeController::RemoveOnMerge(Engine::Object& InGO)
{
    ToggleSubsToDragEntry(InGO.Find<DragAndDrop>(), false);
    const GridObject* Cell = InGO.Find<GridObject>();
    // The entry is looked up by cell, so CurrentGridPos must still match the cell the player's
    // data has for this squad. An object without a FightEntry has no entry removed.
    if (UserController* Keeper = User(); Keeper && Cell && EntryOf(InGO))
        Keeper->RemoveEntry(Cell->CurrentGridPos);
    InGO.SetParent(nullptr);
    Tamblo::CustomDestroy(&InGO);
}

void MergeController::UpdateUnitDataGridPos(Engine::Object* GO)
{
    if (!GO)
        return;
    const GridObject* Cell = GO->Find<GridObject>();
    FightEntry* Squad = EntryOf(*GO);
    // Writes into the shared record, so the next save carries the new cell; an object without a
    // FightEntry is skipped.
    if (Cell && Squad)
        Squad->SetPos(Cell->CurrentGridPos);
}

void MergeController::TheGameModeOnNewEntryEvent(const FightEntryData& /*InData*/, bool /*bInLevelUp*/,
                                                 bool /*bInFirstMet*/)
{
    // The event's arguments are not needed, as the markers are given the parent of all the squads
    // again.
    if (MergePairsVisual* Markers = MPVisuals.Get())
        Markers->ToggleStaticIndication(true, DraggableParent.Get());
}

void MergeController::SaveUser() const
{
    if (UserController* Saver = User())
        Saver->Save(UserController::ESaveData::USER_DATA);
}

} // namespace Kelvarn
