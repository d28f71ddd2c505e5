/*
 * Calls the board state's own operations and checks their effect on live squads, coins and the
 * saved record: the bonus squad, buying, unlocking cells, the level-up offer, changing the team,
 * and the trip to the fight and back. A test builds a player record with squads, coins and locked
 * cells, and where the bonus squad matters it also passes the number of fights already counted.
 * Trips through the fight are part of several tests, because the board is set up again on return
 * and some changes show only then.
 */
#include "BoardWorld.h"

#include "engine/ui/Button.h"
#include "game/board/GridCellVisual.h"
#include "game/board/MergeGridVisual.h"
#include "game/board/UnitBonusEntry.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/unit/FightUnit.h"
#include "game/flow/unit/FightUnitVisual.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace
{
using namespace KelvarnTest;
using Kelvarn::FightEntry;
using Kelvarn::UnitBonusEntry;

/// How many purchases make one level of the bought squads, as the game ships.
int ShippedLevelUpCycle()
{
    // Read from the shipped configuration so that the test follows a change of the cycle. A
    // missing file or key throws, which fails the test instead of supplying a default.
    std::ifstream File(std::filesystem::path(KELVARN_ASSETS) / "config" / "AddFightEntry.json");
    return nlohmann::json::parse(File).at("LevelUpCycle").get<int>();
}

class MergeStateTest : public BoardWorld
{
protected:
    // Null until a bonus squad has been made, as after a single counted fight.
    UnitBonusEntry* Bonus() const { return Merge().BonusEntry.Get(); }
    // Covers both kinds of absence, no bonus object at all and one that is inactive, so tests need
    // not tell them apart.
    bool BonusShown() const { return Bonus() && Bonus()->Owner().IsActiveSelf(); }
    // Reads through the bonus object without a null check, so assert BonusShown() first.
    glm::ivec2 BonusCell() const { return Bonus()->Owner().Find<Kelvarn::GridObject>()->CurrentGridPos; }
    // The amount the next showing will offer, read from storage and not from the live object. With
    // nothing stored it is 1, a single squad.
    static int NextBonusAmount() { return Tamblo::Persistence::GetEncrypted<int>(UnitBonusEntry::SaveKey, 1); }
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> Found;
        for (const FightEntry* Entry : Squads())
            Found.push_back(fmt::format("{}_{}@{},{}", Entry->UID(), Entry->Level(), Entry->Pos().x, Entry->Pos().y));
        return Found;
    }
    /// Every cell of the board but those given, filled with squads of distinct levels (no pairs).
    static std::vector<Kelvarn::FightEntryRef> FillAllBut(std::vector<glm::ivec2> InLeftFree)
    {
        std::vector<Kelvarn::FightEntryRef> Filled;
        // Cells in the given list are skipped, so an empty list yields 25 squads and a board with
        // no room.
        for (int X = 0; X < 5; ++X)
            for (int Y = 0; Y < 5; ++Y)
                if (std::find(InLeftFree.begin(), InLeftFree.end(), glm::ivec2(X, Y)) == InLeftFree.end())
                    Filled.push_back(Squad("FE_FOUR", X * 5 + Y % 20, {X, Y}));
        return Filled;
    }
};

TEST_F(MergeStateTest, TheBonusSquadComesAfterTwoFightsWhenTheBoardHasRoom)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}), 1);
    EXPECT_EQ(Bonus(), nullptr) << "one counted fight is not enough";

    // A new install clears the state of the previous part, so each count of fights is tried on its
    // own.
    StartFreshInstall(Assets->Root);
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}), 2);
    ASSERT_TRUE(BonusShown());
    EXPECT_EQ(BonusCell(), glm::ivec2(4, 0)) << "the cell under the template's own place";
    // The bonus squad is registered in the grid like any other, so its cell counts as taken while
    // it is shown.
    EXPECT_EQ(Grid().Get({4, 0}), Bonus()->Owner().Find<Kelvarn::GridObject>());

    StartFreshInstall(Assets->Root);
    // Five counted fights are more than enough, which leaves the single free cell as the only
    // reason for the bonus squad to stay away.
    StartGame(Player(FillAllBut({{3, 3}})), 5);
    EXPECT_FALSE(BonusShown()) << "one empty cell is not enough";
    EXPECT_EQ(BoardErrors(), std::vector<std::string>{});
}

