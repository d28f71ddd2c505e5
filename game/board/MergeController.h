#pragma once
// The squads on the board: one squad object per saved squad each time the merge state is shown, new squads
// placed near the cell they ask for, and every drag of a board object (squads and the bonus squad).
// - The squads are the children of DraggableParent, in child order, for every listing.
// - A squad's record is the one in the player's record; its cell is written there after every drop and add,
//   and the drop saves the player's record.
// - A squad takes the cell it asks for when free, else the nearest free cell (its own row and column first),
//   else the nearest free cell of the whole board; with none the add fails and leaves nothing behind. So two
//   squads never share a cell; a saved squad that had to move is saved on its new cell when the board is built.
// - Drop rules: outside the board or on a lock, back to where it came from; on an empty cell, there; on a squad
//   of the same id and level, the two merge into the target one level up; on anything else, a swap. The bonus
//   squad never merges.
// - A free unlock (after an advertisement) takes nothing and so gives nothing back.

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/board/DragAndDrop.h"
#include "game/flow/config/FightEntryData.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class GridObject;
class MergeEntry;
class MergeGrid;
class MergeGridVisual;
class MergePairsVisual;

class MergeController : public Engine::Component
{
public:
    /// Start and end of every drag of a board object.
    DragAndDrop::OnDragNDropEvent EventOnDrag;
    bool bFreeCellUnlock = false;
    Engine::Ref<Engine::Object> DraggableParent;
    Engine::TemplateRef MergeUnitPrefab;
    Engine::Ref<MergePairsVisual> MPVisuals;
    Engine::Ref<MergeGrid> MGrid;
    Engine::Ref<MergeGridVisual> MGridVisual;

    static void Describe(Engine::Fields<MergeController>& InFields);

    /// Once per scene: the board's model, its locks and its tiles.
    void Init();
    /// A squad object for each saved squad, the tiles shown and the pair markers on.
    void BeginPlay(const std::vector<FightEntryRef>* InData);
    /// Hides the tiles and markers and lets go of the squads' drags; the squad objects stay for the fight.
    void EndPlay();

    /// Places a new squad near the cell it asks for; on failure shows the no-space message and gives none.
    FightEntryRef AddEntry(const FightEntryRef& InNewUnitData, bool& bOutResult);
    bool AddEntryInternal(const FightEntryRef& InData, glm::ivec2 InGridPos);
    std::vector<Engine::Ref<MergeEntry>> GetAllMergeEntries() const;
    /// Pays for the next locked cell (unless it is free), unlocks it and gives it; NonValidPos when the player
    /// cannot pay or no lock is left (a price taken is then given back).
    glm::ivec2 UnlockGridCell(bool bFreeUnlock);
    /// Every squad's units in the current team's look.
    void RefreshTeamVisual();

    void ToggleSubsToDragEntry(DragAndDrop* InDND, bool bSubs);
    void ToggleSubsToDraggable(bool bSubs);
    void ToggleSubsToNewUnitEvent(bool bSubs);
    void DItem_OnEventOnDragNDrop(Engine::Object& GO, DragAndDrop::EDragEvent DragEventType);

    /// Merges the dragged squad into the target when they have the same id and level.
    bool Merge(Engine::Object* go1, Engine::Object* go2);
    void RemoveOnMerge(Engine::Object& InGO);
    /// Writes the object's board cell into its squad's record.
    void UpdateUnitDataGridPos(Engine::Object* GO);
    void TheGameModeOnNewEntryEvent(const FightEntryData& InData, bool bInLevelUp, bool bInFirstMet);

private:
    void OnStartDrag(Engine::Object& GO);
    void OnEndDrag(Engine::Object& GO);
    /// The nearest free cell of the whole board to where the object stands.
    bool EmplaceAnywhere(GridObject& InObject);
    void SaveUser() const;

    bool bNewUnitSubscribed = false;
};

} // namespace Kelvarn
