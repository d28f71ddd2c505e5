/*
 * Checks that a player's profile is built, stored, read back and changed as the game expects. The
 * first group writes JSON into the preference store, plain or enciphered, reads it through
 * UserData::Load and compares the result with the catalogue and the initial inventory. The second
 * group starts a game mode and drives its UserController through fights, purchases and removals,
 * then looks at the soft currency, the statistics, the trophy road and the stored text. Configs
 * have to be loaded before a profile is read, because both the profile and the expected values
 * come from them. Lines gathers the log, so a test that compares messages clears it just before
 * the step it watches.
 */
#include "GameModeWorld.h"

#include "framework/economy/Stats.h"
#include "framework/persistence/Persistence.h"
#include "framework/persistence/XOREncryption.h"
#include "game/fight/EFightResult.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/ATrophyRoad.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/profile/UserData.h"

#include <gmock/gmock.h>

namespace
{
using namespace Kelvarn;
using KelvarnTest::GameModeWorld;
using KelvarnTest::GameTestWorld;
using KelvarnTest::SoftOf;

// The plain key is the legacy place of the record. The enciphered record lies under the same name
// with "_cr" added, the suffix that StoreEnciphered and StoredJson append themselves, so they are
// given this key and not EncipheredKey.
constexpr const char* RecordKey = "UserDataSave";
constexpr const char* EncipheredKey = "UserDataSave_cr";

class UserDataTest : public GameTestWorld
{
protected:
    // The base set-up runs first, then the configs load. A fatal failure here keeps the test body
    // from running, so no test reads Configs::I() after a failed load.
    void SetUp() override
    {
        GameTestWorld::SetUp();
        ASSERT_EQ(LoadConfigs(), std::nullopt);
    }

