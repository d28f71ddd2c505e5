/*
 * Checks what the configuration works out from the player's state: the difficulty of the next
 * fight, the team it answers, the boosts of a boss and the consumables offered for an
 * advertisement. Apart from the case without a configuration, the tests start the game mode,
 * overwrite the player's squads or counters where they need to, and then ask for a result.
 * Generating a fight also saves the current team for the next call, so the order of calls matters.
 */
#include "ConfigFolder.h"
#include "GameModeWorld.h"

#include "framework/economy/Stats.h"
#include "framework/persistence/Persistence.h"
#include "game/flow/Constants.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace Kelvarn;
using Tamblo::Item;
using EType = Attribute::EType;

/// A squad record of the given units, each {"Unit", id, 1, level}.
FightEntryRef SquadOf(std::vector<std::pair<std::string_view, int>> InUnits, int InCell)
{
    auto Made = std::make_shared<FightEntryData>();
    // The squad keeps this name whatever units go in, so a test can mix kinds or levels freely.
    Made->UID = Constants::FightEntries::ONE;
    Made->XPos = InCell;
    // The list of units is optional and has to be created before anything can be added to it.
    Made->Units.emplace();
    for (const auto& [Id, Level] : InUnits)
        Made->Units->emplace_back(std::string(Constants::IDS::Unit), std::string(Id), 1, Level);
    return Made;
}

class EnemyGenerationTest : public KelvarnTest::GameModeWorld
{
protected:
    UserController& Player() { return *TheGameMode::I().User(); }

    void SetTeam(std::vector<std::pair<std::string_view, int>> InUnits)
    {
        // Replaces all squads with this one, so the team is exactly InUnits.
        Player().UData.Entries = {SquadOf(std::move(InUnits), 0)};
    }
    void SetRecord(int InFights, int InWins)
    {
        Player().UStats->Set_INT(Constants::UserStats::CombatsTotal, InFights);
        Player().UStats->Set_INT(Constants::UserStats::CombatsWin, InWins);
    }

    const LevelsConfig& Levels() const { return *Configs::I().AllLevels; }
};

TEST_F(EnemyGenerationTest, TheEnemyAnswersTheTeamOfThePreviousGeneration)
{
    StartGameMode();
    SetTeam({{"U_ONE", 2}, {"U_TWO", 0}});
    SetRecord(8, 5);
    Player().UData.CurrentLevel = 7;

    const LevelGenerationInfo First = Levels().GetGenerationInfo();
    EXPECT_EQ(First.LevelIndex, 7);
    // The difficulty is the win rate to the fifth power: 0.5 x 0.5 x 0.5 x 0.5 x 0.5 = 0.03125.
    EXPECT_FLOAT_EQ(First.difficultyCoef, 0.03125f) << "a win rate of 5 in 8 + 2 is 0.5";
    // These items hold the level in Amount and 100 in MaxAmount, while the units inside a squad
    // hold 1 and the level.
    const std::vector<Item> Team = {Item("Unit", "U_ONE", 2, 100), Item("Unit", "U_TWO", 0, 100)};
    EXPECT_EQ(First.PlayerUnits, Team) << "the first generation answers the current team";

    // The new team must not show in the second result, which still answers the saved one; the
    // second call in turn saves this team.
    SetTeam({{"U_FOUR", 5}});
    const LevelGenerationInfo Second = Levels().GetGenerationInfo();
    EXPECT_EQ(Second.PlayerUnits, Team);
    const PlayerUnitsList Saved =
        Tamblo::Persistence::GetEncrypted(Constants::SaveKeys::PlayerUnitsForFightGeneration, PlayerUnitsList{});
    EXPECT_EQ(Saved.PlayerUnits, std::vector<Item>{Item("Unit", "U_FOUR", 5, 100)}) << "kept for the next one";
}

TEST_F(EnemyGenerationTest, ALowWinRateCountsAsTheLowestDifficulty)
{
    StartGameMode();
    SetRecord(18, 1);
    // 1 win in 18 + 2 fights is 0.05, raised to 0.1, whose fifth power is 1e-5. Without the raise
    // it would be about 3e-7, far outside the tolerance.
    EXPECT_NEAR(Levels().GetGenerationInfo().difficultyCoef, 1e-5f, 1e-9f) << "a win rate of 0.05 counts as 0.1";
}

