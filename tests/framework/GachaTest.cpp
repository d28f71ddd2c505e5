/*
 * Weighted reward draws are tested against a table loaded from an asset. The fixture loads the
 * configuration and hands it to a component, which prepares its boxes once in Init; the tests then
 * draw from single boxes by id or from a multi box that opens several of them. Failed lookups and
 * unusable tables are checked through the returned optional or list and through the logged errors.
 */
#include "MetaWorld.h"

#include "framework/meta/AssetRef.h"
#include "framework/meta/Gacha.h"
#include "framework/meta/GachaConfigSO.h"

#include <map>
#include <set>

namespace
{
using namespace Tamblo;

class GachaTest : public TambloTest::MetaWorld
{
protected:
    void SetUp() override
    {
        MetaWorld::SetUp();
        Config = AssetRef<GachaConfigSO>::Load("Meta/Gacha.asset");
        // A fatal failure here leaves SetUp before Config is dereferenced, and gtest then skips
        // the test body, so no test runs with Tables still null.
        ASSERT_TRUE(Config);
        Tables = &W->Create("Tables").Add<Gacha>();
        Tables->Init(*Config);
    }

    AssetRef<GachaConfigSO> Config;
    Gacha* Tables = nullptr;
};

TEST_F(GachaTest, TablesArePreparedInOrderWithCumulativeWeights)
{
    ASSERT_EQ(Tables->GachaBoxes.size(), 5u);
    const GachaBox& Common = Tables->GachaBoxes[0];
    EXPECT_EQ(Common.UID, "COMMON");
    EXPECT_EQ(Common.TotalWeight, 10);
    std::vector<int> Weights;
    for (const GachaItem& Entry : Common.InnerRewardList)
        Weights.push_back(Entry.Weight);
    // Prepared weights are running sums: configured weights 1, 3, 0 and 6 become 1, 4, 4 and 10.
    // The entry that adds 0 repeats the sum before it and so has no share of the draw.
    EXPECT_EQ(Weights, (std::vector<int>{1, 4, 4, 10}));
    EXPECT_EQ(Common.InnerRewardList[0].Item, Item("Resource", "SOFT", 10, 20)) << "the items as configured";

    EXPECT_EQ(Config->Table.Size(), 4u) << "a later table of the same id is skipped";
    ASSERT_NE(Config->Get("COMMON"), nullptr);
    EXPECT_EQ(Config->Get("COMMON")->RewardsList.size(), 4u);
    EXPECT_EQ(Config->Get("NOWHERE"), nullptr);
    EXPECT_EQ(Config->GetMultiBox(""), nullptr);
    EXPECT_EQ(Tables->GetMultiBox("CHEST"), &Tables->MultiBoxes[0]);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GachaTest, DrawsFollowTheWeightsAndTheInclusiveAmountRanges)
{
    const std::optional<std::vector<Item>> Drawn = Tables->OpenBox("COMMON", 10000);
    ASSERT_TRUE(Drawn);
    ASSERT_EQ(Drawn->size(), 10000u);
    std::map<std::string, int> Counts;
    std::set<int> SoftAmounts;
    for (const Item& Reward : *Drawn)
    {
        ++Counts[Reward.UID];
        // A drawn item carries the amount picked from its range in Amount and 0 in MaxAmount,
        // unlike the configured item, where the two are the ends of the range.
        EXPECT_EQ(Reward.MaxAmount, 0);
        if (Reward.UID == "SOFT")
            SoftAmounts.insert(Reward.Amount);
        if (Reward.UID == "HARD")
        {
            EXPECT_TRUE(Reward.Amount >= 1 && Reward.Amount <= 3) << Reward.Amount;
        }
    }
    EXPECT_EQ(Counts.count("EXPLOSION"), 0u) << "weight 0 is never drawn";
    // SOFT has weight 1 of 10, so 1000 of 10000 draws are expected, with a standard deviation of
    // 30. The tolerances are about five deviations wide, so chance alone hardly ever fails them.
    EXPECT_NEAR(Counts["SOFT"], 1000, 150);
    EXPECT_NEAR(Counts["HEAL"], 3000, 250);
    EXPECT_NEAR(Counts["HARD"], 6000, 250);
    EXPECT_EQ(*SoftAmounts.begin(), 10);
    EXPECT_EQ(*SoftAmounts.rbegin(), 20);
    EXPECT_EQ(SoftAmounts.size(), 11u);

    // A count of 0 or less gives an empty list, while an unknown box gives no value at all.
    EXPECT_TRUE(Tables->OpenBox("COMMON", 0)->empty());
    EXPECT_TRUE(Tables->OpenBox("COMMON", -2)->empty());
    EXPECT_FALSE(Tables->OpenBox("NOWHERE", 3));
}

TEST_F(GachaTest, AMultiBoxOpensEachBoxWithACountBelowItsUpperBound)
{
    std::set<int> CommonCounts;
    for (int Opening = 0; Opening < 200; ++Opening)
    {
        int Units = 0;
        int Others = 0;
        for (const Item& Reward : Tables->OpenMultiBox("CHEST"))
            ++(Reward.Type == "Unit" ? Units : Others);
        EXPECT_EQ(Units, 2) << "a range of 2 to 2 opens 2";
        CommonCounts.insert(Others);
    }
    EXPECT_EQ(CommonCounts, (std::set<int>{1, 2})) << "1 to 3 opens 1 or 2, never 3";
    EXPECT_TRUE(Tables->OpenMultiBox("BARE").empty());
    EXPECT_TRUE(Tables->OpenMultiBox("NOWHERE").empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GachaTest, PossibleRewardsShowEachRewardOnceWithItsWidestRange)
{
    const std::optional<std::vector<Item>> Possible = Tables->GetPossibleReward("SQUADS");
    ASSERT_TRUE(Possible);
    EXPECT_EQ(*Possible, (std::vector<Item>{Item("Unit", "U_ONE", 2, 10), Item("Unit", "U_TWO", 1, 1)}));
    // The table's first U_ONE entry starts at 5 and the merged result at 2. Widening must work on
    // a copy, or later draws would use the wider range.
    EXPECT_EQ(Tables->GachaBoxes[1].InnerRewardList[0].Item, Item("Unit", "U_ONE", 5, 10)) << "the table is untouched";
    EXPECT_FALSE(Tables->GetPossibleReward("EMPTY"));
    EXPECT_FALSE(Tables->GetPossibleReward("NOWHERE"));
}

TEST_F(GachaTest, BoxesThatCannotDrawByWeightSayWhy)
{
    std::set<std::string> Seen;
    // Without usable weights, each draw logs an error and still returns one of the configured
    // items. Twenty draws make it very unlikely that one of the two never turns up.
    for (int Draw = 0; Draw < 20; ++Draw)
    {
        const std::optional<std::vector<Item>> Drawn = Tables->OpenBox("STUCK", 1);
        ASSERT_EQ(Drawn->size(), 1u);
        const Item& Reward = Drawn->front();
        EXPECT_TRUE(Reward == Item("Consumable", "HEAL", 1, 1) || Reward == Item("Resource", "SOFT", 3, 7))
            << Reward.ToString() << " is a configured item, range and all";
        Seen.insert(Reward.UID);
    }
    EXPECT_EQ(Seen.size(), 2u);
    EXPECT_EQ(ErrorsWith("Couldn't generate reward by weight!"), 20);

    EXPECT_TRUE(Tables->OpenBox("EMPTY", 2)->empty());
    // One error for each requested draw, hence two.
    EXPECT_EQ(ErrorsWith("Rewards are null!"), 2);
}

TEST_F(GachaTest, BrokenAndEmptyAssetsAreReported)
{
    EXPECT_FALSE(AssetRef<GachaConfigSO>::Load("Bad/Gacha.asset"));
    EXPECT_EQ(ErrorsWith("Bad/Gacha.asset: /Boxes/0/RewardsList/0/Weight: expected an integer"), 1)
        << ::testing::PrintToString(Errors());

    const AssetRef<GachaConfigSO> Empty = AssetRef<GachaConfigSO>::Load("Meta/GachaEmpty.asset");
    ASSERT_TRUE(Empty);
    EXPECT_EQ(ErrorsWith("GACHA boxes config is empty!"), 1);
    EXPECT_TRUE(Empty->Table.IsEmpty());
    // A second Init replaces the earlier tables, so CHEST, which the fixture's configuration
    // provides, no longer opens.
    Tables->Init(*Empty);
    EXPECT_TRUE(Tables->GachaBoxes.empty());
    EXPECT_TRUE(Tables->OpenMultiBox("CHEST").empty());

    EXPECT_EQ(AssetRef<GachaConfigSO>::Load("Meta/Gacha.asset").Get(), Config.Get()) << "one asset, shared";
}

} // namespace
