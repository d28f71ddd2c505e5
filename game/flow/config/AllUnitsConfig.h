#pragma once
// The unit catalogue: every unit's records by level and every squad's records by level.
// - A record's level is its position: in its unit's list, or among the records of its squad's id.
// - The lookup tables are built once, when the asset is read; the records they hand out are the catalogue's
//   own, const. A caller copies one before changing or storing it.
// - Checked when the configuration loads: unit ids are unique, each unit has levels, each level is its
//   position, a ranged unit has a projectile speed, a squad's units are in the catalogue and its cell is on
//   the board.

#include "engine/core/OrderedMap.h"
#include "game/flow/config/FightEntryData.h"
#include "game/flow/config/UnitLevelsData.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvarn
{

class ConfigCheck;

class AllUnitsConfig
{
public:
    std::vector<UnitLevelsData> Units;
    std::vector<FightEntryData> Entries;

    static void Describe(Engine::Fields<AllUnitsConfig>& InFields);
    static std::optional<AllUnitsConfig> Parse(std::string_view InText, const std::string& InAddress,
                                               std::vector<std::string>& OutErrors);
    /// Builds the lookup tables from the lists.
    void OnLoaded();
    bool Check(ConfigCheck& InCheck, glm::ivec2 InBoardSize) const;

    /// The unit's record at InLevel (past the top: the top record at that level, logged); none for an empty
    /// id, a negative level or an id the catalogue lacks.
    std::optional<UnitData> GetUnitData(std::string_view InUID, int InLevel) const;
    /// The squad's record at InLevel clamped to the levels it has; none for an id the catalogue lacks.
    const FightEntryData* GetFightEntry(std::string_view InUID, int InLevel) const;
    /// A copy of that record, which the board and the player's record may change; none as above.
    FightEntryRef CopyFightEntry(std::string_view InUID, int InLevel) const;
    /// Copies of "U_ONE" and then "U_TWO" at InAverageUnitLevel, each only when the catalogue has it.
    std::vector<UnitData> GetReinforceUnits(int InAverageUnitLevel) const;
    /// The highest level with a visual of its own; 0 for an id without visuals.
    static int GetMaxVisualLevelFor(std::string_view InUnitID);

    const UnitLevelsData* FindUnit(std::string_view InUID) const;

private:
    /// Positions in Units and Entries, so that a copy of the asset keeps working tables.
    Engine::OrderedMap<std::string, std::size_t> UnitsTable;
    Engine::OrderedMap<std::string, std::vector<std::size_t>> MergeTable;
};

} // namespace Kelvarn
