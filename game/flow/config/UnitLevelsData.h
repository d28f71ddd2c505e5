#pragma once
// One unit's records by level: the record at position n is the unit at level n.

#include "game/flow/config/UnitData.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvarn
{

struct UnitLevelsData
{
    std::string UID;
    std::vector<UnitData> Data;

    static void Describe(Engine::Fields<UnitLevelsData>& InFields);

    /// The record at InLevel. Past the top it logs that the catalogue needs more levels and gives the top
    /// record with its level set to InLevel; none for a negative level or no records.
    std::optional<UnitData> Get(int InLevel) const;
};

} // namespace Kelvarn