    /// Stores InJson as the game stores a record.
    void StoreEnciphered(std::string_view InKey, std::string_view InJson)
    {
        const std::optional<std::string> Key = Tamblo::Persistence::CryptoKey();
        // A failed assertion leaves this helper but not the test that called it. The calling test
        // then goes on with nothing stored.
        ASSERT_TRUE(Key);
        Prefs->SetString(std::string(InKey) + "_cr", Tamblo::XOREncryption::Encrypt(InJson, *Key));
    }
    // Gives back the deciphered record, or empty text when the key or the record is missing or the
    // text can't be deciphered. A comparison with the expected JSON then fails with a readable
    // difference.
    std::string StoredJson(std::string_view InKey) const
    {
        const std::optional<std::string> Key = Tamblo::Persistence::CryptoKey();
        const std::optional<std::string> Text = Prefs->GetText(std::string(InKey) + "_cr");
        if (!Key || !Text)
            return {};
        return Tamblo::XOREncryption::Decrypt(*Text, *Key).value_or("");
    }
};

TEST_F(UserDataTest, ANewPlayerStartsFromTheInitialInventoryAndIsNotStored)
{
    // Nothing has been stored yet, so Load has to fall back to a new player.
    const UserData Player = UserData::Load();
    const InitialInventoryConfig& Initial = *Configs::I().InitialInventory;

    EXPECT_EQ(Player.teamId, 2);
    EXPECT_EQ(Player.CurrentLevel, 1);
    EXPECT_EQ(Player.EntryCostCounter, 0);
    EXPECT_EQ(Player.LockedGridCells, Initial.LockedGridCells);
    // Counts the squads met so far and is also the index of the next one in Entries, so the squads
    // must stand in the order in which the initial inventory lists them.
    std::size_t StartSquads = 0;
    for (const Tamblo::Item& Start : Initial.Data)
    {
        EXPECT_NE(Player.Items.Get(Start), nullptr) << Start.ToString();
        if (Start.Type != "FightEntry")
            continue;
        // Fatal, because the next line would otherwise index past the end of Entries.
        ASSERT_LT(StartSquads, Player.Entries.size());
        const FightEntryData& Squad = *Player.Entries[StartSquads++];
        EXPECT_EQ(Squad.UID, Start.UID);
        // An inventory item has no level field of its own: for a FightEntry, MaxAmount carries the
        // squad's level.
        EXPECT_EQ(Squad.Level, Start.MaxAmount);
        EXPECT_EQ(Squad.Pos(), glm::ivec2(2, 1));
    }
    EXPECT_EQ(Player.Entries.size(), StartSquads);
    // Without this the test would also pass on an inventory that grants no squad, since the checks
    // in the loop would never run.
    EXPECT_GT(StartSquads, 0u);
    // Loading a new player must not write anything, under the enciphered key or the plain one.
    EXPECT_FALSE(Prefs->Has(EncipheredKey));
    EXPECT_FALSE(Prefs->Has(RecordKey));
}

// Compares the whole text, so the names and order of the keys and the way numbers are written are
// part of the format being kept. Renaming or reordering a stored field breaks this test.
TEST_F(UserDataTest, TheRecordIsWrittenWithItsKeysCellsAndLockCount)
{
    UserData Player;
    Player.teamId = 1;
    Player.Items.Add(Tamblo::Item("Resource", "SOFT", 120, 0), true);
    auto Squad = std::make_shared<FightEntryData>();
    Squad->UID = "FE_ONE";
    Squad->Level = 1;
    Squad->XPos = 3;
    Squad->YPos = 4;
    Squad->Units = std::vector<Tamblo::Item>{Tamblo::Item("Unit", "U_ONE", 0, 1)};
    Player.Entries.push_back(Squad);
    Player.EntryCostCounter = 4;
    Player.CurrentLevel = 7;
    // The cell (3, 4) gives a magnitude that is easy to check: the root of 9 + 16 is 5.0. Two
    // cells also give the LockedCellsAmount of 2, which is derived from the list when the record
    // is written.
    Player.LockedGridCells = {{3, 4}, {0, 0}};
    Player.Save();

    EXPECT_EQ(StoredJson(RecordKey),
              R"({"teamId":1,"Items":{"Data":{"Resource":{"SOFT":{"Type":"Resource","UID":"SOFT","Amount":120,)"
              R"("MaxAmount":0}}}},"Entries":[{"UID":"FE_ONE","Level":1,"XPos":3,"YPos":4,"Units":[{"Type":"Unit",)"
              R"("UID":"U_ONE","Amount":0,"MaxAmount":1}]}],"EntryCostCounter":4,"CurrentLevel":7,)"
              R"("LockedGridCells":[{"x":3,"y":4,"magnitude":5.0},{"x":0,"y":0,"magnitude":0.0}],)"
              R"("LockedCellsAmount":2})");
}

TEST_F(UserDataTest, HandWrittenSavesLoad)
{
    // The stored LockedCellsAmount of 99 contradicts the single cell in the list on purpose, to
    // show that the number is not taken from the record.
    constexpr std::string_view Full =
        R"({"teamId":1,"Items":{"Data":{"Resource":{"SOFT":{"Type":"Resource","UID":"SOFT","Amount":120,)"
        R"("MaxAmount":0}}}},"Entries":[{"UID":"FE_ONE","Level":1,"XPos":3,"YPos":4,"Units":null}],)"
        R"("EntryCostCounter":4,"CurrentLevel":7,"LockedGridCells":[{"x":0,"y":4,"magnitude":4.0}],)"
        R"("LockedCellsAmount":99})";
    // The null in front of the squad must be dropped, leaving one entry. The inventory, the cell
    // list and the squad's units are absent altogether.
    constexpr std::string_view Sparse = R"({"teamId":1,"Entries":[null,{"UID":"FE_ONE","Level":1,"XPos":3,"YPos":4}],)"
                                        R"("CurrentLevel":7})";
    // Here the inventory and the cell list are present but null, which must load like absent ones:
    // empty, with no error logged.
    constexpr std::string_view Nulls = R"({"teamId":1,"Items":null,"Entries":[{"UID":"FE_ONE","Level":1,"XPos":3,)"
                                       R"("YPos":4}],"EntryCostCounter":4,"CurrentLevel":7,"LockedGridCells":null})";
    struct Case
    {
        const char* Name;
        std::string_view Json;
        bool bEnciphered;
        // The expected soft amount. Zero also covers a profile that holds no such stack at all.
        int Soft;
        std::size_t Locked;
    };
    for (const Case& C :
         {Case{"enciphered", Full, true, 120, 1}, Case{"legacy plain", Full, false, 120, 1},
          Case{"lacking the inventory, a list and a squad", Sparse, true, 0, 0}, Case{"with nulls", Nulls, true, 0, 0}})
    {
        // Without a fresh start the enciphered record of the first case would still be stored when
        // the second case writes its plain one, and the plain path would not be tested on its own.
        StartFreshInstall();
        ASSERT_EQ(LoadConfigs(), std::nullopt);
        if (C.bEnciphered)
            StoreEnciphered(RecordKey, C.Json);
        else
            Prefs->SetString(RecordKey, std::string(C.Json));
        // Drops what the start and the config load logged, so the error check at the end of the
        // loop concerns the reading of the record.
        Lines.clear();

        const UserData Player = UserData::Load();
        EXPECT_EQ(Player.teamId, 1) << C.Name;
        EXPECT_EQ(Player.CurrentLevel, 7) << C.Name;
        ASSERT_EQ(Player.Entries.size(), 1u) << C.Name;
        EXPECT_EQ(Player.Entries[0]->UID, "FE_ONE") << C.Name;
        EXPECT_EQ(Player.Entries[0]->Level, 1) << C.Name;
        EXPECT_EQ(Player.Entries[0]->Pos(), glm::ivec2(3, 4)) << C.Name;
        // None of the records holds units, so a filled list here must have come from the
        // catalogue.
        EXPECT_TRUE(Player.Entries[0]->Units && !Player.Entries[0]->Units->empty())
            << C.Name << ": the squad is the catalogue's, at the stored level";
        const Tamblo::Item* Soft = Player.Items.Get("Resource", "SOFT");
        EXPECT_EQ(Soft ? Soft->Amount : 0, C.Soft) << C.Name;
        EXPECT_EQ(Player.LockedGridCells.size(), C.Locked) << C.Name;
        EXPECT_EQ(Player.LockedCellsAmount(), static_cast<int>(C.Locked)) << C.Name << ": read-only, never read";
        EXPECT_TRUE(Errors().empty()) << C.Name << ": " << (Errors().empty() ? "" : Errors().front());
    }
}

// A record counts as a player when at least one real squad remains after nulls are dropped.
// Otherwise the rest of it is discarded too: the stored team 1 and level 7 give way to the new
// player's 2 and 1.
TEST_F(UserDataTest, ARecordWithoutSquadsMakesANewPlayer)
{
    for (std::string_view Json : {std::string_view(R"({"teamId":1,"Entries":[],"CurrentLevel":7})"),
                                  std::string_view(R"({"teamId":1,"Entries":null,"CurrentLevel":7})"),
                                  std::string_view(R"({"teamId":1,"Entries":[null],"CurrentLevel":7})")})
    {
        StoreEnciphered(RecordKey, Json);
        const UserData Player = UserData::Load();
        EXPECT_EQ(Player.teamId, 2) << Json;
        EXPECT_EQ(Player.CurrentLevel, 1) << Json;
        EXPECT_FALSE(Player.Entries.empty()) << Json;
    }
}

TEST_F(UserDataTest, StoredSquadsAreCheckedAgainstTheCatalogue)
{
    // The first squad is known to the catalogue but has a level far above its top, the second has
    // an id the catalogue lacks. Both are stored with empty units.
    StoreEnciphered(RecordKey, R"({"Entries":[{"UID":"FE_TWO","Level":120,"XPos":1,"YPos":2,"Units":[]},)"
                               R"({"UID":"FE_NINE","Level":3,"XPos":0,"YPos":0,"Units":[]}]})");
    const UserData Player = UserData::Load();
    ASSERT_EQ(Player.Entries.size(), 2u);
    // Asking the catalogue for level 120 gives its highest record for that id, which is the one
    // the loaded squad must match.
    const FightEntryData* Top = Configs::I().AllUnits->GetFightEntry("FE_TWO", 120);
    ASSERT_NE(Top, nullptr);
    EXPECT_EQ(Player.Entries[0]->Level, Top->Level) << "clamped to the catalogue's top";
    EXPECT_EQ(Player.Entries[0]->Pos(), glm::ivec2(1, 2));
    // The stored list was empty, so equality shows that the units were refilled along with the
    // clamped level.
    EXPECT_EQ(Player.Entries[0]->Units, Top->Units);
    EXPECT_NE(Player.Entries[0].get(), Top) << "a copy, never the catalogue's own record";
    EXPECT_EQ(Player.Entries[1]->UID, "FE_NINE") << "a squad the catalogue lacks stays as stored";
    EXPECT_EQ(Player.Entries[1]->Level, 3);
}

TEST_F(UserDataTest, SquadAndCellChanges)
{
    UserData Player = UserData::NewUserData();
    ASSERT_FALSE(Player.LockedGridCells.empty());
    const std::size_t Squads = Player.Entries.size();

    // The refused call must not charge its cost of 1: after the accepted purchase below, the
    // counter stands at 3 and not at 4.
    EXPECT_FALSE(Player.AddFightEntryRoutine(nullptr, 1));
    // Built from the catalogue's record as a separate object, so setting its position leaves the
    // catalogue alone.
    auto Bought = std::make_shared<FightEntryData>(Configs::I().AllUnits->GetFightEntry("FE_ONE", 0));
    Bought->XPos = 4;
    Bought->YPos = 0;
    EXPECT_TRUE(Player.AddFightEntryRoutine(Bought, 3));
    EXPECT_EQ(Player.EntryCostCounter, 3);
    EXPECT_EQ(Player.Entries.size(), Squads + 1);

    // Taken by value, because unlocking removes this very element from the list.
    const glm::ivec2 First = Player.LockedGridCells.front();
    EXPECT_FALSE(Player.OnGridCellUnlocked({-9, -9}));
    EXPECT_TRUE(Player.OnGridCellUnlocked(First));
    EXPECT_EQ(std::count(Player.LockedGridCells.begin(), Player.LockedGridCells.end(), First), 0);

    // Placed on the same cell (4, 0) as the squad bought above. The update finds the squad to
    // replace by its position.
    auto Merged = std::make_shared<FightEntryData>(Configs::I().AllUnits->GetFightEntry("FE_ONE", 1));
    Merged->XPos = 4;
    Merged->YPos = 0;
    EXPECT_TRUE(Player.UpdateFightEntryDataOnMerge(Merged));
    // Compares pointers: the profile keeps the object handed in, not a copy of it.
    EXPECT_EQ(Player.Entries.back(), Merged);

    auto Elsewhere = std::make_shared<FightEntryData>(*Merged);
    // No squad stands at (9, 0), so there is nothing to replace and the update must refuse and log
    // its error.
    Elsewhere->XPos = 9;
    Lines.clear();
    EXPECT_FALSE(Player.UpdateFightEntryDataOnMerge(Elsewhere));
    EXPECT_EQ(Errors(), std::vector<std::string>{"WOW! Something went wrong! Please fix it!"});
    EXPECT_FALSE(Player.UpdateFightEntryDataOnMerge(nullptr));
}

TEST_F(UserDataTest, TheAverageSquadLevelRoundsHalfToEven)
{
    struct Case
    {
        std::vector<int> Levels;
        int Average;
    };
    // An average of 1.5 goes up to 2 and 2.5 goes down to 2, each to the even neighbour, while a
    // third goes to 0. A player without squads gets 0 instead of a division by zero.
    for (const Case& C : {Case{{}, 0}, Case{{1, 2}, 2}, Case{{2, 3}, 2}, Case{{0, 0, 1}, 0}, Case{{4}, 4}})
    {
        UserData Player;
        for (int Level : C.Levels)
        {
            auto Squad = std::make_shared<FightEntryData>();
            Squad->Level = Level;
            Player.Entries.push_back(Squad);
        }
        EXPECT_EQ(Player.GetAverageEntriesLevel(), C.Average) << ::testing::PrintToString(C.Levels);
    }
}

TEST_F(UserDataTest, UnitsOfASquadIdComeFromTheCatalogue)
{
    UserData Player;
    // An empty id gives no list at all, unlike an id that no squad holds, which gives an empty
    // list at the end of this test.
    EXPECT_EQ(Player.GetUnitByUID(""), std::nullopt);
    // Two squads share one id at different levels, and the result must gather the units of both.
    for (int Level : {0, 2})
        Player.Entries.push_back(
            std::make_shared<FightEntryData>(Configs::I().AllUnits->GetFightEntry("FE_ONE", Level)));
    // Matches by id as well, but its unit is not in the catalogue, so it must add nothing to the
    // count.
    auto Unknown = std::make_shared<FightEntryData>();
    Unknown->UID = "FE_ONE";
    Unknown->Units = std::vector<Tamblo::Item>{Tamblo::Item("Unit", "U_NOBODY", 0, 0)};
    Player.Entries.push_back(Unknown);

    const std::optional<std::vector<UnitData>> Units = Player.GetUnitByUID("FE_ONE");
    ASSERT_TRUE(Units);
    std::size_t Expected = 0;
    for (int Level : {0, 2})
        Expected += Configs::I().AllUnits->GetFightEntry("FE_ONE", Level)->Units->size();
    EXPECT_EQ(Units->size(), Expected) << "the unit the catalogue lacks is left out";
    EXPECT_TRUE(Player.GetUnitByUID("FE_TWO")->empty());
}

class UserControllerTest : public GameModeWorld
{
protected:
    // The controller belongs to the running game mode, so a test must not use this reference after
    // it destroys the game mode object.
    UserController& StartedUser() { return *StartGameMode().User(); }
};

TEST_F(UserControllerTest, AWinRaisesTheLevelMovesTheRoadAndIsSaved)
{
    UserController& User = StartedUser();
    User.UData.CurrentLevel = 4;
    // Both rewards are read before the fight ends. The fight pays for level 4, where it was
    // fought, while the road pays for level 5, which the win reaches.
    const Tamblo::Item Reward = Configs::I().AllLevels->GetFightReward(4, EFightResult::WIN);
    const Tamblo::Item RoadReward = Configs::I().TrophyRoad->GetRewardForLevel(5);
    const int SoftBefore = SoftOf(User);
    std::vector<std::pair<int, int>> RoadHeard;
    User.TRoad.EventOnProgressUpdate.Add(nullptr, [&RoadHeard](int InXP, int InLevel)
                                         { RoadHeard.emplace_back(InXP, InLevel); });

    User.FightComplete(EFightResult::WIN, Reward);

    EXPECT_EQ(User.CurrentLevelIndex(), 5);
    EXPECT_EQ(User.TRoad.CurrentLevel, 5);
    // One report, with the experience still at 0: the win sets the road's level directly instead
    // of earning it through experience.
    EXPECT_EQ(RoadHeard, (std::vector<std::pair<int, int>>{{0, 5}}));
    // The road's reward may be something other than soft currency, and then it must not enter the
    // expected sum.
    const int RoadSoft = RoadReward.Type == "Resource" && RoadReward.UID == "SOFT" ? RoadReward.Amount : 0;
    EXPECT_EQ(SoftOf(User), SoftBefore + Reward.Amount + RoadSoft);
    EXPECT_EQ(User.GetTotalCombats(), 1);

    // The next run reads what was saved.
    GameModeObject->Destroy();
    Frames(1);
    StartWorld();
    ASSERT_EQ(LoadConfigs(), std::nullopt);
    // A separate statistics object reading the same save key, so the counts below come from the
    // store and not from the memory of the earlier run.
    Tamblo::Stats Statistics;
    Statistics.BeginPlay("DefaultStatsSaveKey");
    EXPECT_EQ(UserData::Load().CurrentLevel, 5);
    EXPECT_EQ(ATrophyRoad::Load().CurrentLevel, 5);
    EXPECT_EQ(Statistics.Get_INT("CombatsTotal"), 1);
    EXPECT_EQ(Statistics.Get_INT("CombatsWin"), 1);
}

TEST_F(UserControllerTest, ALossPaysAndCountsAnExitDoesNeither)
{
    UserController& User = StartedUser();
    const int SoftBefore = SoftOf(User);

    // A loss pays its reward and counts as a fight, but neither the level nor the number of wins
    // moves.
    User.FightComplete(EFightResult::LOSE, Tamblo::Item("Resource", "SOFT", 35, 0));
    EXPECT_EQ(SoftOf(User), SoftBefore + 35);
    EXPECT_EQ(User.CurrentLevelIndex(), 1);
    EXPECT_EQ(User.GetTotalCombats(), 1);
    EXPECT_EQ(User.UStats->Get_INT("CombatsWin"), 0);

    User.FightComplete(EFightResult::EXIT, Tamblo::Item("Resource", "SOFT", 0, 0));
    EXPECT_EQ(SoftOf(User), SoftBefore + 35);
    EXPECT_EQ(User.GetTotalCombats(), 1);
}

TEST_F(UserControllerTest, TheWinRateCountsTwoFightsMore)
{
    UserController& User = StartedUser();
    struct Case
    {
        int Fights;
        int Wins;
        float Rate;
    };
    // The rate is the wins divided by the fights plus two: 3 / (4 + 2) and 5 / (8 + 2) both give
    // 0.5. With no fights it is 0 / 2, so nothing is divided by zero.
    for (const Case& C : {Case{0, 0, 0.0f}, Case{4, 3, 0.5f}, Case{8, 5, 0.5f}})
    {
        User.UStats->Set_INT("CombatsTotal", C.Fights);
        User.UStats->Set_INT("CombatsWin", C.Wins);
        EXPECT_FLOAT_EQ(User.GetWinRate(), C.Rate) << C.Wins << " of " << C.Fights;
    }
    User.DEBUG_SetWinRate(0.25f);
    EXPECT_EQ(User.GetTotalCombats(), 10);
    EXPECT_EQ(User.UStats->Get_INT("CombatsWin"), 2) << "2.5 rounds to the even 2";
}

TEST_F(UserControllerTest, RefusedChangesSaveNothing)
{
    UserController& User = StartedUser();
    // Saved first, so there is a stored text to compare with after the changes below.
    User.Save(UserController::ESaveData::USER_DATA);
    const std::string Saved = Prefs->GetString(EncipheredKey);

    EXPECT_FALSE(User.GridCellUnlock({-9, -9}));
    EXPECT_FALSE(User.EntryLevelIUp(nullptr));
    EXPECT_FALSE(User.AddNewEntryRoutine(nullptr, 1));
    EXPECT_FALSE(User.RemoveEntry({-9, -9}));
    // Asks for one more than the player holds, so the removal must be refused as a whole.
    EXPECT_FALSE(User.RemoveItem(Tamblo::Item("Resource", "SOFT", SoftOf(User) + 1, 0)));
    EXPECT_EQ(Prefs->GetString(EncipheredKey), Saved);

    ASSERT_FALSE(User.Entries().empty());
    // The position is copied before the squad it belongs to is removed.
    const glm::ivec2 Cell = User.Entries().front()->Pos();
    EXPECT_TRUE(User.RemoveEntry(Cell));
    EXPECT_TRUE(User.RemoveItem(Tamblo::Item("Resource", "SOFT", SoftOf(User), 0)));
    EXPECT_NE(User.GetItem("Resource", "SOFT"), nullptr) << "an emptied stack stays";
    EXPECT_EQ(Prefs->GetString(EncipheredKey), Saved) << "removals wait for the next save";
}

TEST_F(UserControllerTest, ConsumablesAreEveryHeldStackEvenEmptyOnes)
{
    UserController& User = StartedUser();
    // Empties the starting inventory, so the stacks found below are those the test adds.
    User.UData.Items.Clear();
    EXPECT_TRUE(User.GetConsumables().empty());
    User.AddItem(Tamblo::Item("Consumable", "HEAL", 2, 0));
    User.AddItem(Tamblo::Item("Resource", "SOFT", 5, 0));
    User.AddItem(Tamblo::Item("Consumable", "EXPLOSION", 1, 0));
    // Uses up the whole stack. It must still be listed, with an amount of 0, and the soft currency
    // must be left out because of its type.
    ASSERT_TRUE(User.RemoveItem(Tamblo::Item("Consumable", "HEAL", 2, 0)));

    const std::vector<Tamblo::Item> Held = User.GetConsumables();
    ASSERT_EQ(Held.size(), 2u);
    EXPECT_EQ(Held[0], Tamblo::Item("Consumable", "HEAL", 0, 0));
    EXPECT_EQ(Held[1].UID, "EXPLOSION");
}

TEST_F(UserControllerTest, WithoutStatisticsTheProfileStillWorks)
{
    ASSERT_EQ(LoadConfigs(), std::nullopt);
    // The controller is put on a plain object with no game mode around it, so it finds no
    // statistics when it begins.
    Engine::Object& Holder = W->Create("Profile");
    UserController& User = Holder.Add<UserController>();
    Frames(1);
    Lines.clear();
    User.BeginPlay();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to init User Stats! Fix it please!"});
    // Without statistics the call has nowhere to count the win and must pass quietly, leaving the
    // total at 0.
    User.UpdateCombatStats(EFightResult::WIN);
    EXPECT_EQ(User.GetTotalCombats(), 0);
    EXPECT_FLOAT_EQ(User.GetWinRate(), 1.0f) << "no game mode";
    EXPECT_EQ(User.TRoad.CurrentLevel, User.CurrentLevelIndex()) << "the road follows the player";
}

TEST_F(UserControllerTest, TheRoadMovesByReportedProgressOnly)
{
    // A new road has no config until Init is called. Each of the two calls below therefore logs
    // the same error, and the reported 10 points are not added.
    ATrophyRoad Road = ATrophyRoad::New();
    Lines.clear();
    EXPECT_EQ(Road.ReportProgress(10), 0);
    EXPECT_EQ(Road.GetReward(3), std::nullopt);
    EXPECT_EQ(Errors(), std::vector<std::string>(2, "Config is null! Did you forget to call Init(...)?"));
    EXPECT_EQ(Road.CurrentXPAmount, 0);

    ASSERT_EQ(LoadConfigs(), std::nullopt);
    Road.Init(Configs::I().TrophyRoad.Shared());
    const TrophyRoadConfig& Config = *Configs::I().TrophyRoad;
    std::vector<std::pair<int, int>> Heard;
    Road.EventOnProgressUpdate.Add(nullptr, [&Heard](int InXP, int InLevel) { Heard.emplace_back(InXP, InLevel); });

    Road.SetLevel(0);
    EXPECT_EQ(Heard.size(), 1u) << "raised also when the level stays";
    const int Needed = Config.GetLevelRequirements(2);
    // With a requirement of 0 the report below would add no experience and prove nothing.
    ASSERT_GT(Needed, 0);
    Lines.clear();
    // The road stands at level 0 here, so the level reached is also the number of levels gained.
    EXPECT_EQ(Road.ReportProgress(Needed), Config.GetLevel(Needed));
    EXPECT_EQ(Road.CurrentLevel, Config.GetLevel(Needed));
    EXPECT_EQ(Heard.back(), std::make_pair(Needed, Road.CurrentLevel));
    EXPECT_EQ(LinesAt(Engine::ELogLevel::Warning), std::vector<std::string>{"New level! Event?"});
    // A report without progress must not announce another gained level.
    EXPECT_LE(Road.ReportProgress(0), 0);

    Road.ClaimedRewardLevel = 2;
    // The claimed level itself is closed and the next one is open: with 2 claimed, 2 is refused
    // and 3 allowed.
    EXPECT_FALSE(Road.CanClaimReward(2));
    EXPECT_TRUE(Road.CanClaimReward(3));
    Road.Save();
    EXPECT_EQ(ATrophyRoad::Load().CurrentXPAmount, Needed);
    EXPECT_EQ(ATrophyRoad::Load().ClaimedRewardLevel, 2);
}

} // namespace
