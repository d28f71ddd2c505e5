/*
 * Checks how a level's enemies are made from the player's own army, and what a fight pays.
 * BaseUnits turns the army into a pool of level-0 units of equal strength, UpgradeUnitsRoutine
 * removes the units that have no place and folds their strength into the levels of those that
 * stay, and GenerateFightLevel runs both and deals the result into groups, with a boss on some
 * levels. A unit of level n is worth 2^n level-0 units, which is the sum behind most expected
 * numbers. The tests build their configuration by hand, so the shipped values do not matter.
 */
#include "GameTestWorld.h"

#include "engine/core/Numbers.h"
#include "game/flow/Constants.h"
#include "game/flow/config/LevelsConfig.h"

#include <cmath>
#include <limits>
#include <map>

namespace
{
using namespace Kelvarn;
using Tamblo::Item;
using EType = Attribute::EType;

// The level travels in the item's Amount. The 100 takes part in comparisons, so expected units are
// built with this helper too.
Item Unit(std::string_view InId, int InLevel)
{
    return Item(std::string(Constants::IDS::Unit), std::string(InId), InLevel, 100);
}

/// Units per group fixed at InPer, groups bounded by InGroups, no boss unless the level is a multiple of 3.
LevelsConfig Tuned(int InPer, glm::ivec2 InGroups)
{
    LevelsConfig Made;
    Made.EnemiesPerPresetLevelIndex.C = static_cast<float>(InPer);
    Made.UnitsInPresetsRange = {1, 10};
    Made.PresetsRange = InGroups;
    // Equal bounds take the win rate out of the calculation: strength is always multiplied by 1.
    Made.WinRateDifficultyMapping = {1, 1};
    return Made;
}

/// The info of a level whose pool is InCount level-0 units of InId.
LevelGenerationInfo PoolOf(int InLevel, std::string_view InId, int InCount)
{
    LevelGenerationInfo Info;
    Info.LevelIndex = InLevel;
    // With level-0 units and the factor 1 from Tuned, the pool holds exactly InCount units.
    Info.difficultyCoef = 1;
    for (int I = 0; I < InCount; ++I)
        Info.PlayerUnits.push_back(Unit(InId, 0));
    return Info;
}

// The strength of a pool counted in level-0 units: a run of three level-2 units gives 3 x 4 = 12.
// Folding moves strength from the count into the levels, so this sum can be compared before and
// after it.
std::int64_t WorthOf(const UnitPool& InPool)
{
    std::int64_t Sum = 0;
    for (const UnitRun& Run : InPool.Runs())
        Sum += Run.Count * static_cast<std::int64_t>(std::llround(std::pow(2.0, Run.Unit.Amount)));
    return Sum;
}

class LevelsConfigTest : public KelvarnTest::GameTestWorld
{
};

TEST_F(LevelsConfigTest, StrengthIsCountedPerUnitKindAndScaledByTheWinRate)
{
    LevelsConfig Levels;
    Levels.WinRateDifficultyMapping = {0.5f, 1.5f};
    // The difficulty picks a point between the two bounds: 0.5 + 0.03125 x (1.5 - 0.5) = 0.53125.
    // The level-2 unit is worth 4 and the level-0 unit 1 before scaling.
    const UnitPool Pool = Levels.BaseUnits({Unit("U_ONE", 2), Unit("U_TWO", 0)}, 0.03125f);
    ASSERT_EQ(Pool.Runs().size(), 2u);
    EXPECT_EQ(Pool.Runs()[0].Unit, Unit("U_ONE", 0));
    EXPECT_EQ(Pool.Runs()[0].Count, 2) << "round(0.53125 x 4)";
    EXPECT_EQ(Pool.Runs()[1].Unit, Unit("U_TWO", 0));
    EXPECT_EQ(Pool.Runs()[1].Count, 1) << "every kind of the army gets at least one unit";
    EXPECT_TRUE(Levels.BaseUnits({}, 1).IsEmpty());
}

TEST_F(LevelsConfigTest, TheSurplusIsRemovedAndFoldedIntoTheFirstUnits)
{
    // At most 3 groups of 2 give 6 places for 7 units, so one unit is surplus. It is worth 1, the
    // price of raising one unit from level 0 to 1.
    const LevelsConfig Levels = Tuned(2, {1, 3});
    const FightLevelData LineUp = Levels.GenerateFightLevel(PoolOf(1, "U_ONE", 7));
    ASSERT_EQ(LineUp.Presets.size(), 3u);
    int Raised = 0;
    for (const EnemyPresetData& Group : LineUp.Presets)
    {
        EXPECT_EQ(Group.Units.size(), 2u);
        EXPECT_TRUE(Group.MFs.empty());
        for (const Item& Enemy : Group.Units)
            Raised += Enemy.Amount;
    }
    EXPECT_EQ(Raised, 1) << "one removed unit makes one unit a level higher";
}

TEST_F(LevelsConfigTest, TooFewUnitsFillTheGroupsInTurn)
{
    // Four units would not fill two groups of three, but the lower bound asks for two groups. The
    // first is filled before the second gets the one unit left, and with no surplus the levels
    // stay at 0.
    const LevelsConfig Levels = Tuned(3, {2, 4});
    const FightLevelData LineUp = Levels.GenerateFightLevel(PoolOf(1, "U_ONE", 4));
    ASSERT_EQ(LineUp.Presets.size(), 2u);
    EXPECT_EQ(LineUp.Presets[0].Units.size(), 3u);
    EXPECT_EQ(LineUp.Presets[1].Units.size(), 1u);
    for (const EnemyPresetData& Group : LineUp.Presets)
        for (const Item& Enemy : Group.Units)
            EXPECT_EQ(Enemy, Unit("U_ONE", 0));
}

TEST_F(LevelsConfigTest, ABossTakesTheLastGroupsPlace)
{
    LevelsConfig Levels = Tuned(2, {3, 3});
    // Each boss has its own level and scale, so the generated unit reveals which entry was taken.
    for (int I = 0; I < 3; ++I)
        Levels.BossList.push_back({"U_BOSS", 10 + I, 1.5f + I});
    const FightLevelData LineUp = Levels.GenerateFightLevel(PoolOf(6, "U_ONE", 6));
    ASSERT_EQ(LineUp.Presets.size(), 3u);
    const EnemyPresetData& Boss = LineUp.Presets.back();
    ASSERT_EQ(Boss.Units.size(), 1u);
    // 6 / 3 = 2 is the index of the entry with level 12 and scale 3.5, which the item carries as
    // 350. The empty type sets a boss apart from an ordinary enemy, whose type is "Unit".
    EXPECT_EQ(Boss.Units[0], Item("", "U_BOSS", 12, 350)) << "level 6 of a cycle of 3 takes the third boss";
    ASSERT_EQ(Boss.MFs.size(), 4u);
    const std::vector<std::pair<EType, float>> Expected = {
        {EType::HEALTH, 100}, {EType::DAMAGE, 100}, {EType::PROJECTILE, 10}, {EType::RANGE, 3}};
    for (std::size_t I = 0; I < Expected.size(); ++I)
    {
        EXPECT_EQ(Boss.MFs[I].AffectedAttribute, Expected[I].first);
        EXPECT_EQ(Boss.MFs[I].Type, AttributeModifier::EModifierType::SET);
        EXPECT_FLOAT_EQ(Boss.MFs[I].Value, Expected[I].second) << "no team: the least a boss has";
        EXPECT_EQ(Boss.MFs[I].Flags, AttributeModifier::NONE);
    }

    // Level 5 is not a multiple of 3, so the last group holds ordinary units although bosses are
    // configured.
    EXPECT_EQ(Levels.GenerateFightLevel(PoolOf(5, "U_ONE", 6)).Presets.back().Units[0].Type, "Unit");
    Levels.BossList.clear();
    EXPECT_EQ(Levels.GenerateFightLevel(PoolOf(6, "U_ONE", 6)).Presets.size(), 3u)
        << "without bosses a boss level is fought as an ordinary one";
    // Room for no group at all must give an empty line-up, even on a boss level.
    Levels.PresetsRange = {0, 0};
    EXPECT_TRUE(Levels.GenerateFightLevel(PoolOf(6, "U_ONE", 6)).Presets.empty());
}

TEST_F(LevelsConfigTest, AFullBoardOfLevelFifteenSquadsIsCountedNotListed)
{
    LevelsConfig Levels;
    // At level 16 this gives 0.15 x 16 + 2.6 = 5 units per group, which is also the upper bound
    // below.
    Levels.EnemiesPerPresetLevelIndex = {0, 0.15f, 2.6f};
    Levels.UnitsInPresetsRange = {2, 5};
    Levels.PresetsRange = {1, 4};
    Levels.WinRateDifficultyMapping = {0.7f, 1.25f};
    LevelGenerationInfo Info;
    Info.LevelIndex = 16;
    Info.difficultyCoef = 1;
    const std::vector<std::pair<std::string_view, int>> Squads = {
        {"U_ONE", 4}, {"U_TWO", 3}, {"U_THREE", 2}, {"U_FOUR", 1}};
    // 25 squads over four kinds: the first kind comes up 7 times, the others 6 times each.
    for (int Squad = 0; Squad < 25; ++Squad)
        for (int I = 0; I < Squads[Squad % 4].second; ++I)
            Info.PlayerUnits.push_back(Unit(Squads[Squad % 4].first, 15));

    // The pool stands for 1.25 x 64 x 32768 = 2,621,440 level-0 units. That is why it stores runs
    // with a count and not single units.
    UnitPool Pool = Levels.BaseUnits(Info.PlayerUnits, Info.difficultyCoef);
    EXPECT_EQ(Pool.Runs().size(), 4u) << "one run per unit kind";
    const std::int64_t Strength = WorthOf(Pool);
    // 7 squads of four "U_ONE", 6 of three "U_TWO", 6 of two "U_THREE" and 6 of one "U_FOUR", each unit worth 2^15.
    EXPECT_EQ(Pool.Count(), Engine::RoundToInt(1.25f * 28 * 32768) + Engine::RoundToInt(1.25f * 18 * 32768) +
                                Engine::RoundToInt(1.25f * 12 * 32768) + Engine::RoundToInt(1.25f * 6 * 32768));

    const int Placed = 5 * 4;
    // All but 20 units are surplus. Shared evenly, the strength is 131,072 = 2^17 for each place,
    // so the levels end up around 17.
    Levels.UpgradeUnitsRoutine(Pool, Pool.Count() - Placed);
    EXPECT_EQ(Pool.Count(), Placed);
    EXPECT_LE(Pool.Runs().size(), 5u) << "the fold splits one run at most";
    const std::int64_t Folded = WorthOf(Pool);
    // The walk goes on until the whole surplus is paid for, so the last raise may cost more than
    // is left but never less.
    EXPECT_GE(Folded, Strength) << "no strength is lost";
    EXPECT_LT(Folded, Strength + (std::int64_t(1) << 20)) << "the last step overshoots by less than one unit";

    // Starts again from the army; the pool folded above is not used.
    const FightLevelData LineUp = Levels.GenerateFightLevel(Info);
    ASSERT_EQ(LineUp.Presets.size(), 4u);
    for (const EnemyPresetData& Group : LineUp.Presets)
    {
        ASSERT_EQ(Group.Units.size(), 5u);
        for (const Item& Enemy : Group.Units)
            EXPECT_GE(Enemy.Amount, 16) << "the strength of a level-15 army sits in few, strong units";
    }
}

TEST_F(LevelsConfigTest, KeepingFewUnitsDrawsThemAsRemovingTheRestWould)
{
    // Keeping 2 of 6 "U_ONE" and 4 "U_TWO" by removing 8 one by one at random places leaves two "U_ONE" with
    // the chance 15/45, one of each with 24/45 and two "U_TWO" with 6/45.
    const LevelsConfig Levels;
    // How often each number of U_ONE was kept, over all seeds.
    std::map<int, int> Outcomes;
    constexpr int Runs = 4500;
    for (int Seed = 0; Seed < Runs; ++Seed)
    {
        // The routine draws from this shared generator. A fixed seed per run makes the counts the
        // same each time the test runs.
        Engine::Random::Game().Seed(static_cast<std::uint64_t>(Seed) + 1);
        UnitPool Pool;
        Pool.Append(Unit("U_ONE", 0), 6);
        Pool.Append(Unit("U_TWO", 0), 4);
        Levels.UpgradeUnitsRoutine(Pool, 8);
        ASSERT_EQ(Pool.Count(), 2);
        int Ones = 0;
        // The fold changes levels but not ids, and it can split a kind into several runs, so the
        // runs are added up by id.
        for (const UnitRun& Run : Pool.Runs())
            if (Run.Unit.UID == "U_ONE")
                Ones += Run.Count;
        ++Outcomes[Ones];
    }
    // Two of ten can be kept in 45 ways: 15 pairs of U_ONE, 6 x 4 = 24 mixed pairs and 6 pairs of
    // U_TWO.
    const std::map<int, double> Expected = {{2, 15.0 / 45}, {1, 24.0 / 45}, {0, 6.0 / 45}};
    for (const auto& [Ones, Chance] : Expected)
    {
        // Four standard deviations of a binomial count. For the chance 15/45 that is about 126
        // around 1500.
        const double Spread = 4 * std::sqrt(Runs * Chance * (1 - Chance));
        EXPECT_NEAR(Outcomes[Ones], Runs * Chance, Spread) << Ones << " of U_ONE";
    }
}

TEST_F(LevelsConfigTest, TheFoldWalksFromTheFirstUnitAndWraps)
{
    // Two units left to take a surplus of 8: both rise to 1 (cost 2), to 2 (cost 4), then the first to 3.
    const LevelsConfig Levels;
    UnitPool Pool;
    Pool.Append(Unit("U_ONE", 0), 10);
    Levels.UpgradeUnitsRoutine(Pool, 8);
    // The two units began as one run and are split because their levels differ. The raises cost 2
    // + 4 + 4 = 10 for a surplus of 8.
    ASSERT_EQ(Pool.Runs().size(), 2u);
    EXPECT_EQ(Pool.Runs()[0].Unit, Unit("U_ONE", 3));
    EXPECT_EQ(Pool.Runs()[0].Count, 1);
    EXPECT_EQ(Pool.Runs()[1].Unit, Unit("U_ONE", 2));

    // A surplus of zero or less asks for nothing, and one of 10 or more would leave no unit to
    // carry the strength. In both cases the pool stays as it was.
    for (int Surplus : {0, -3, 10, 11})
    {
        UnitPool Same;
        Same.Append(Unit("U_ONE", 0), 10);
        Levels.UpgradeUnitsRoutine(Same, Surplus);
        EXPECT_EQ(Same.Count(), 10) << Surplus;
        EXPECT_EQ(Same.Runs()[0].Unit.Amount, 0) << Surplus;
    }
}

TEST_F(LevelsConfigTest, RewardsAreCutToFiftyAndALossPaysItsShare)
{
    LevelsConfig Levels;
    Levels.RewardItem = Item("Resource", "SOFT", 0, 0);
    Levels.RewardAmount.D = 1274.6f;
    // 1274.6 is cut to 1250. The loss share is taken after that cut, about 35 percent of 1250, so
    // 438 is no multiple of 50. A fight without a result pays like a win, and leaving pays
    // nothing.
    const std::vector<std::pair<EFightResult, int>> Cases = {
        {EFightResult::WIN, 1250}, {EFightResult::NONE, 1250}, {EFightResult::LOSE, 438}, {EFightResult::EXIT, 0}};
    for (const auto& [Result, Amount] : Cases)
    {
        const Item Reward = Levels.GetFightReward(4, Result);
        EXPECT_EQ(Reward, Item("Resource", "SOFT", Amount, 0)) << ToString(Result);
    }
    Levels.RewardAmount.D = 1e12f;
    // The cap is aligned as well: 2,147,483,647 becomes 2,147,483,600.
    EXPECT_EQ(Levels.GetFightReward(4, EFightResult::WIN).Amount, std::numeric_limits<int>::max() / 50 * 50)
        << "a reward saturates";
    // The reward now grows with the level and is far beyond the range of int at the greatest one.
    // An overflow would show as a negative amount.
    Levels.RewardAmount = {1e4f, 0, 0, 0};
    EXPECT_GE(Levels.GetFightReward(std::numeric_limits<int>::max(), EFightResult::LOSE).Amount, 0);
}

TEST_F(LevelsConfigTest, WithoutAGameModeTheLowestDifficultyAndNoTeamAreUsed)
{
    const LevelsConfig Levels;
    const LevelGenerationInfo Info = Levels.GetGenerationInfo();
    EXPECT_EQ(Info.LevelIndex, 0);
    EXPECT_TRUE(Info.PlayerUnits.empty());
    // The lowest difficulty is a small positive number and not zero.
    EXPECT_NEAR(Info.difficultyCoef, 1e-5f, 1e-9f);
    // Gives a save that waits for the next frame the chance to show up in the store.
    Frames(1);
    EXPECT_TRUE(Store.Stored.empty()) << "no team snapshot is kept";
}

} // namespace
