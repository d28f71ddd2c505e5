#pragma once
// A new player's start: every item goes into the inventory, and a "FightEntry" item (id = squad id,
// MaxAmount = squad level) also becomes a squad on the board. LockedGridCells are the board cells locked for a
// new player, in the order they will be unlocked.

#include "framework/economy/Item.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvarn
{

class AllUnitsConfig;
class ConfigCheck;

struct InitialInventoryConfig
{
    std::vector<Tamblo::Item> Data;
    std::vector<glm::ivec2> LockedGridCells;

    static void Describe(Engine::Fields<InitialInventoryConfig>& InFields);
    static std::optional<InitialInventoryConfig> Parse(std::string_view InText, const std::string& InAddress,
                                                       std::vector<std::string>& OutErrors);

    /// At least one start squad that the catalogue has, and every locked cell on a board of InBoardSize.
    bool Check(ConfigCheck& InCheck, const AllUnitsConfig& InUnits, glm::ivec2 InBoardSize) const;
};

} // namespace Kelvarn