TEST_F(MergeStateTest, TheBonusSquadAlternatesBetweenOneAndTwoSquads)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}), 2);
    std::vector<int> Shown;
    for (int Showing = 0; Showing < 3; ++Showing)
    {
        ASSERT_TRUE(BonusShown());
        Shown.push_back(Bonus()->BonusUnitsAmount);
        EXPECT_EQ(Bonus()->DefaultObject->IsActiveSelf(), Bonus()->BonusUnitsAmount == 1);
        EXPECT_EQ(Bonus()->MultipliedObject->IsActiveSelf(), Bonus()->BonusUnitsAmount == 2);
        EXPECT_EQ(Bonus()->MultiplierText->IsActiveSelf(), Bonus()->BonusUnitsAmount == 2);
        // Each trip leads to the next showing. The third one happens on the last pass, so a fourth
        // showing is already up when the loop ends, and it is a doubled one.
        FightAndBack();
    }
    EXPECT_EQ(Shown, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Bonus()->BonusUnitsAmount, 2);

    // A watched advertisement makes the next showing a single one again.
    Tap(PixelOf(Bonus()->Owner().Position()));
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(NextBonusAmount(), 1);
}

TEST_F(MergeStateTest, ADoubledBonusGivesTwoSquadsALevelLowerOnAndBesideItsCell)
{
    // Two level-up cycles of squads bought: a bought squad, and a single bonus one, is level 2.
    Kelvarn::UserData Saved = Player({Squad("FE_ONE", 0, {0, 0})});
    // The counter sets the level of new squads: two full cycles give level 2. A single bonus squad
    // gets that level, while a doubled one gives two squads of 2 - 1 = level 1.
    Saved.EntryCostCounter = 2 * ShippedLevelUpCycle();
    StartGame(Saved, 2);
    ASSERT_TRUE(BonusShown());
    const glm::ivec2 Cell = BonusCell();
    ASSERT_EQ(Bonus()->BonusUnitsAmount, 1);
    Tap(PixelOf(Bonus()->Owner().Position()));
    // The tap, the advertisement and the grant all complete within the call, so the new squad can
    // be checked without running frames.
    ASSERT_EQ(Squads().size(), 2u);
    EXPECT_EQ(Squads()[1]->Pos(), Cell);
    EXPECT_EQ(Squads()[1]->Level(), 2);

    FightAndBack(); // single again after a watched advertisement
    FightAndBack(); // then doubled
    ASSERT_TRUE(BonusShown());
    ASSERT_EQ(Bonus()->BonusUnitsAmount, 2);
    const glm::ivec2 Doubled = BonusCell();
    // Called directly with the doubled amount, so this part covers the placing of two squads apart
    // from the tap and the advertisement.
    Merge().AddBonusFightEntry(Bonus()->BonusUnitsAmount);
    ASSERT_EQ(Squads().size(), 4u);
    EXPECT_EQ(Squads()[2]->Pos(), Doubled) << "the first takes the bonus squad's own cell";
    EXPECT_EQ(Squads()[3]->Pos(), Doubled + glm::ivec2(0, 1)) << "the second its nearest free cell";
    EXPECT_EQ(Squads()[2]->Level(), 1);
    EXPECT_EQ(Squads()[3]->Level(), 1);
    EXPECT_FALSE(BonusShown());
    // Saved is the local record handed to StartGame, which hides the fixture's Saved() here. Its
    // counter is the starting value, and three bonus squads later the user's counter must still
    // equal it.
    EXPECT_EQ(Saved.EntryCostCounter, User().EntryCostCounter()) << "bonus squads are not bought";
}

TEST_F(MergeStateTest, BuyingTakesThePriceOnlyForASquadThatIsPlaced)
{
    StartGame(Player({Squad("FE_TWO", 0, {2, 2})}, 120));
    const int Price = Kelvarn::KelvarnStatics::GetUnitCost().Amount;
    // Pins the price the coins above were chosen for: 120 pays for one purchase and leaves 20, too
    // little for a second.
    ASSERT_EQ(Price, 100);
    Merge().BuyEntry();
    EXPECT_EQ(SoftHeld(), 20);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"FE_TWO_0@2,2", "FE_ONE_0@2,3"})) << "beside the cell it asks for";
    // The counter grows with the purchase, and it feeds the level of later squads, so it must be
    // saved together with the new squad.
    EXPECT_EQ(Saved().EntryCostCounter, 1);
    EXPECT_EQ(Saved().Entries.size(), 2u);

    Merge().BuyEntry();
    EXPECT_EQ(SoftHeld(), 20) << "too little to pay: nothing happens";
    EXPECT_EQ(Squads().size(), 2u);

    StartFreshInstall(Assets->Root);
    // With 5000 coins the price is no obstacle, so only the lack of a cell can stop this purchase.
    // Neither the coins nor the counter may move.
    StartGame(Player(FillAllBut({}), 5000));
    Merge().BuyEntry();
    EXPECT_EQ(SoftHeld(), 5000) << "a full board keeps the price";
    EXPECT_EQ(User().EntryCostCounter(), 0);
}

