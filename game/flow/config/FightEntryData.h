#pragma once
// One squad: its id, its level (from 0), its board cell and its units ({"Unit", unit id, MaxAmount = level}).
// On the board a squad's record is the very object held in the player's record, shared through a pointer;
// the catalogue's records are const. Stored with the keys "UID", "Level", "XPos", "YPos", "Units" (Units null
// when the record has none).

#include "framework/economy/Item.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelvarn
{

struct FightEntryData
{
    std::string UID;
    int Level = 0;
    int XPos = 0;
    int YPos = 0;
    std::optional<std::vector<Tamblo::Item>> Units;

    FightEntryData() = default;
    /// Copies the numbers and makes a new list of new unit items; a missing source gives an empty record.
    explicit FightEntryData(const FightEntryData* InSource);
    FightEntryData(const FightEntryData&) = default;
    FightEntryData& operator=(const FightEntryData&) = default;

    static void Describe(Engine::Fields<FightEntryData>& InFields);

    /// The other record exists and stands on the same cell.
    bool SamePos(const FightEntryData* InOther) const;
    glm::ivec2 Pos() const { return {XPos, YPos}; }
};

/// A squad's record as the board and the player's record share it.
using FightEntryRef = std::shared_ptr<FightEntryData>;

} // namespace Kelvarn
