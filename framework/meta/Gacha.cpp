/*
 * Turns configured weights into running sums once, then answers draws by comparing a random roll
 * with those sums. Gacha::Init has to run before anything is opened; it builds one GachaBox per
 * table. Single boxes, multi-boxes and reward previews all find their box through FindBox, and a
 * multi-box goes through the same OpenBox as a single one. Opening changes no table, so draws
 * don't affect each other's odds.
 */
#include "framework/meta/Gacha.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "framework/core/ExtensionMethods.h"

#include <algorithm>

namespace Tamblo
{

void GachaBox::InitBoxWithData(const BoxData& InData)
{
    UID = InData.BoxUID;
    TotalWeight = 0;
    InnerRewardList.clear();
    InnerRewardList.reserve(InData.RewardsList.size());
    for (const GachaItem& Entry : InData.RewardsList)
    {
        // Weights 5, 3, 2 are stored as 5, 8, 10, with TotalWeight 10; saturation keeps huge
        // weights from wrapping to a negative sum.
        TotalWeight = Engine::SaturatingAdd(TotalWeight, Entry.Weight);
        InnerRewardList.emplace_back(Entry.Item, TotalWeight);
    }
}

std::vector<Item> GachaBox::OpenBox(int InCount) const
{
    std::vector<Item> Rewards;
    for (int Draw = 0; Draw < InCount; ++Draw)
        if (std::optional<Item> Reward = GenerateReward())
            Rewards.push_back(std::move(*Reward));
    return Rewards;
}

std::optional<Item> GachaBox::GenerateReward() const
{
    if (InnerRewardList.empty())
    {
        Engine::Log::Error("Rewards are null!");
        return std::nullopt;
    }
    Engine::Random& Generator = Engine::Random::Game();
    const int Roll = Generator.Range(0, TotalWeight);
    // The first sum above the roll wins. With sums 5, 8, 10 a roll of 0 to 4 takes the first
    // entry, 5 to 7 the second, 8 or 9 the third. An entry of weight 0 repeats the sum before it,
    // so it never comes first.
    for (const GachaItem& Entry : InnerRewardList)
        if (Entry.Weight > Roll)
        {
            const Item& Range = Entry.Item;
            // Range excludes its upper bound, hence the added 1: amounts 2 to 4 are drawn from 2
            // up to but excluding 5.
            return Item(Range.Type, Range.UID, Generator.Range(Range.Amount, Engine::SaturatingAdd(Range.MaxAmount, 1)),
                        0);
        }
    Engine::Log::Error("Couldn't generate reward by weight!");
    return ExtensionMethods::Random(InnerRewardList).Item;
}

std::optional<std::vector<Item>> GachaBox::GetPossibleRewards() const
{
    if (InnerRewardList.empty())
        return std::nullopt;
    std::vector<Item> Listed;
    for (const GachaItem& Entry : InnerRewardList)
    {
        // Known points into Listed and is used before the next push_back, which could move the
        // items.
        Item* Known = ExtensionMethods::GetFirstWithTypeUID(Listed, Entry.Item);
        if (!Known)
        {
            Listed.push_back(Entry.Item);
            continue;
        }
        // Entries of 1 to 3 and 5 to 8 for the same item are listed as 1 to 8.
        Known->Amount = std::min(Known->Amount, Entry.Item.Amount);
        Known->MaxAmount = std::max(Known->MaxAmount, Entry.Item.MaxAmount);
    }
    return Listed;
}

void Gacha::Init(const GachaConfigSO& InConfig)
{
    GachaBoxes.clear();
    GachaBoxes.reserve(InConfig.Boxes.size());
    for (const BoxData& Data : InConfig.Boxes)
        GachaBoxes.emplace_back().InitBoxWithData(Data);
    MultiBoxes = InConfig.MultiBoxes;
}

const GachaBox* Gacha::FindBox(std::string_view InBoxUID) const
{
    auto It = std::find_if(GachaBoxes.begin(), GachaBoxes.end(),
                           [InBoxUID](const GachaBox& InBox) { return InBox.UID == InBoxUID; });
    // The pointer leads into GachaBoxes, so it holds only until the next Init.
    return It == GachaBoxes.end() ? nullptr : &*It;
}

std::optional<std::vector<Item>> Gacha::OpenBox(std::string_view InBoxUID, int InCount) const
{
    const GachaBox* Box = FindBox(InBoxUID);
    // An unknown id gives no list at all, while a known box that yields nothing gives an empty
    // one.
    if (!Box)
        return std::nullopt;
    return Box->OpenBox(InCount);
}

std::vector<Item> Gacha::OpenMultiBox(std::string_view InUID) const
{
    std::vector<Item> Rewards;
    const GachaMultiBox* Bundle = GetMultiBox(InUID);
    if (!Bundle)
        return Rewards;
    for (const Item& Entry : Bundle->GachaBoxes)
    {
        // Amount 2 and MaxAmount 4 open the box 2 or 3 times.
        const int Count = Engine::Random::Game().Range(Entry.Amount, Entry.MaxAmount);
        std::optional<std::vector<Item>> Opened = OpenBox(Entry.UID, Count);
        // An entry naming an unknown box is skipped and the rest of the bundle still pays.
        if (Opened)
            Rewards.insert(Rewards.end(), Opened->begin(), Opened->end());
    }
    return Rewards;
}

const GachaMultiBox* Gacha::GetMultiBox(std::string_view InUID) const
{
    return FindMultiBox(MultiBoxes, InUID);
}

std::optional<std::vector<Item>> Gacha::GetPossibleReward(std::string_view InBoxUID) const
{
    const GachaBox* Box = FindBox(InBoxUID);
    if (!Box)
        return std::nullopt;
    return Box->GetPossibleRewards();
}

} // namespace Tamblo
