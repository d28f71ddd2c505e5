#pragma once
// The consumables' tuning by id, and the offers made of them. The table is built when the asset is read; of
// two rows with one id the first wins and the second is logged. The offers read the running configuration
// and the player's squads.

#include "engine/core/OrderedMap.h"
#include "framework/economy/Item.h"
#include "game/flow/config/ConsumableData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvarn
{

class ConsumablesConfig
{
public:
    /// The player level from which consumables are unlocked.
    int UnlockLevel = 5;
    std::vector<ConsumableData> Data;

    static void Describe(Engine::Fields<ConsumablesConfig>& InFields);
    static std::optional<ConsumablesConfig> Parse(std::string_view InText, const std::string& InAddress,
                                                  std::vector<std::string>& OutErrors);
    /// Builds the table from the rows.
    void OnLoaded();

    /// The table's row; none for an empty id or one the table lacks.
    const ConsumableData* GetData(std::string_view InUID) const;
    /// A copy of the row with its strength times (InUnitLevel + 1).
    std::optional<ConsumableData> GetDataDependsOnUnitLevel(std::string_view InUID, int InUnitLevel) const;

    /// One {"Consumable", id, 1, 0} per row of the running configuration; none without rows or configuration.
    static std::optional<std::vector<Tamblo::Item>> GetItemsForUIAddConsumablesForADPanel();
    /// A random row of the running configuration as {"Consumable", id, max(1, average squad level + 1), 0};
    /// none without rows or configuration.
    static std::optional<Tamblo::Item> GetRandomConsumForADButton();

private:
    /// Positions in Data, so that a copy of the asset keeps a working table.
    std::optional<Engine::OrderedMap<std::string, std::size_t>> DataTable;
};

} // namespace Kelvarn
