/*
 * Describes and reads the reward tables, and answers lookups of boxes and multi-boxes by id. Boxes
 * are looked up in Table, which OnLoaded fills from the list, so Get depends on that step;
 * multi-boxes are searched in their list directly. FindMultiBox is shared with Gacha, so both
 * apply the same rules to an id.
 */
#include "framework/meta/GachaConfigSO.h"

#include "engine/core/Log.h"
#include "framework/meta/AssetRefJson.h"

#include <algorithm>

namespace Tamblo
{

void GachaItem::Describe(Engine::Fields<GachaItem>& InFields)
{
    InFields.Add("Item", &GachaItem::Item).Add("Weight", &GachaItem::Weight);
}

void BoxData::Describe(Engine::Fields<BoxData>& InFields)
{
    InFields.Add("BoxUID", &BoxData::BoxUID).Add("RewardsList", &BoxData::RewardsList);
}

void GachaMultiBox::Describe(Engine::Fields<GachaMultiBox>& InFields)
{
    InFields.Add("UID", &GachaMultiBox::UID).Add("GachaBoxes", &GachaMultiBox::GachaBoxes);
}

void GachaConfigSO::Describe(Engine::Fields<GachaConfigSO>& InFields)
{
    InFields.Add("MultiBoxes", &GachaConfigSO::MultiBoxes).Add("Boxes", &GachaConfigSO::Boxes);
}

std::optional<GachaConfigSO> GachaConfigSO::Parse(std::string_view InText, const std::string& InAddress,
                                                  std::vector<std::string>& OutErrors)
{
    return ReadDataAsset<GachaConfigSO>(InText, InAddress, OutErrors);
}

void GachaConfigSO::OnLoaded()
{
    if (Boxes.empty())
    {
        Engine::Log::Error("GACHA boxes config is empty!");
        return;
    }
    Table.Clear();
    // When two boxes share an id the first one stays, which agrees with the first match that
    // Gacha::FindBox returns.
    for (const BoxData& Box : Boxes)
        if (!Table.Contains(Box.BoxUID))
            Table.Set(Box.BoxUID, Box);
}

const BoxData* GachaConfigSO::Get(std::string_view InBoxUID) const
{
    return Table.Find(InBoxUID);
}

const GachaMultiBox* FindMultiBox(const std::vector<GachaMultiBox>& InList, std::string_view InUID)
{
    // Without this check an empty id would match a multi-box whose own UID was left blank.
    if (InUID.empty())
        return nullptr;
    auto It =
        std::find_if(InList.begin(), InList.end(), [InUID](const GachaMultiBox& InBox) { return InBox.UID == InUID; });
    // The result points into InList, so it must not outlive that list or a change to it.
    return It == InList.end() ? nullptr : &*It;
}

const GachaMultiBox* GachaConfigSO::GetMultiBox(std::string_view InUID) const
{
    return FindMultiBox(MultiBoxes, InUID);
}

void GachaConfig::Describe(Engine::Fields<GachaConfig>& InFields)
{
    // Here the boxes are stored under "Data" instead of "Boxes", and a multi-box is a plain item
    // without its own list.
    InFields.Add("MultiBoxes", &GachaConfig::MultiBoxes).Add("Data", &GachaConfig::Data);
}

std::optional<GachaConfig> GachaConfig::Parse(std::string_view InText, const std::string& InAddress,
                                              std::vector<std::string>& OutErrors)
{
    return ReadDataAsset<GachaConfig>(InText, InAddress, OutErrors);
}

} // namespace Tamblo