TEST_F(MergeStateTest, UnlockingTakesTheCellsInSavedOrderAndKeepsNoCoinForNothing)
{
    // The saved order deliberately differs from the order of the columns: (4, 3) is listed first
    // and so must open before (0, 3).
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}, 10000, {{4, 3}, {0, 3}}));
    Engine::Object& Listener = W->Create("CellListener");
    std::vector<glm::ivec2> Unlocked;
    Mode().EventOnCellUnlocked.Add(&Listener, [&Unlocked](glm::ivec2 InCell) { Unlocked.push_back(InCell); });
    const Kelvarn::GridCellVisual& Tile = *Board().MGridVisual->Cells[4][3];
    ASSERT_TRUE(Tile.LockIcon->IsActiveSelf());
    ASSERT_FALSE(Board().MGridVisual->Cells[4][4]->Owner().IsActiveSelf());

    // Read before the unlock, so the check uses the price that applied when the coins were taken.
    const int Price = Kelvarn::KelvarnStatics::GetCellCost().Amount;
    Merge().UnlockCell(false);
    EXPECT_EQ(SoftHeld(), 10000 - Price);
    EXPECT_EQ(Unlocked, (std::vector<glm::ivec2>{{4, 3}}));
    EXPECT_FALSE(Grid().IsCellLocked({4, 3}));
    EXPECT_FALSE(Tile.LockIcon->IsActiveSelf());
    EXPECT_EQ(Saved().LockedGridCells, (std::vector<glm::ivec2>{{0, 3}}));
    EXPECT_EQ(EffectsInUse("VFX_UnitAppear") > 0, true);

    // True makes the unlock free. It still takes the next cell in the list and raises the same
    // event as a paid one.
    Merge().UnlockCell(true);
    EXPECT_EQ(SoftHeld(), 10000 - Price) << "a free unlock takes nothing";
    EXPECT_EQ(Unlocked.size(), 2u);
    EXPECT_TRUE(Saved().LockedGridCells.empty());
    EXPECT_FALSE(Board().MGridVisual->Cells[4][4]->Owner().IsActiveSelf()) << "the row above shows next time";

    // With no locked cell left, both the paid and the free call must leave the coins alone and
    // raise no event.
    const int Held = SoftHeld();
    Merge().UnlockCell(false);
    Merge().UnlockCell(true);
    EXPECT_EQ(SoftHeld(), Held) << "nothing left to unlock: no coin kept, none given";
    EXPECT_EQ(Unlocked.size(), 2u);

    // Which rows are visible is settled when the board is set up, so row 4 appears only after
    // leaving and coming back.
    FightAndBack();
    EXPECT_TRUE(Board().MGridVisual->Cells[4][4]->Owner().IsActiveSelf());
}

TEST_F(MergeStateTest, AnUnlockThePlayerCannotPayForChangesNothing)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}, 50, {{1, 3}}));
    // The refusal must leave all three untouched: the cell in the grid, the coins, and the list of
    // locked cells.
    Merge().UnlockCell(false);
    EXPECT_TRUE(Grid().IsCellLocked({1, 3}));
    EXPECT_EQ(SoftHeld(), 50);
    EXPECT_EQ(User().LockedCellsAmount(), 1);
}

