/*
 * Indexes the consumables' rows by id and makes item offers from them. OnLoaded must run before
 * GetData finds anything, and the level-scaled lookup builds on GetData. The offers are static:
 * they go straight to the rows of the running configuration, without the table, and give none when
 * it is absent or empty.
 */
#include "game/flow/config/ConsumablesConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "framework/core/ExtensionMethods.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/ConfigAssetJson.h"
#include "game/flow/config/Configs.h"

#include <algorithm>

namespace Kelvarn
{
namespace
{
/// The running configuration's consumables, or none.
const ConsumablesConfig* Running()
{
    return Configs::Exist() ? Configs::I().Consumables.Get() : nullptr;
}

Tamblo::Item AsItem(const ConsumableData& InRow, int InAmount)
{
    return Tamblo::Item(std::string(Constants::Consumables::ResType), InRow.UID, InAmount, 0);
}
} // namespace

void ConsumablesConfig::Describe(Engine::Fields<ConsumablesConfig>& InFields)
{
    InFields.Add("UnlockLevel", &ConsumablesConfig::UnlockLevel).Add("Data", &ConsumablesConfig::Data);
}

std::optional<ConsumablesConfig> ConsumablesConfig::Parse(std::string_view InText, const std::string& InAddress,
                                                          std::vector<std::string>& OutErrors)
{
    return ReadConfigAsset<ConsumablesConfig>(InText, InAddress, OutErrors);
}

void ConsumablesConfig::OnLoaded()
{
    // A fresh table each time, so a second call keeps no positions of older rows.
    DataTable.emplace();
    for (std::size_t I = 0; I < Data.size(); ++I)
    {
        const std::string& Id = Data[I].UID;
        if (Id.empty())
            continue;
        // The later row is left out of the table but stays in Data, so the offers still include
        // it.
        if (DataTable->Contains(Id))
        {
            Engine::Log::Error("Duplicates consumable info in config! " + Id);
            continue;
        }
        (*DataTable)[Id] = I;
    }
}

const ConsumableData* ConsumablesConfig::GetData(std::string_view InUID) const
{
    if (InUID.empty() || !DataTable)
        return nullptr;
    const std::size_t* Found = DataTable->Find(InUID);
    // Points into Data, so it holds only while Data is not changed.
    return Found ? &Data[*Found] : nullptr;
}

std::optional<ConsumableData> ConsumablesConfig::GetDataDependsOnUnitLevel(std::string_view InUID,
                                                                           int InUnitLevel) const
{
    const ConsumableData* Row = GetData(InUID);
    if (!Row)
        return std::nullopt;
    ConsumableData Scaled(Row);
    // The strength grows by its base value per level while the radius stays: a Value of 10 gives
    // 10 at level 0 and 30 at level 2.
    Scaled.Value *= static_cast<float>(InUnitLevel) + 1.0f;
    return Scaled;
}

std::optional<std::vector<Tamblo::Item>> ConsumablesConfig::GetItemsForUIAddConsumablesForADPanel()
{
    const ConsumablesConfig* Config = Running();
    if (!Config || Config->Data.empty())
        return std::nullopt;
    std::vector<Tamblo::Item> Offer;
    Offer.reserve(Config->Data.size());
    for (const ConsumableData& Row : Config->Data)
        Offer.push_back(AsItem(Row, 1));
    return Offer;
}

std::optional<Tamblo::Item> ConsumablesConfig::GetRandomConsumForADButton()
{
    const ConsumablesConfig* Config = Running();
    if (!Config || Config->Data.empty())
        return std::nullopt;
    const ConsumableData Row = Tamblo::ExtensionMethods::Random(Config->Data);
    // An average level of 2 gives 3 items, one below 0 still gives 1, and the saturating sum keeps
    // the highest level from wrapping round.
    const int Amount = std::max(1, Engine::SaturatingAdd(KelvarnStatics::AveragePlayerEntryLevel(), 1));
    return AsItem(Row, Amount);
}

} // namespace Kelvarn
