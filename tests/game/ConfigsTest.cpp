/*
 * Checks the game's configuration from both sides: what the shipped files hold once loaded, and
 * how a load ends when it is cancelled or a file is damaged. The first group loads the files as
 * they ship and reads the values through the one shared Configs. The second changes a copy of them
 * in a folder of its own, starts the world over that folder and compares the outcome with the
 * logged errors. In both, LoadConfigs returns nothing on success and a text on failure, and
 * Configs can be read only after a success.
 */
#include "ConfigFolder.h"
#include "GameTestWorld.h"

#include "engine/assets/Catalogue.h"
#include "game/flow/Constants.h"
#include "game/flow/config/Configs.h"

namespace
{
using namespace Kelvarn;
using EType = Attribute::EType;

class ConfigsTest : public KelvarnTest::GameTestWorld
{
protected:
    // Reads the shared instance, which stands only after a successful load, so an ASSERT ahead of
    // each use ends the test when there is none.
    const Configs& Loaded() const { return Configs::I(); }
};

TEST_F(ConfigsTest, TheShippedConfigurationLoadsCleanly)
{
    EXPECT_EQ(LoadConfigs(), std::nullopt);
    ASSERT_TRUE(Configs::Exist());
    EXPECT_TRUE(Errors().empty());
    const Configs& All = Loaded();
    EXPECT_EQ(All.BoardSize, glm::ivec2(5, 5));
    EXPECT_EQ(All.General->RateUsShowAfter, 4);
    EXPECT_EQ(All.Consumables->UnlockLevel, 5);
    EXPECT_EQ(All.AllLevels->BossCycle(), 3);
    EXPECT_FALSE(All.Owner().IsKeptAcrossScenes());
}

TEST_F(ConfigsTest, EverySquadHoldsItsUnitsAtItsLevelUpToLevelFifteen)
{
    ASSERT_EQ(LoadConfigs(), std::nullopt);
    const AllUnitsConfig& Units = *Loaded().AllUnits;
    // Each squad is paired with the one unit it is made of and how many of that unit it holds; the
    // count must stay the same at every level.
    const std::vector<std::pair<std::string_view, std::pair<std::string_view, std::size_t>>> Squads = {
        {Constants::FightEntries::ONE, {Constants::Units::ONE, 4}},
        {Constants::FightEntries::TWO, {Constants::Units::TWO, 3}},
        {Constants::FightEntries::THREE, {Constants::Units::THREE, 2}},
        {Constants::FightEntries::FOUR, {Constants::Units::FOUR, 1}}};
    for (const auto& [Squad, Holds] : Squads)
        for (int Level = 0; Level <= 15; ++Level)
        {
            // The same checks run for 64 pairs, 4 squads at levels 0 to 15, so a failure has to
            // say which pair it belongs to.
            SCOPED_TRACE(fmt::format("{} {}", Squad, Level));
            const FightEntryData* Record = Units.GetFightEntry(Squad, Level);
            // The record can be missing and its list of units can be unset; both are dereferenced
            // below, so both are checked here.
            ASSERT_TRUE(Record && Record->Units);
            EXPECT_EQ(Record->Level, Level);
            ASSERT_EQ(Record->Units->size(), Holds.second);
            for (const Tamblo::Item& Unit : *Record->Units)
            {
                EXPECT_EQ(Unit.Type, Constants::IDS::Unit);
                EXPECT_EQ(Unit.UID, Holds.first);
                // A squad's unit carries its level in MaxAmount: a squad of level 7 holds units
                // whose MaxAmount is 7.
                EXPECT_EQ(Unit.MaxAmount, Level);
            }
        }
}

TEST_F(ConfigsTest, HealthAndDamageDoublePerLevelAndRangedUnitsHaveASpeed)
{
    ASSERT_EQ(LoadConfigs(), std::nullopt);
    const AllUnitsConfig& Units = *Loaded().AllUnits;
    for (std::string_view Id : {Constants::Units::ONE, Constants::Units::TWO, Constants::Units::THREE,
                                Constants::Units::FOUR, Constants::Units::BOSS})
    {
        SCOPED_TRACE(Id);
        // Starts at 1 because each level is compared with the one below it. Fifteen doublings in a
        // row make level 15 worth 32768 times level 0.
        for (int Level = 1; Level <= 15; ++Level)
        {
            const std::optional<UnitData> Below = Units.GetUnitData(Id, Level - 1);
            const std::optional<UnitData> Record = Units.GetUnitData(Id, Level);
            ASSERT_TRUE(Below && Record);
            for (EType Kind : {EType::HEALTH, EType::DAMAGE})
                EXPECT_FLOAT_EQ(Record->GetAttributeValue(Kind), 2 * Below->GetAttributeValue(Kind));
            const Attribute* Health = Record->FindAttribute(EType::HEALTH);
            ASSERT_TRUE(Health);
            EXPECT_FLOAT_EQ(Health->MaxValue, Health->CurrentValue) << "healing stops at full health";
        }
        // Dereferenced without a check because the loop above asserted level 0 already, as the
        // level below 1.
        const UnitData First = *Units.GetUnitData(Id, 0);
        const Attribute* Projectile = First.FindAttribute(EType::PROJECTILE);
        // ONE and FOUR must have no projectile at all, while TWO, THREE and BOSS must have one;
        // the check below fails in either direction.
        const bool bRanged = Id != Constants::Units::ONE && Id != Constants::Units::FOUR;
        EXPECT_EQ(Projectile != nullptr, bRanged);
        if (Projectile)
        {
            EXPECT_GT(Projectile->CurrentValue, 0);
            EXPECT_GT(Projectile->MinValue, 0) << "the projectile's speed";
        }
    }
    const UnitData Boss = *Units.GetUnitData(Constants::Units::BOSS, 0);
    EXPECT_GE(Boss.GetAttributeValue(EType::HEALTH), 100);
    EXPECT_GE(Boss.GetAttributeValue(EType::DAMAGE), 50);
    EXPECT_TRUE(Boss.FindAttribute(EType::RANGE));
}

TEST_F(ConfigsTest, ANewPlayerCanBuyTwoSquadsAndOwnsEveryConsumable)
{
    ASSERT_EQ(LoadConfigs(), std::nullopt);
    const Configs& All = Loaded();
    int Coins = 0;
    int Squads = 0;
    std::vector<std::string> Consumables;
    // Squads and consumables are told by their Type but coins by their UID, and coins are summed,
    // so they may be spread over several items.
    for (const Tamblo::Item& Start : All.InitialInventory->Data)
    {
        if (Start.Type == Constants::IDS::FightEntry)
            ++Squads;
        if (Start.UID == Constants::Inv::RES_SOFT)
            Coins += Start.Amount;
        if (Start.Type == Constants::Consumables::ResType && Start.Amount > 0)
            Consumables.push_back(Start.UID);
    }
    EXPECT_EQ(Squads, 1);
    // The start money must cover the first two prices but not the third. With prices of 10, 20 and
    // 30, any sum from 30 to 59 would pass.
    const int TwoSquads = All.AddFightEntry->GetEntryCost(0).Amount + All.AddFightEntry->GetEntryCost(1).Amount;
    EXPECT_GE(Coins, TwoSquads);
    EXPECT_LT(Coins, TwoSquads + All.AddFightEntry->GetEntryCost(2).Amount);
    EXPECT_EQ(All.AddFightEntry->GetEntry(0), Constants::FightEntries::ONE) << "the first bought squad merges";
    EXPECT_EQ(All.AddFightEntry->GetEntryCost(0).UID, Constants::Inv::RES_SOFT);
    // The comparison keeps order, so the inventory has to list these three in this order and each
    // just once.
    EXPECT_EQ(Consumables, (std::vector<std::string>{"EXPLOSION", "HEAL", "REINFORCEMENT"}));

    const std::vector<glm::ivec2>& Locked = All.InitialInventory->LockedGridCells;
    ASSERT_EQ(Locked.size(), 10u);
    // Rows count from 0 on the 5 x 5 board, so these are its last two. Entries 0 to 4 have to lie
    // in row 3 and entries 5 to 9 in row 4.
    for (std::size_t I = 0; I < Locked.size(); ++I)
        EXPECT_EQ(Locked[I].y, I < 5 ? 3 : 4) << "row 3 unlocks before row 4";
}

TEST_F(ConfigsTest, ACancelledLoadEndsItsCallerAndLeavesNothing)
{
    Engine::CancelSource Cancel;
    Cancel.Cancel();
    // A cancelled load is neither a success nor a fault in a file, so the answer is this fixed
    // text; an empty answer would read as success.
    EXPECT_EQ(LoadConfigs(Cancel.Token()), "the load did not end");
    Frames(2);
    EXPECT_FALSE(Configs::Exist());
    EXPECT_TRUE(W->FindAll<Configs>(true).empty());
}

class BrokenConfigsTest : public KelvarnTest::GameTestWorld
{
protected:
    // GoogleTest builds a new fixture for every test, so each one starts from a fresh copy and
    // never touches the shipped files.
    KelvarnTest::ConfigFolder Folder;
};

struct BrokenCase
{
    const char* File;
    const char* Pointer;
    // A null here takes the array element at Pointer out instead of setting it, as
    // ConfigFolder::Change does.
    nlohmann::ordered_json Value;
    const char* Line;
};

TEST_F(BrokenConfigsTest, EachFaultStopsTheLoadWithOneLineNamingItsFileAndField)
{
    // Positions in the pointers count from 0. Entry 21 is the second "FE_TWO" record, so its level
    // has to be 1 and a 2 is refused. An x or y of 5 is one past the board, whose cells run from 0
    // to 4. The braces of the locked cell make a JSON object, since each item in them is a pair
    // led by a string.
    const std::vector<BrokenCase> Cases = {
        {"AllUnits.json", "/Units/1/UID", "U_ONE",
         "config/AllUnits.json: /Units/1/UID: the unit \"U_ONE\" is listed twice"},
        {"AllUnits.json", "/Units/2/Data", nlohmann::ordered_json::array(),
         "config/AllUnits.json: /Units/2/Data: the unit \"U_THREE\" has no levels"},
        {"AllUnits.json", "/Units/1/Data/3/AttributesList/5/MinValue", 0,
         "config/AllUnits.json: /Units/1/Data/3/AttributesList/5/MinValue: a ranged unit needs a projectile speed "
         "above 0"},
        {"AllUnits.json", "/Units/0/Data/4/Level", 5,
         "config/AllUnits.json: /Units/0/Data/4/Level: the level must be its position, 4"},
        {"AllUnits.json", "/Entries/21/Level", 2,
         "config/AllUnits.json: /Entries/21/Level: the level must be its position among the \"FE_TWO\" records, 1"},
        {"AllUnits.json", "/Entries/0/XPos", 5,
         "config/AllUnits.json: /Entries/0/XPos: the cell (5, 2) is off the 5 x 5 board"},
        {"AllUnits.json", "/Entries/3/Units/0/UID", "U_NINE",
         "config/AllUnits.json: /Entries/3/Units/0/UID: no unit \"U_NINE\" in the catalogue"},
        {"InitialInventory.json", "/Data/1", nullptr,
         "config/InitialInventory.json: /Data: a new player needs a start squad, an item of kind \"FightEntry\""},
        {"InitialInventory.json",
         "/LockedGridCells/9",
         {{"x", 4}, {"y", 5}},
         "config/InitialInventory.json: /LockedGridCells/9: the cell (4, 5) is off the 5 x 5 board"},
        {"AllLevels.json", "/BossList", nlohmann::ordered_json::array(),
         "config/AllLevels.json: /BossList: a boss level needs at least one boss"},
        {"TrophyRoad.json", "/RewardListCycle", nlohmann::ordered_json::array(),
         "config/TrophyRoad.json: /RewardListCycle: the road needs at least one reward"},
    };
    for (const BrokenCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        // Change edits the file in place, so the fault of the previous case has to go first;
        // otherwise two faults would stand and the load could stop at the wrong one.
        Folder.CopyShipped();
        Folder.Change(Case.File, Case.Pointer, Case.Value);
        StartFreshInstall(Folder.Path());
        // Cleared after the restart and before the load, so that the errors compared below come
        // from this load alone.
        Lines.clear();

        EXPECT_EQ(LoadConfigs(), std::string(Case.Line));
        EXPECT_EQ(Errors(), std::vector<std::string>{Case.Line});
        EXPECT_FALSE(Configs::Exist());
        Frames(1);
        EXPECT_TRUE(W->FindAll<Configs>(true).empty());
        EXPECT_TRUE(Store.Stored.empty()) << "nothing is saved";
    }
}

TEST_F(BrokenConfigsTest, AWrongFormFailsTheLoadWithTheFieldInTheLog)
{
    Folder.Change("GeneralConfig.json", "/RateUsShowAfter", "four");
    StartFreshInstall(Folder.Path());
    Lines.clear();

    const std::optional<std::string> Failure = LoadConfigs();
    // Only the presence of a returned text is required here. The exact wording is expected of the
    // first logged error, and more lines may follow it.
    ASSERT_TRUE(Failure);
    EXPECT_FALSE(Configs::Exist());
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().front(), "config/GeneralConfig.json: /RateUsShowAfter: expected an integer, found string");
}

} // namespace
