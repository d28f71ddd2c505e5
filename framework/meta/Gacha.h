#pragma once
// Weighted random rewards. Gacha prepares the tables of a GachaConfigSO and opens them:
// - One draw picks an entry with probability Weight / TotalWeight, from the game's generator, and gives a new
//   item of its kind and id with an amount drawn from Amount to MaxAmount, both included, and MaxAmount 0.
//   Entries of weight 0 are never drawn while any weight is positive. In a box whose weights are all 0 each
//   draw logs "Couldn't generate reward by weight!" and gives a uniformly drawn entry's item as configured.
// - A box without entries logs "Rewards are null!" at each draw and gives nothing.
// - A multi-box opens each of its boxes in order with a count drawn from Amount up to but excluding MaxAmount.
// Ids that match nothing give none for a single box and an empty list for a multi-box.

#include "engine/scene/Component.h"
#include "framework/economy/Item.h"
#include "framework/meta/GachaConfigSO.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

/// A prepared table: the same entries with cumulative weights, the i-th holding the sum of the first i + 1.
class GachaBox
{
public:
    std::string UID;
    int TotalWeight = 0;
    std::vector<GachaItem> InnerRewardList;

    void InitBoxWithData(const BoxData& InData);

    /// InCount draws, leaving out those that give nothing; empty for a count of 0 or less.
    std::vector<Item> OpenBox(int InCount) const;
    std::optional<Item> GenerateReward() const;
    /// Each distinct kind and id once, in table order, with the widest amount range of its entries; none for
    /// an empty box.
    std::optional<std::vector<Item>> GetPossibleRewards() const;
};

class Gacha : public Engine::Component
{
public:
    std::vector<GachaMultiBox> MultiBoxes;
    std::vector<GachaBox> GachaBoxes;

    /// Prepares one box per table, in the asset's order, and takes the asset's multi-boxes.
    void Init(const GachaConfigSO& InConfig);

    /// InCount rewards from the first box with that id; none when no box has it.
    std::optional<std::vector<Item>> OpenBox(std::string_view InBoxUID, int InCount) const;
    std::vector<Item> OpenMultiBox(std::string_view InUID) const;
    const GachaMultiBox* GetMultiBox(std::string_view InUID) const;
    std::optional<std::vector<Item>> GetPossibleReward(std::string_view InBoxUID) const;

private:
    const GachaBox* FindBox(std::string_view InBoxUID) const;
};

} // namespace Tamblo
