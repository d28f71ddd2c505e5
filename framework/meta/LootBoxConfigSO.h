#pragma once
// The designer's loot boxes: the slot row a new player starts from, the box definitions, and the gacha tables
// that pay their rewards. In the row a slot holds a supply box definition, another definition, or none.

#include "engine/core/Json.h"
#include "framework/meta/AssetRef.h"
#include "framework/meta/FLootBox.h"
#include "framework/meta/GachaConfigSO.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

class LootBoxConfigSO
{
public:
    static constexpr std::string_view SupplyBoxPrefix = "SUPPLY";

    FLootBoxStore StoreSettings;
    std::vector<FLootBox> LootBoxes;
    AssetRef<GachaConfigSO> GACHAData;

    static void Describe(Engine::Fields<LootBoxConfigSO>& InFields);
    static std::optional<LootBoxConfigSO> Parse(std::string_view InText, const std::string& InAddress,
                                                std::vector<std::string>& OutErrors);

    /// The first definition whose UID equals InUID ignoring case (ASCII); none for an empty id.
    const FLootBox* GetBox(std::string_view InUID) const;
};

} // namespace Tamblo
