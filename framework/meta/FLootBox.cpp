/*
 * Names the saved fields of loot boxes and their store, and answers the two questions that depend
 * on a box's UID.
 */
#include "framework/meta/FLootBox.h"

#include "engine/core/JsonFields.h"
#include "framework/meta/LootBoxConfigSO.h"

namespace Tamblo
{

void FLootBox::Describe(Engine::Fields<FLootBox>& InFields)
{
    // These texts are the keys of the saved record, so renaming one breaks the match with boxes
    // already stored.
    InFields.Add("UID", &FLootBox::UID)
        .Add("OpenConditions", &FLootBox::OpenConditions)
        .Add("GACHAuid", &FLootBox::GACHAuid)
        .Add("State", &FLootBox::State)
        .Add("TimeLabel", &FLootBox::TimeLabel)
        .Add("RewardAmount", &FLootBox::RewardAmount);
}

bool FLootBox::IsSupply() const
{
    return UID.starts_with(LootBoxConfigSO::SupplyBoxPrefix);
}

void FLootBoxStore::Describe(Engine::Fields<FLootBoxStore>& InFields)
{
    InFields.Add("Slots", &FLootBoxStore::Slots)
        .Add("SimultaneousOpeningBoxesCount", &FLootBoxStore::SimultaneousOpeningBoxesCount);
}

bool ExtensionMethods::IsEmpty(const std::optional<FLootBox>& InBox)
{
    // The test for no box comes first, since the UID can only be read from a box that exists.
    return !InBox || InBox->UID.empty();
}

} // namespace Tamblo

// Instantiated here, where the field descriptions are defined.
template std::string Engine::ToJsonText(const Tamblo::FLootBoxStore&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Tamblo::FLootBoxStore&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, std::optional<Tamblo::FLootBoxStore>&);