TEST_F(MergeStateTest, TheLevelUpOfferGoesToTheLowestSquadBehindItsKind)
{
    // Offered holds the cell of the expected squad; left empty, it means that no squad may be
    // offered.
    struct Case
    {
        const char* Name;
        std::vector<Kelvarn::FightEntryRef> Squads;
        std::optional<glm::ivec2> Offered;
    };
    // In the first case FE_TWO at level 1 is the lowest squad, but no higher FE_TWO stands on the
    // board, so FE_ONE at level 3 wins over the one at level 5. In the tie both level 2 squads
    // have a level 4 of their id, and the one listed first is taken. In the third the two equal
    // squads could simply be merged, which rules out an offer. In the fourth level 7 has a higher
    // squad but is past the limit of 6.
    const Case Cases[] = {
        {"the lowest of those with a higher one of their id",
         {Squad("FE_ONE", 5, {0, 0}), Squad("FE_ONE", 3, {1, 0}), Squad("FE_TWO", 1, {2, 0}),
          Squad("FE_ONE", 6, {3, 0})},
         glm::ivec2(1, 0)},
        {"the first on a tie",
         {Squad("FE_ONE", 2, {0, 0}), Squad("FE_TWO", 2, {1, 0}), Squad("FE_TWO", 4, {2, 0}),
          Squad("FE_ONE", 4, {3, 0})},
         glm::ivec2(0, 0)},
        {"none while a pair stands",
         {Squad("FE_ONE", 2, {0, 0}), Squad("FE_ONE", 2, {1, 0}), Squad("FE_ONE", 4, {2, 0})},
         std::nullopt},
        {"none above level 6", {Squad("FE_THREE", 7, {0, 0}), Squad("FE_THREE", 9, {1, 0})}, std::nullopt},
        {"none without a higher squad", {Squad("FE_ONE", 2, {0, 0}), Squad("FE_TWO", 3, {1, 0})}, std::nullopt},
    };
    for (const Case& C : Cases)
    {
        StartFreshInstall(Assets->Root);
        StartGame(Player(C.Squads));
        const FightEntry* Candidate = Merge().GetUpgradeCandidate();
        if (C.Offered)
        {
            ASSERT_NE(Candidate, nullptr) << C.Name;
            EXPECT_EQ(Candidate->Pos(), *C.Offered) << C.Name;
        }
        else
            EXPECT_EQ(Candidate, nullptr) << C.Name;
    }
}

TEST_F(MergeStateTest, ChangingTheTeamSavesItAndRedressesEveryUnit)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 0}), Squad("FE_THREE", 1, {1, 1})}));
    // Establishes the look before the change, so the new name checked later can only come from the
    // redressing.
    for (const FightEntry* Entry : Squads())
        for (const Engine::Ref<Kelvarn::FightUnit>& Unit : Entry->Units)
            ASSERT_EQ(Unit->Visual()->Owner().Name(), "UnitVisual");
    Merge().ChangeTeamRoutine(Kelvarn::Constants::Teams::TEAM_1_ID);
    Frames(3);
    EXPECT_EQ(Saved().teamId, 1);
    int Units = 0;
    for (const FightEntry* Entry : Squads())
        for (const Engine::Ref<Kelvarn::FightUnit>& Unit : Entry->Units)
        {
            EXPECT_EQ(Unit->TeamID, 1);
            EXPECT_EQ(Unit->Visual()->Owner().Name(), "UnitVisualStill") << "the Plastic look";
            // The new look must replace the old one: two children here would mean the unit is
            // drawn twice.
            EXPECT_EQ(Unit->Owner().Find<Kelvarn::FightUnit>()->VisualParent->Children().size(), 1u);
            ++Units;
        }
    // Guards against loops that pass because they visited nothing: four units of FE_ONE and two of
    // FE_THREE.
    EXPECT_EQ(Units, 6);
}

TEST_F(MergeStateTest, LeavingTheBoardHandsItsSquadsToTheFightAndComingBackRebuildsThem)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 2}), Squad("FE_TWO", 4, {3, 1})}), 2);
    ASSERT_TRUE(BonusShown());
    const std::vector<std::string> Before = Ids();
    Mode().FightStatePlease();
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(Kelvarn::EGameState::FIGHT); }));
    // Checked as soon as the fight has settled, before the next frame in which the fight takes the
    // squads over.
    EXPECT_EQ(Mode().AllMergeEntries.size(), 2u) << "the board's squads, for the fight";
    Frames(1); // the fight has taken them away
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(Mode().MergeStateCtr(), nullptr);

    // An advertisement that closes now grants nothing.
    Bonus()->OnAdResult(true);
    // The first showing was a single one, so the next is stored as 2. A granted advertisement
    // would have set it back to 1, which makes this value the proof that nothing was granted.
    EXPECT_EQ(NextBonusAmount(), 2);

    Mode().MergeStatePlease();
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(Kelvarn::EGameState::MERGE); }));
    Frames(70);
    EXPECT_EQ(Ids(), Before);
    EXPECT_TRUE(BonusShown());
    EXPECT_EQ(BoardErrors(), std::vector<std::string>{});
}

} // namespace
