/*
 * Pins down the lookup and price rules of the config classes: which records a level or id finds,
 * how numbers are rounded and cut, and what out-of-range input gives. Most tests fill a config in
 * code, calling OnLoaded where a lookup table is needed, and so read no assets. The trophy road
 * rewards are the exception, since they depend on the loaded level configs and need the game test
 * world.
 */
#include "GameTestWorld.h"
#include "LogCapture.h"

#include "game/flow/config/AddFightEntryConfig.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/config/ConsumablesConfig.h"
#include "game/flow/config/TrophyRoadConfig.h"
#include "game/flow/config/UnlockGridCellConfig.h"

#include <limits>

namespace
{
using namespace Kelvarn;
using Tamblo::Item;
using EType = Attribute::EType;

// Health grows by 10 a level, from 10 at level 0 to 100 at level 9, so a health value tells which
// record it came from.
UnitData Record(std::string_view InId, int InLevel)
{
    UnitData Made;
    Made.UID = InId;
    Made.Level = InLevel;
    Made.AttributesList = {{EType::HEALTH, 0, 10.0f * (InLevel + 1), 10.0f * (InLevel + 1), 10.0f * (InLevel + 1)}};
    return Made;
}

// The unit's level travels in the item's last argument, which is read back as MaxAmount.
FightEntryData Squad(std::string_view InId, int InLevel)
{
    FightEntryData Made;
    Made.UID = InId;
    Made.Level = InLevel;
    Made.Units = std::vector<Item>{Item("Unit", "U_ONE", 1, InLevel)};
    return Made;
}

/// Ten "U_ONE" levels, three "U_TWO" levels and five "FE_ONE" records.
AllUnitsConfig Catalogue()
{
    AllUnitsConfig Made;
    Made.Units.resize(2);
    Made.Units[0].UID = "U_ONE";
    for (int Level = 0; Level < 10; ++Level)
        Made.Units[0].Data.push_back(Record("U_ONE", Level));
    Made.Units[1].UID = "U_TWO";
    for (int Level = 0; Level < 3; ++Level)
        Made.Units[1].Data.push_back(Record("U_TWO", Level));
    for (int Level = 0; Level < 5; ++Level)
        Made.Entries.push_back(Squad("FE_ONE", Level));
    Made.OnLoaded();
    return Made;
}

// Levels outside the five records land on the nearest end: -3 finds level 0 and 99 finds level 4.
// The pointers lead into the catalogue itself, and an unknown id gives null instead of a fallback.
TEST(UnitCatalogueTest, SquadLevelsAreClampedToTheCatalogue)
{
    const AllUnitsConfig Units = Catalogue();
    EXPECT_EQ(Units.GetFightEntry("FE_ONE", -3), &Units.Entries[0]);
    EXPECT_EQ(Units.GetFightEntry("FE_ONE", 99), &Units.Entries[4]);
    EXPECT_EQ(Units.GetFightEntry("FE_ONE", 2)->Level, 2);
    EXPECT_EQ(Units.GetFightEntry("FE_TWO", 0), nullptr);
}

// Level 12 takes the numbers of level 9, the last record, but reports 12 as its own level, and one
// error asks for more data. Unlike squads, units are not clamped from below: level -1 finds
// nothing.
TEST(UnitCatalogueTest, AUnitPastTheTopIsACopyOfTheTopRecord)
{
    const AllUnitsConfig Units = Catalogue();
    Testing::LogCapture Log;
    std::optional<UnitData> Past = Units.GetUnitData("U_ONE", 12);
    ASSERT_TRUE(Past);
    EXPECT_EQ(Log.Errors, std::vector<std::string>{"Unit level reached -> please update the config file."});
    EXPECT_EQ(Past->Level, 12);
    EXPECT_FLOAT_EQ(Past->GetAttributeValue(EType::HEALTH), 100) << "the level-9 record's numbers";
    // Writing to the result must leave the catalogue's level-9 record as it was, in its numbers
    // and in its level.
    Past->AttributesList[0].BaseValue = 1;
    EXPECT_FLOAT_EQ(Units.GetUnitData("U_ONE", 9)->GetAttributeValue(EType::HEALTH), 100);
    EXPECT_EQ(Units.Units[0].Data[9].Level, 9);

    EXPECT_FALSE(Units.GetUnitData("", 0));
    EXPECT_FALSE(Units.GetUnitData("U_ONE", -1));
    EXPECT_FALSE(Units.GetUnitData("U_NINE", 0));
    EXPECT_EQ(Log.Errors.size(), 1u) << "missing records are not logged";
}

// Takes one record from each of the first two unit lists at the given level; a negative level
// gives an empty list.
TEST(UnitCatalogueTest, ReinforcementsAreTheFirstTwoUnitsAtTheAverageLevel)
{
    const AllUnitsConfig Units = Catalogue();
    const std::vector<UnitData> Help = Units.GetReinforceUnits(2);
    ASSERT_EQ(Help.size(), 2u);
    EXPECT_EQ(Help[0].UID, "U_ONE");
    EXPECT_EQ(Help[1].UID, "U_TWO");
    EXPECT_EQ(Help[1].Level, 2);
    EXPECT_TRUE(Units.GetReinforceUnits(-1).empty());

    // The top visual level depends on the id alone and needs no catalogue; empty and unknown ids
    // get 0.
    const std::vector<std::pair<std::string_view, int>> Visuals = {
        {"U_ONE", 8}, {"U_TWO", 7}, {"U_THREE", 6}, {"U_FOUR", 5}, {"U_BOSS", 4}, {"", 0}, {"U_FIVE", 0}};
    for (const auto& [Id, Top] : Visuals)
        EXPECT_EQ(AllUnitsConfig::GetMaxVisualLevelFor(Id), Top) << Id;
}

// The copy owns its unit list, so setting MaxAmount to 7 there leaves 3 in the source. A source
// without a list gives a copy without one, and a null source gives a blank record.
TEST(UnitCatalogueTest, CopiesOfASquadShareNoUnits)
{
    const FightEntryData Source = Squad("FE_ONE", 3);
    FightEntryData Copy(&Source);
    Copy.Units->front().MaxAmount = 7;
    EXPECT_EQ(Source.Units->front().MaxAmount, 3);
    FightEntryData Bare;
    EXPECT_FALSE(FightEntryData(&Bare).Units);
    EXPECT_TRUE(FightEntryData(nullptr).UID.empty());
    EXPECT_TRUE(Source.SamePos(&Copy));
    EXPECT_FALSE(Source.SamePos(nullptr));
}

// Of two HEAL rows the first, with value 10, is kept and the second is reported. At level 2 the
// strength is 10 * (2 + 1) = 30, handed out in a copy, so the row itself still holds 10.
TEST(ConsumablesConfigTest, TheFirstRowOfAnIdWinsAndStrengthGrowsWithTheLevel)
{
    ConsumablesConfig Consumables;
    Consumables.Data.resize(3);
    Consumables.Data[0].UID = "HEAL";
    Consumables.Data[0].Value = 10;
    Consumables.Data[1].UID = "HEAL";
    Consumables.Data[1].Value = 99;
    Consumables.Data[2].UID = "EXPLOSION";
    Testing::LogCapture Log;
    Consumables.OnLoaded();
    EXPECT_EQ(Log.Errors, std::vector<std::string>{"Duplicates consumable info in config! HEAL"});

    EXPECT_EQ(Consumables.GetData("HEAL"), &Consumables.Data[0]);
    EXPECT_EQ(Consumables.GetData(""), nullptr);
    EXPECT_EQ(Consumables.GetData("REINFORCEMENT"), nullptr);
    EXPECT_FLOAT_EQ(Consumables.GetDataDependsOnUnitLevel("HEAL", 2)->Value, 30);
    EXPECT_FLOAT_EQ(Consumables.Data[0].Value, 10);
    EXPECT_FALSE(Consumables.GetDataDependsOnUnitLevel("FIRE", 2));
    EXPECT_FALSE(ConsumablesConfig().GetData("HEAL")) << "no table before the asset is read";
}

// The curve's value is rounded first and then cut down to a multiple of 50: 1274.6 becomes 1275,
// then 1250. Rounding has to come first, since 49.5 cut directly would cost 0 and not 50. A value
// beyond int stops at the largest int before the cut.
TEST(PriceTest, SquadPricesRoundHalfToEvenAndCutToFifty)
{
    AddFightEntryConfig Entries;
    Entries.BaseEntryCost = Item("Resource", "SOFT", 0, 0);
    const std::vector<std::pair<float, int>> Cases = {
        {74.9f, 50}, {49.5f, 50}, {50.5f, 50}, {1274.6f, 1250}, {1e12f, std::numeric_limits<int>::max() / 50 * 50}};
    for (const auto& [Curve, Price] : Cases)
    {
        Entries.CostFunction.D = Curve;
        EXPECT_EQ(Entries.GetEntryCost(3), Item("Resource", "SOFT", Price, 0)) << Curve;
    }
}

// The count wraps around the list: 7 with three ids gives index 1, and -1 gives index 2, where a
// plain C++ remainder would be negative. With no ids the answer falls back to "FE_ONE" and an
// error is logged.
TEST(PriceTest, SquadIdsAreHandedOutInTurn)
{
    AddFightEntryConfig Entries;
    Entries.Entries = {"FE_ONE", "FE_TWO", "FE_THREE"};
    EXPECT_EQ(Entries.GetEntry(7), "FE_TWO");
    EXPECT_EQ(Entries.GetEntry(-1), "FE_THREE") << "a negative count wraps from the end";
    Testing::LogCapture Log;
    EXPECT_EQ(AddFightEntryConfig().GetEntry(4), "FE_ONE");
    EXPECT_EQ(Log.Errors, std::vector<std::string>{"SOMETHING TOTALLY WRONG HERE!"});
}

// 1000 / 0.3 is about 3333 and is cut to 3300. Zero and negative divisors are replaced by 1, so
// 750 becomes 700, and a tiny divisor ends at the largest int cut to a hundred instead of
// overflowing.
TEST(PriceTest, CellPricesDivideByTheCurveAndCutToAHundred)
{
    UnlockGridCellConfig Cells;
    Cells.BaseCost = Item("Resource", "SOFT", 1000, 0);
    Cells.CostCoefs.D = 0.3f;
    EXPECT_EQ(Cells.GetUnlockCost(4), Item("Resource", "SOFT", 3300, 0));
    Cells.BaseCost.Amount = 750;
    for (float Divisor : {0.0f, -2.0f})
    {
        Cells.CostCoefs.D = Divisor;
        EXPECT_EQ(Cells.GetUnlockCost(4).Amount, 700) << "a divisor of " << Divisor << " counts as 1";
    }
    Cells.CostCoefs.D = 1e-30f;
    EXPECT_EQ(Cells.GetUnlockCost(4).Amount, std::numeric_limits<int>::max() / 100 * 100) << "a price saturates";
}

// Supplies the world in which LoadConfigs can fill the shared configs.
class TrophyRoadConfigTest : public KelvarnTest::GameTestWorld
{
};

TEST_F(TrophyRoadConfigTest, LevelsBelowTheCapPayTheFirstTemplateAndResourcesPayTwiceTheWin)
{
    ASSERT_EQ(LoadConfigs(), std::nullopt);
    TrophyRoadConfig Road;
    Road.RewardListCycle = {Item("Resource", "SOFT", 0, 0), Item("Consumable", "HEAL", 0, 0), Item("", "U_BOSS", 0, 0)};
    const LevelsConfig& Levels = *Configs::I().AllLevels;
    // Level 4 is still below the cap and so pays the first template, although 4 % 3 would pick the
    // second. Level 6 is past it, but 6 % 3 = 0 leads to the same resource. Resource amounts come
    // from the fight reward, while the other kinds are paid as a single piece.
    for (int Level : {1, 3, 4, 6})
        EXPECT_EQ(Road.GetRewardForLevel(Level),
                  Item("Resource", "SOFT", 2 * Levels.GetFightReward(Level, EFightResult::WIN).Amount, 0))
            << Level;
    EXPECT_EQ(Road.GetRewardForLevel(5), Item("", "U_BOSS", 1, 0)) << "from the cap on, the templates take turns";
    EXPECT_EQ(Road.GetRewardForLevel(7), Item("Consumable", "HEAL", 1, 0));
    EXPECT_EQ(TrophyRoadConfig().GetRewardForLevel(7), Item()) << "no templates, no reward";

    // By default a stage lasts 3 levels: multiples of 3 are edges, negative ones included, and
    // level 7 lies in stage 7 / 3 = 2.
    const std::vector<std::pair<int, bool>> Edges = {{0, true}, {3, true}, {4, false}, {-6, true}};
    for (const auto& [Level, bEdge] : Edges)
        EXPECT_EQ(Road.IsStageEdgeLevel(Level), bEdge) << Level;
    EXPECT_EQ(Road.GetStageLevel(7), 2);
    // A cycle of 0 must not reach a division: only level 0 counts as an edge, and the stage is 0.
    Road.StageLevelsCycle = 0;
    EXPECT_TRUE(Road.IsStageEdgeLevel(0));
    EXPECT_FALSE(Road.IsStageEdgeLevel(3));
    EXPECT_EQ(Road.GetStageLevel(7), 0);
    // The smallest int divided by -1 does not fit in an int, so the result has to saturate at the
    // largest.
    Road.StageLevelsCycle = -1;
    EXPECT_EQ(Road.GetStageLevel(std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
}

// With only the middle coefficient set the curve is 100 * level, and GetLevel inverts it. Ties go
// to the even neighbour, so 250 gives 2 while 350 gives 4.
TEST(TrophyRoadRequirementsTest, LevelsAndRequirementsRoundHalfToEven)
{
    TrophyRoadConfig Road;
    Road.RequirementsFunctions = {0, 100, 0};
    EXPECT_EQ(Road.GetLevelRequirements(3), 300);
    EXPECT_EQ(Road.GetLevel(250), 2) << "2.5 rounds to 2";
    EXPECT_EQ(Road.GetLevel(350), 4) << "3.5 rounds to 4";
}

} // namespace
