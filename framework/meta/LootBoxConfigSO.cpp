/*
 * Describes and reads the loot box settings, and finds a box definition by id without regard to
 * case.
 */
#include "framework/meta/LootBoxConfigSO.h"

#include "framework/meta/AssetRefJson.h"

#include <algorithm>
#include <cctype>

namespace Tamblo
{
namespace
{
bool EqualIgnoringCase(std::string_view InA, std::string_view InB)
{
    // Both ends are passed, so ids of different length are unequal: "supply_1" matches "SUPPLY_1"
    // but not "SUPPLY_10".
    return std::equal(InA.begin(), InA.end(), InB.begin(), InB.end(),
                      [](char InLeft, char InRight) {
                          // tolower is undefined for negative values other than EOF, which a plain
                          // char above 127 can be, hence the casts.
                          return std::tolower(static_cast<unsigned char>(InLeft)) ==
                                 std::tolower(static_cast<unsigned char>(InRight));
                      });
}
} // namespace

void LootBoxConfigSO::Describe(Engine::Fields<LootBoxConfigSO>& InFields)
{
    InFields.Add("StoreSettings", &LootBoxConfigSO::StoreSettings)
        .Add("LootBoxes", &LootBoxConfigSO::LootBoxes)
        .Add("GACHAData", &LootBoxConfigSO::GACHAData);
}

std::optional<LootBoxConfigSO> LootBoxConfigSO::Parse(std::string_view InText, const std::string& InAddress,
                                                      std::vector<std::string>& OutErrors)
{
    return ReadDataAsset<LootBoxConfigSO>(InText, InAddress, OutErrors);
}

const FLootBox* LootBoxConfigSO::GetBox(std::string_view InUID) const
{
    // An empty id would otherwise match a definition whose UID is blank.
    if (InUID.empty())
        return nullptr;
    auto It = std::find_if(LootBoxes.begin(), LootBoxes.end(),
                           [InUID](const FLootBox& InBox) { return EqualIgnoringCase(InBox.UID, InUID); });
    return It == LootBoxes.end() ? nullptr : &*It;
}

} // namespace Tamblo
