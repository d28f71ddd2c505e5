/*
 * Follows a trophy road from its first save to a broken record. A TrophyRoadConfig sets the level
 * bounds by a curve, and TrophyRoadStatics loads the road saved under the configuration's key or
 * makes a new one. Progress raises the level and queues the levels passed in UnclaimedReward,
 * which claims then empty one by one. The fixture reads the stored record on its own, so what was
 * saved can be told from what is in memory.
 */
#include "MetaWorld.h"

#include "engine/core/JsonFields.h"
#include "framework/meta/AssetRef.h"
#include "framework/meta/TrophyRoad.h"
#include "framework/persistence/Persistence.h"

namespace
{
using namespace Tamblo;

class TrophyRoadTest : public TambloTest::MetaWorld
{
protected:
    std::shared_ptr<const TrophyRoadConfig> Config() const
    {
        return AssetRef<TrophyRoadConfig>::Load("Meta/TrophyRoad.asset").Shared();
    }
    std::optional<TrophyRoad> Stored() const
    {
        return Persistence::GetEncrypted<std::optional<TrophyRoad>>("FrameworkRoad", std::nullopt);
    }
};

TEST_F(TrophyRoadTest, ProgressPassesLevelsWhoseRewardsAreClaimedOneByOneAcrossARestart)
{
    ASSERT_TRUE(Config());
    EXPECT_EQ(Config()->GetLevelBounds(1), glm::ivec2(10, 40));
    EXPECT_EQ(Config()->GetLevelBoundsVec3(2), glm::ivec3(40, 40, 90));

    std::optional<TrophyRoad> Road = TrophyRoadStatics::Load(Config());
    ASSERT_TRUE(Road);
    EXPECT_EQ(Road->CurrentLevel, 0);
    // x is where the level starts, y the progress and z where the next level starts.
    EXPECT_EQ(Road->CurrentProgress, glm::ivec3(0, 0, 10));
    ASSERT_TRUE(Stored()) << "a new road is saved at once";

    std::vector<std::pair<int, int>> Levels;
    Road->EventOnTrophyRoadLevel.Add(nullptr, [&](int InLevel, int InDelta) { Levels.emplace_back(InLevel, InDelta); });
    EXPECT_EQ(Road->UpdateProgress(5), 0);
    // UpdateProgress adds: 5 and 40 make 45, past the bounds at 10 and 40 but short of 90, so two
    // levels are gained in one call and one event.
    EXPECT_EQ(Road->UpdateProgress(40), 2);
    EXPECT_EQ(Road->CurrentLevel, 2);
    EXPECT_EQ(Road->CurrentProgress, glm::ivec3(40, 45, 90));
    EXPECT_EQ(Road->UnclaimedReward, std::vector<int>({1, 2}));
    EXPECT_EQ(Levels, (std::vector<std::pair<int, int>>{{2, 2}}));
    // 45 lies 5 into the 50 points from 40 to 90.
    EXPECT_FLOAT_EQ(TrophyRoadStatics::NormalizedProgress(Road->CurrentProgress), 0.1f);
    EXPECT_EQ(Road->GetUnclaimedRewards(),
              (std::vector<Item>{Item("Resource", "SOFT", 100, 0), Item("LootBox", "SILVER", 1, 0)}));

    std::optional<Item> Reward;
    EXPECT_TRUE(Road->ClaimReward(1, Reward));
    EXPECT_EQ(Reward, Item("Resource", "SOFT", 100, 0));
    EXPECT_FALSE(Road->ClaimReward(1, Reward)) << "claimed once";
    EXPECT_FALSE(Reward);
    EXPECT_FALSE(Road->ClaimReward(0, Reward)) << "level 0 is where the road starts, not a level passed";
    // The claim wrote the record itself, with no separate save. Neither configuration nor
    // listeners are part of it.
    EXPECT_EQ(Engine::ToJsonText(*Stored()),
              R"({"CurrentLevel":2,"CurrentProgress":{"x":40,"y":45,"z":90},"UnclaimedReward":[2]})");

    const TrophyRoad Copy(*Road);
    EXPECT_EQ(Copy.UnclaimedReward, Road->UnclaimedReward);
    EXPECT_EQ(Copy.MyConfig, Road->MyConfig);
    EXPECT_FALSE(Copy.EventOnTrophyRoadLevel.HasListeners()) << "listeners stay with the original";

    Restart();
    std::optional<TrophyRoad> Again = TrophyRoadStatics::Load(Config());
    ASSERT_TRUE(Again);
    EXPECT_EQ(Again->CurrentLevel, 2);
    EXPECT_EQ(Again->CurrentProgress, glm::ivec3(40, 45, 90));
    EXPECT_EQ(Again->UnclaimedReward, std::vector<int>{2});
    // SetProgress takes a total, not an addition. The bounds 0, 10, 40 and 90 fit 10 L^2, which
    // puts level 6 at 360 and level 7 at 490.
    EXPECT_EQ(Again->SetProgress(400), 4) << "to the level whose curve value 400 reaches: 6";
    EXPECT_EQ(Again->UnclaimedReward, std::vector<int>({2, 3, 4, 5, 6}));
    EXPECT_EQ(Again->GetUnclaimedRewards().back(), Item()) << "a level without a configured reward";
    // False because there is no item to give, yet the level leaves the queue.
    EXPECT_FALSE(Again->ClaimReward(6, Reward));
    EXPECT_EQ(Again->UnclaimedReward, std::vector<int>({2, 3, 4, 5}));
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(TrophyRoadTest, AnInvalidOrMissingRoadIsMadeAnewAndAMissingConfigurationIsReported)
{
    TrophyRoad Broken;
    Broken.CurrentLevel = -1;
    // Besides the negative level, the progress of 30 lies beyond its upper bound of 10.
    Broken.CurrentProgress = {0, 30, 10};
    Persistence::SaveEncrypted("FrameworkRoad", Broken);
    std::optional<TrophyRoad> Road = TrophyRoadStatics::Load(Config());
    ASSERT_TRUE(Road);
    EXPECT_EQ(Road->CurrentLevel, 0);
    EXPECT_EQ(Road->CurrentProgress, glm::ivec3(0, 0, 10));
    EXPECT_EQ(Road->UnclaimedReward, std::vector<int>{});

    EXPECT_FALSE(TrophyRoadStatics::IsValid(nullptr));
    // An interval without width gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(TrophyRoadStatics::NormalizedProgress({5, 5, 5}), 0.0f);
    EXPECT_FALSE(TrophyRoadStatics::Load(nullptr));
    EXPECT_FALSE(TrophyRoadStatics::New(nullptr));
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Something went wrong!", "Unable to init Trophy road! Please fix it!"}));
}

TEST_F(TrophyRoadTest, ACurveThatNeverReachesTheProgressGainsNoLevel)
{
    // 20 L - L^2 tops out at 100, at level 10.
    auto Arch = std::make_shared<TrophyRoadConfig>();
    Arch->SaveKey = "ArchRoad";
    Arch->Requirements = {-1.0f, 20.0f, 0.0f};
    std::optional<TrophyRoad> Road = TrophyRoadStatics::New(Arch);
    ASSERT_TRUE(Road);
    EXPECT_EQ(Road->SetProgress(50), 2);
    // Level 2 starts at 40 - 4 = 36 and level 3 at 60 - 9 = 51, so 50 stays in level 2.
    EXPECT_EQ(Road->CurrentProgress, glm::ivec3(36, 50, 51));
    EXPECT_EQ(Road->SetProgress(120), 0);
    EXPECT_EQ(Road->CurrentLevel, 2) << "no level is lost either";
    EXPECT_EQ(Road->UnclaimedReward, std::vector<int>({1, 2}));
}

} // namespace