TEST_F(EnemyGenerationTest, TheBossFollowsTheStrengthOfThePlayersTeam)
{
    StartGameMode();
    // Four level-3 "U_ONE": health h, damage d and fire rate f each, against the boss's fire rate b.
    SetTeam({{"U_ONE", 3}, {"U_ONE", 3}, {"U_ONE", 3}, {"U_ONE", 3}});
    const AllUnitsConfig& Catalogue = *Configs::I().AllUnits;
    const std::optional<UnitData> One = Catalogue.GetUnitData("U_ONE", 3);
    const std::optional<UnitData> Big = Catalogue.GetUnitData("U_BOSS", 0);
    ASSERT_TRUE(One && Big);
    const float H = One->GetAttributeValue(EType::HEALTH);
    const float D = One->GetAttributeValue(EType::DAMAGE);
    const float F = One->GetAttributeValue(EType::FIRERATE);
    const float B = Big->GetAttributeValue(EType::FIRERATE);
    const BossUnitData Boss{"U_BOSS", 0, 1.8f};
    std::vector<AttributeModifier> Boosts = Levels().GetBossAttributeModifiers(&Boss, 1);
    ASSERT_EQ(Boosts.size(), 4u);
    // Fire rates and damages are summed apart and then multiplied, so four equal units count
    // sixteen times as much as one: 4 x 4 x 0.3 = 4.8 times F x D. The result is rounded to a
    // whole number and never falls below 100.
    EXPECT_FLOAT_EQ(Boosts[0].Value, std::max(100.0f, std::nearbyint(4 * F * (4 * D * 0.3f)))) << "4f x 4d x 0.3";
    // Four equal units give the health of one, not of all four. With 320 health and a boss firing
    // twice a second, the damage would be 160.
    EXPECT_FLOAT_EQ(Boosts[1].Value, std::max(50.0f, std::nearbyint(H / B))) << "h / b";

    // One unit of level 0 is weak enough to bring both results under their lower limits, which
    // then show.
    SetTeam({{"U_ONE", 0}});
    Boosts = Levels().GetBossAttributeModifiers(&Boss, 0.5f);
    EXPECT_FLOAT_EQ(Boosts[0].Value, 100) << "at least 100 health";
    EXPECT_FLOAT_EQ(Boosts[1].Value, 50) << "at least 50 damage";
}

TEST_F(EnemyGenerationTest, TheAdvertisedConsumableGrowsWithTheSquadsLevel)
{
    StartGameMode();
    std::optional<Item> Offer = ConsumablesConfig::GetRandomConsumForADButton();
    ASSERT_TRUE(Offer);
    EXPECT_EQ(Offer->Type, Constants::Consumables::ResType);
    EXPECT_EQ(Offer->Amount, 1) << "squads of level 0";
    // The choice is random, so the test asks only that the offered id is one the configuration
    // knows.
    EXPECT_TRUE(Configs::I().Consumables->GetData(Offer->UID));

    for (FightEntryRef& Squad : Player().UData.Entries)
        Squad->Level = 3;
    // The amount is the level plus one: 1 at level 0 above, 3 + 1 = 4 here.
    EXPECT_EQ(ConsumablesConfig::GetRandomConsumForADButton()->Amount, 4);
    const std::optional<std::vector<Item>> Panel = ConsumablesConfig::GetItemsForUIAddConsumablesForADPanel();
    ASSERT_TRUE(Panel);
    // The panel offers one of each, even though the squads are now at level 3.
    EXPECT_EQ(*Panel, (std::vector<Item>{Item("Consumable", "EXPLOSION", 1, 0), Item("Consumable", "HEAL", 1, 0),
                                         Item("Consumable", "REINFORCEMENT", 1, 0)}));
}

// A plain TEST without a world, so no configuration is loaded and both calls have to answer with
// nothing.
TEST(ConsumableOfferTest, NoConfigurationMakesNoOffer)
{
    EXPECT_FALSE(ConsumablesConfig::GetRandomConsumForADButton());
    EXPECT_FALSE(ConsumablesConfig::GetItemsForUIAddConsumablesForADPanel());
}

class SilentBossTest : public KelvarnTest::GameModeWorld
{
protected:
    KelvarnTest::ConfigFolder Folder;
};

TEST_F(SilentBossTest, ABossThatNeverFiresCountsAsFiringOnceASecond)
{
    // The boss's fire rate is the fifth attribute of its level-0 record.
    Folder.Change("AllUnits.json", "/Units/4/Data/0/AttributesList/4/BaseValue", 0);
    // The file has to be changed before the world starts over the folder, and the game mode comes
    // last, so that it runs on the changed record.
    StartFreshInstall(Folder.Path());
    StartGameMode();
    ASSERT_TRUE(Configs::Exist());
    TheGameMode::I().User()->UData.Entries = {SquadOf({{"U_ONE", 3}}, 0)};
    const BossUnitData Boss{"U_BOSS", 0, 1.8f};
    const std::vector<AttributeModifier> Boosts = Configs::I().AllLevels->GetBossAttributeModifiers(&Boss, 1);
    // "U_ONE" has 40 health at level 0, doubled three times to 320. Dividing by the rate of 0
    // would give infinity instead.
    EXPECT_FLOAT_EQ(Boosts[1].Value, 320) << "the health of the one unit, divided by 1";
}

} // namespace
