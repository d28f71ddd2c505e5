/*
 * Checks the rules of KelvarnStatics against a player and configuration that each test sets up
 * itself. The functions get no user or configuration passed in: they find the running game mode
 * and the loaded configuration on their own, so most tests call StartGameMode, write straight into
 * the player's UData and then ask the rule again. Nothing is cached between the write and the
 * question, which is why one test can go through several counters, levels or inventories. The
 * remaining cases pin down what comes back when there is no game mode, no configuration, or a null
 * or destroyed argument.
 */
#include "GameModeWorld.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/economy/Stats.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"

namespace
{
using namespace Kelvarn;
using KelvarnTest::GameModeWorld;

// The fixture does not start the game mode by itself, which the fallback test relies on. A test
// that needs a player calls StartGameMode before User or SetSquads.
class KelvarnStaticsTest : public GameModeWorld
{
protected:
    // Dereferences the game mode's user, so it is valid only once StartGameMode has run.
    UserController& User() { return *TheGameMode::I().User(); }

    /// Replaces the player's squads by one FE_ONE squad per level given, with the catalogue's units.
    void SetSquads(std::initializer_list<int> InLevels)
    {
        // The squads a new player starts with would otherwise count in the maximum, the average
        // and the backdrop.
        User().UData.Entries.clear();
        int X = 0;
        for (int Level : InLevels)
        {
            // Each squad is an object of its own, so the position set next does not touch the
            // catalogue's entry.
            auto Squad = std::make_shared<FightEntryData>(Configs::I().AllUnits->GetFightEntry("FE_ONE", Level));
            // The squads get columns 0, 1, 2 and so on, so no two share a cell.
            Squad->XPos = X++;
            User().UData.Entries.push_back(Squad);
        }
    }
};

TEST_F(KelvarnStaticsTest, WithoutAGameModeEveryRuleFallsBack)
{
    // One fallback price serves both the unit and the cell. The odd amount 777 cannot be mistaken
    // for a configured price.
    const Tamblo::Item Fallback("Resource", "SOFT", 777, 0);
    EXPECT_EQ(KelvarnStatics::PlayerTeamID(), 1);
    EXPECT_EQ(KelvarnStatics::EnemyTeamID(), 2);
    EXPECT_EQ(KelvarnStatics::GetUnitCost(), Fallback);
    EXPECT_EQ(KelvarnStatics::GetCellCost(), Fallback);
    EXPECT_FALSE(KelvarnStatics::UserHasResForUnitFromButton());
    EXPECT_FALSE(KelvarnStatics::UserHasResForCellUnlock());
    EXPECT_EQ(KelvarnStatics::GetUnitFromButtonLevel(), 0);
    EXPECT_EQ(KelvarnStatics::PlayerTotalCombats(), 0);
    EXPECT_EQ(KelvarnStatics::AveragePlayerEntryLevel(), 0);
    EXPECT_EQ(KelvarnStatics::MaxPlayerEntryLevel("FE_ONE"), 0);
    EXPECT_FALSE(KelvarnStatics::IsConsumableUnlockedByLevel());
    EXPECT_FALSE(KelvarnStatics::AddConsumablesForADPanelShowCondition());
    EXPECT_EQ(KelvarnStatics::GetUserConsumables(), std::nullopt);
    EXPECT_FALSE(KelvarnStatics::IsBossLevel(3)) << "no configuration";
    // The item has the right type and a known id, yet without a configuration there is no unit
    // data to return.
    const Tamblo::Item Unit("Unit", "U_ONE", 0, 0);
    EXPECT_EQ(KelvarnStatics::AsUnitData(&Unit), std::nullopt);

    // Drops what the calls above may have logged, so the list below holds only the error of
    // GetEnvironmentID.
    Lines.clear();
    EXPECT_EQ(KelvarnStatics::GetEnvironmentID(), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Something went wrong! Please fix it!"});
}

TEST_F(KelvarnStaticsTest, FiftyAlignmentCutsTowardZero)
{
    // The negative case tells cutting from flooring: -149 becomes -100, where flooring would give
    // -150.
    for (auto [In, Out] : {std::pair{49, 0}, {50, 50}, {99, 50}, {149, 100}, {-149, -100}, {1049, 1000}})
        EXPECT_EQ(KelvarnStatics::GetFiftyAlignedDigit(In), Out) << In;
}

TEST_F(KelvarnStaticsTest, RewardIconsAndUnitVisualAddresses)
{
    const Tamblo::Item Soft("Resource", "SOFT", 1, 0), Heal("Consumable", "HEAL", 1, 0), Unit("Unit", "U_ONE", 1, 0);
    EXPECT_EQ(KelvarnStatics::GetRewardSpritePath(&Soft), "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_SOFT.png");
    EXPECT_EQ(KelvarnStatics::GetRewardSpritePath(&Heal),
              "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_Icon_Consumable_HEAL.png");
    // There is no icon for a unit reward; it shows the coin picture, as a null item does.
    EXPECT_EQ(KelvarnStatics::GetRewardSpritePath(&Unit), "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_SOFT.png");
    EXPECT_EQ(KelvarnStatics::GetRewardSpritePath(nullptr), "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_SOFT.png");
    EXPECT_TRUE(KelvarnStatics::IsConsumable(&Heal));
    EXPECT_FALSE(KelvarnStatics::IsConsumable(nullptr));

    // The level is capped at the kind's own last visual: 9 becomes 7 for U_TWO, and below 6
    // becomes 4 for U_BOSS.
    EXPECT_EQ(KelvarnStatics::GetUnitVisualPrefabPath(2, "U_TWO", 9),
              "Assets/_Kelvarn/RUVA/Prefabs/UnitVisuals/Plushy/UnitVisual_U_TWO_7.prefab");
    EXPECT_EQ(KelvarnStatics::GetUnitVisualPrefabPath(1, "U_ONE", 3),
              "Assets/_Kelvarn/RUVA/Prefabs/UnitVisuals/Plastic/UnitVisual_U_ONE_3.prefab");
    // An empty id gives U_ONE at level 0; the level 5 that was asked for is dropped with the id.
    EXPECT_EQ(KelvarnStatics::GetUnitVisualPrefabPath(1, "", 5),
              "Assets/_Kelvarn/RUVA/Prefabs/UnitVisuals/Plastic/UnitVisual_U_ONE_0.prefab");
    // Team 7 is neither of the two sides and gets the Plushy look of team 2.
    EXPECT_EQ(KelvarnStatics::GetUnitVisualPrefabPath(7, "U_BOSS", 6),
              "Assets/_Kelvarn/RUVA/Prefabs/UnitVisuals/Plushy/UnitVisual_U_BOSS_4.prefab");
}

TEST_F(KelvarnStaticsTest, PricesAndTheBoughtLevelFollowThePlayer)
{
    StartGameMode();
    const AddFightEntryConfig& Buying = *Configs::I().AddFightEntry;
    // The expected level below divides by the cycle.
    ASSERT_GT(Buying.LevelUpCycle, 0);
    // Both sides of the first step and a point inside a later cycle. With a cycle of 5 the
    // counters 0, 4, 5 and 12 give the levels 0, 0, 1 and 2.
    for (int Counter : {0, Buying.LevelUpCycle - 1, Buying.LevelUpCycle, 2 * Buying.LevelUpCycle + 2})
    {
        User().UData.EntryCostCounter = Counter;
        EXPECT_EQ(KelvarnStatics::GetUnitFromButtonLevel(), Counter / Buying.LevelUpCycle) << Counter;
        EXPECT_EQ(KelvarnStatics::GetUnitCost(), Buying.GetEntryCost(Counter)) << Counter;
    }
    EXPECT_EQ(KelvarnStatics::GetCellCost(), Configs::I().UnlockCells->GetUnlockCost(User().LockedCellsAmount()));

    User().UData.Items.Clear();
    EXPECT_FALSE(KelvarnStatics::UserHasResForUnitFromButton());
    // The purse holds exactly the price, so this also shows that an equal amount is enough.
    User().UData.Items.Add(KelvarnStatics::GetUnitCost(), true);
    EXPECT_TRUE(KelvarnStatics::UserHasResForUnitFromButton());
    // The purse still holds just one unit's price, so a cell can be paid for only if it costs no
    // more than that.
    EXPECT_EQ(KelvarnStatics::UserHasResForCellUnlock(),
              KelvarnStatics::GetCellCost().Amount <= KelvarnStatics::GetUnitCost().Amount);

    User().SetTeamID(1);
    EXPECT_EQ(KelvarnStatics::EnemyTeamID(), 2);
    User().SetTeamID(2);
    EXPECT_EQ(KelvarnStatics::PlayerTeamID(), 2);
    EXPECT_EQ(KelvarnStatics::EnemyTeamID(), 1);
}

TEST_F(KelvarnStaticsTest, BossLevelsComeEveryCycle)
{
    // The configuration alone is enough here; boss levels do not depend on a player.
    ASSERT_EQ(LoadConfigs(), std::nullopt);
    const int Cycle = Configs::I().AllLevels->BossLevelCycle;
    ASSERT_EQ(Cycle, 3);
    // 0 and -3 are multiples of 3 as well, but only levels above zero can be boss levels.
    for (auto [Level, bBoss] : {std::pair{0, false}, {-3, false}, {3, true}, {6, true}, {9, true}, {4, false}})
        EXPECT_EQ(KelvarnStatics::IsBossLevel(Level), bBoss) << Level;
}

TEST_F(KelvarnStaticsTest, ThePreFightOfferStartsOneLevelAfterConsumablesUnlock)
{
    StartGameMode();
    const int Unlock = Configs::I().Consumables->UnlockLevel;
    struct Case
    {
        // Relative to the configured unlock level, so the cases hold when that level is changed.
        int LevelAboveUnlock;
        std::vector<int> Amounts;
        bool bUnlocked;
        bool bOffer;
    };
    // From one level above the unlock, the offer shows while any of the three kinds is below 30.
    // {30, 30, 29} is short by one, {30, 30, 30} is not, and in {40, 40} the missing third kind
    // counts as none held.
    for (const Case& C : {Case{-1, {}, false, false}, Case{0, {0}, true, false}, Case{1, {30, 30, 29}, true, true},
                          Case{1, {30, 30, 30}, true, false}, Case{1, {40, 40}, true, true}, Case{1, {}, true, true}})
    {
        User().UData.CurrentLevel = Unlock + C.LevelAboveUnlock;
        User().UData.Items.Clear();
        const char* Ids[] = {"EXPLOSION", "HEAL", "REINFORCEMENT"};
        for (std::size_t I = 0; I < C.Amounts.size(); ++I)
            User().UData.Items.Add(Tamblo::Item("Consumable", Ids[I], C.Amounts[I], 0), true);
        const std::string Name =
            ::testing::PrintToString(C.Amounts) + " at unlock + " + std::to_string(C.LevelAboveUnlock);
        EXPECT_EQ(KelvarnStatics::IsConsumableUnlockedByLevel(), C.bUnlocked) << Name;
        EXPECT_EQ(KelvarnStatics::AddConsumablesForADPanelShowCondition(), C.bOffer) << Name;
        // A kind held with amount 0 is still listed, and an empty inventory gives an empty list
        // rather than no value.
        EXPECT_EQ(KelvarnStatics::GetUserConsumables()->size(), C.Amounts.size()) << Name;
    }
}

TEST_F(KelvarnStaticsTest, SquadLevelsAndTheFirstMeeting)
{
    StartGameMode();
    SetSquads({1, 2});
    EXPECT_EQ(KelvarnStatics::MaxPlayerEntryLevel("FE_ONE"), 2);
    EXPECT_EQ(KelvarnStatics::MaxPlayerEntryLevel("FE_TWO"), 0);
    EXPECT_EQ(KelvarnStatics::MaxPlayerEntryLevel(""), 0);
    EXPECT_EQ(KelvarnStatics::AveragePlayerEntryLevel(), 2) << "1.5 rounds to the even 2";

    // The first meeting is judged by the levels of the units inside the squads, not by the squads'
    // own levels, so the threshold is read from the units held.
    const int TopUnitLevel = [&]
    {
        int Top = 0;
        const std::vector<UnitData> Units = User().GetUnits("FE_ONE").value_or(std::vector<UnitData>{});
        for (const UnitData& Unit : Units)
            Top = std::max(Top, Unit.Level);
        return Top;
    }();
    FightEntryData Asked;
    Asked.UID = "FE_ONE";
    Asked.Level = TopUnitLevel;
    EXPECT_FALSE(KelvarnStatics::IsUserFirstMetThisUnit(&Asked)) << "a unit at that level is held";
    Asked.Level = TopUnitLevel + 1;
    EXPECT_TRUE(KelvarnStatics::IsUserFirstMetThisUnit(&Asked)) << "every unit held is below";
    Asked.UID = "FE_THREE";
    Asked.Level = 0;
    EXPECT_TRUE(KelvarnStatics::IsUserFirstMetThisUnit(&Asked)) << "no squad of that id";
    Asked.UID = "";
    EXPECT_FALSE(KelvarnStatics::IsUserFirstMetThisUnit(&Asked));
    EXPECT_FALSE(KelvarnStatics::IsUserFirstMetThisUnit(nullptr));

    // The squad's level comes from the last argument, 2, and not from the amount, 1.
    const Tamblo::Item Squad("FightEntry", "FE_ONE", 1, 2);
    const std::optional<FightEntryData> Made = KelvarnStatics::AsFightEntryData(&Squad);
    ASSERT_TRUE(Made);
    EXPECT_EQ(Made->Level, 2);
    // Only the type differs from the item above, so it is the type that decides.
    const Tamblo::Item Other("Resource", "FE_ONE", 1, 2);
    EXPECT_EQ(KelvarnStatics::AsFightEntryData(&Other), std::nullopt);
}

TEST_F(KelvarnStaticsTest, TheBackdropFollowsTheProgressMeasure)
{
    StartGameMode();
    SetSquads({});
    EXPECT_EQ(KelvarnStatics::GetEnvironmentID(), 0) << "every player unit at 0";

    // One squad whose units are all U_ONE at the top visual level 8 gives 6 for U_ONE and 0 for the other
    // three: the mean 1.5 rounds to 2.
    auto Squad = std::make_shared<FightEntryData>();
    // UData.Entries shares this squad, so units added to it further down reach the player without
    // another push.
    Squad->UID = "FE_ONE";
    Squad->Units = std::vector<Tamblo::Item>{Tamblo::Item("Unit", "U_ONE", 0, 8)};
    User().UData.Entries.push_back(Squad);
    ASSERT_EQ(User().Units().size(), 1u);
    EXPECT_EQ(KelvarnStatics::GetEnvironmentID(), 2);

    // Each kind is measured against its own top level, so 7, 6 and 5 count as much as the 8 of
    // U_ONE and the mean becomes 6.
    Squad->Units->push_back(Tamblo::Item("Unit", "U_TWO", 0, 7));
    Squad->Units->push_back(Tamblo::Item("Unit", "U_THREE", 0, 6));
    Squad->Units->push_back(Tamblo::Item("Unit", "U_FOUR", 0, 5));
    EXPECT_EQ(KelvarnStatics::GetEnvironmentID(), 6);
}

TEST_F(KelvarnStaticsTest, PunchAndToggleLeaveMissingElementsAlone)
{
    EXPECT_EQ(KelvarnStatics::DODefaultPunchScale({}), std::nullopt);
    Engine::Object& Target = W->Create("Target");
    const std::optional<Engine::TweenHandle> Punch =
        KelvarnStatics::DODefaultPunchScale(Engine::Ref<Engine::Object>(&Target));
    ASSERT_TRUE(Punch);
    EXPECT_TRUE(static_cast<bool>(*Punch));
    // Enough frames for the punch to finish; in between the scale differs from 1.
    Frames(30);
    EXPECT_EQ(Target.LocalScale, glm::vec3(1.0f)) << "a punch ends where it started";

    Engine::Object& Panel = W->Create("Panel");
    auto& Element = Panel.Add<Tamblo::UIShowHideElement>();
    // The panel starts hidden, otherwise Toggle would have nothing to show.
    Panel.SetActive(false);
    Engine::Object& Gone = W->Create("Gone");
    auto& GoneElement = Gone.Add<Tamblo::UIShowHideElement>();
    using ElementRef = Engine::Ref<Tamblo::UIShowHideElement>;
    // The live element comes last, so reaching it proves that neither the destroyed nor the empty
    // reference ends the loop.
    const std::vector<ElementRef> Elements{ElementRef(&GoneElement), ElementRef(), ElementRef(&Element)};
    Gone.Destroy();
    // Lets the destruction take effect, so that Toggle meets a reference whose object is gone.
    Frames(1);
    KelvarnStatics::Toggle(Elements, true);
    EXPECT_TRUE(Panel.IsActiveSelf()) << "shown";
    KelvarnStatics::Toggle({}, false);
}

} // namespace
