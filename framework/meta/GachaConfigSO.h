#pragma once
// The designer's reward tables. A box is a list of items with weights; a multi-box names several boxes, each
// with a range of how many rewards to draw from it. Nothing here is saved.

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

/// One weighted entry: the item's kind and id, and the range of its amount, Amount to MaxAmount, both included.
struct GachaItem
{
    Tamblo::Item Item;
    int Weight = 0;

    GachaItem() = default;
    GachaItem(Tamblo::Item InItem, int InWeight) : Item(std::move(InItem)), Weight(InWeight) {}

    static void Describe(Engine::Fields<GachaItem>& InFields);
};

/// One table as the designer writes it, weights as written.
struct BoxData
{
    std::string BoxUID;
    std::vector<GachaItem> RewardsList;

    static void Describe(Engine::Fields<BoxData>& InFields);
};

/// A bundle of tables: each entry's UID names a box, and Amount up to but excluding MaxAmount is the range of
/// how many rewards to draw from it.
struct GachaMultiBox
{
    std::string UID;
    std::vector<Tamblo::Item> GachaBoxes;

    static void Describe(Engine::Fields<GachaMultiBox>& InFields);
};

/// The first multi-box of InList with that id; none for an empty id.
const GachaMultiBox* FindMultiBox(const std::vector<GachaMultiBox>& InList, std::string_view InUID);

/// The tables asset. Table maps each box id to its first BoxData; it is built when the asset is read, and an
/// asset without boxes logs "GACHA boxes config is empty!" and has none.
class GachaConfigSO
{
public:
    std::vector<GachaMultiBox> MultiBoxes;
    std::vector<BoxData> Boxes;
    Engine::OrderedMap<std::string, BoxData> Table;

    static void Describe(Engine::Fields<GachaConfigSO>& InFields);
    static std::optional<GachaConfigSO> Parse(std::string_view InText, const std::string& InAddress,
                                              std::vector<std::string>& OutErrors);
    void OnLoaded();

    const BoxData* Get(std::string_view InBoxUID) const;
    /// The first multi-box with that id; none for an empty id.
    const GachaMultiBox* GetMultiBox(std::string_view InUID) const;
};

/// The tables' older shape, kept readable for old content; nothing reads it.
struct GachaConfig
{
    std::vector<Tamblo::Item> MultiBoxes;
    std::vector<BoxData> Data;

    static void Describe(Engine::Fields<GachaConfig>& InFields);
    static std::optional<GachaConfig> Parse(std::string_view InText, const std::string& InAddress,
                                            std::vector<std::string>& OutErrors);
};

} // namespace Tamblo
