#pragma once
// The saved player: team look, inventory, squads with their cells, squads bought, current level and the cells
// still locked. Stored enciphered under "UserDataSave" with its field names as keys, cells as {"x","y",
// "magnitude"}, and the read-only "LockedCellsAmount" written beside them and ignored when read.
// - Load gives the stored record, its squads checked against the catalogue, when it holds at least one squad;
//   otherwise a new player. A record that lacks its inventory or a list, or holds a null squad, loads with
//   those empty.
// - The squads are shared: the board holds the very records listed here.
// - Nothing here saves by itself except Save; UserController decides when.

#include "framework/economy/ItemStore.h"
#include "game/flow/config/FightEntryData.h"
#include "game/flow/config/UnitData.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace Kelvarn
{

struct UserData
{
    int teamId = 2;
    Tamblo::ItemStore Items;
    std::vector<FightEntryRef> Entries;
    int EntryCostCounter = 0;
    int CurrentLevel = 1;
    std::vector<glm::ivec2> LockedGridCells;

    static void Describe(Engine::Fields<UserData>& InFields);

    static UserData Load();
    /// Team 2, level 1, the configured start squads at the cell (2, 1), the initial inventory and locked cells.
    static UserData NewUserData();
    /// Replaces every squad the catalogue knows by a fresh copy of its record at the stored level (clamped to
    /// the catalogue), at the stored cell.
    static void ValidateUnitData(UserData& InData);

    void Save() const;

    int LockedCellsAmount() const { return static_cast<int>(LockedGridCells.size()); }

    /// Adds InDelta to EntryCostCounter and appends the squad; false for a missing squad.
    bool AddFightEntryRoutine(const FightEntryRef& InNewEntry, int InCostCounterDelta);
    /// Removes the first locked cell equal to InCell; false when it is not locked.
    bool OnGridCellUnlocked(glm::ivec2 InCell);
    /// Replaces the first squad on the new record's cell by the new record; false, logged, when none stands there.
    bool UpdateFightEntryDataOnMerge(const FightEntryRef& InNewEntry);
    /// The unit records of every squad with that id, in squad and unit order; none for an empty id.
    std::optional<std::vector<UnitData>> GetUnitByUID(std::string_view InEntryUID) const;
    /// The mean squad level rounded half to even; 0 without squads.
    int GetAverageEntriesLevel() const;
};

} // namespace Kelvarn
