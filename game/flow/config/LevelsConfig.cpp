/*
 * Builds a fight's enemy line-up from the strength of the player's units, and works out the
 * fight's reward. GetGenerationInfo gathers level, units and difficulty, and BaseUnits turns the
 * units into a pool of level-0 enemies. Units beyond what the groups hold are spent by
 * UpgradeUnitsRoutine on raising the rest. The groups are then drawn at random from that same
 * pool, so upgrades must come before the first draw; on a boss level the boss replaces the last
 * group.
 */
#include "game/flow/config/LevelsConfig.h"

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/core/Utils.h"
#include "framework/persistence/Persistence.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/ConfigAssetJson.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Kelvarn
{
namespace
{
// Sizes are in hundredths: 100 is a scale of 1, and a boss with a Scale of 1.5 gets 150.
constexpr int NormalSize = 100;
constexpr float LowestWinRate = 0.1f;
/// Past this a pass over the pool costs more than any surplus can pay.
constexpr std::int64_t BeyondAnySurplus = std::int64_t(1) << 40;
/// Enough whole passes for any surplus, with a bound for units below level 0, which are worth nothing.
constexpr int MostPasses = 64;

/// The player's profile while a game mode runs, or none.
const UserController* Player()
{
    return TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
}

/// What a unit of InLevel is worth in level-0 units: two of a level merge into one of the next.
std::int64_t Worth(int InLevel)
{
    return Engine::RoundToInt(std::pow(2.0f, static_cast<float>(InLevel)));
}

int Saturated(std::int64_t InValue)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(InValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Below the least gives the least, else above the most gives the most: the least wins when the two cross.
int ClampToRange(int InValue, glm::ivec2 InRange)
{
    if (InValue < InRange.x)
        return InRange.x;
    return InValue > InRange.y ? InRange.y : InValue;
}

/// Keeps InKept units of the pool, chosen uniformly, in pool order: the same as removing the others one by one
/// at random places, in InKept draws however many the others are.
void KeepRandom(UnitPool& InPool, int InKept)
{
    // Left holds the units not yet drawn and Kept the drawn ones, run for run, which preserves the
    // pool's order.
    std::vector<UnitRun> Left = InPool.Runs();
    std::vector<UnitRun> Kept = Left;
    for (UnitRun& Run : Kept)
        Run.Count = 0;
    int Remaining = InPool.Count();
    for (int Draw = 0; Draw < InKept && Remaining > 0; ++Draw, --Remaining)
    {
        int Index = Engine::Random::Game().Range(0, Remaining);
        std::size_t Run = 0;
        // The index counts units, not runs: with runs of 2 and 3 left, index 3 passes the first
        // run and lands in the second as 1.
        while (Index >= Left[Run].Count)
            Index -= Left[Run++].Count;
        --Left[Run].Count;
        ++Kept[Run].Count;
    }
    InPool.SetRuns(Kept);
}

void Raise(UnitRun& InRun)
{
    InRun.Unit.Amount = Engine::SaturatingAdd(InRun.Unit.Amount, 1);
}

/// Walks the pool once from its first unit, raising each unit and spending its worth, until InSurplus is
/// spent; the run where it runs out is split into its raised and unraised units.
void RaiseUntilSpent(std::vector<UnitRun>& InRuns, std::int64_t InSurplus)
{
    for (std::size_t I = 0; I < InRuns.size() && InSurplus > 0; ++I)
    {
        const std::int64_t Each = Worth(InRuns[I].Unit.Amount);
        const std::int64_t Count = InRuns[I].Count;
        // Rounded up, so the last unit is raised even when only partly paid: 5 left at a worth of
        // 2 raises 3. Units worth nothing are raised free, which also avoids dividing by zero.
        const std::int64_t Raised = Each > 0 ? std::min(Count, (InSurplus + Each - 1) / Each) : Count;
        InSurplus -= Raised * Each;
        if (Raised == Count)
        {
            Raise(InRuns[I]);
            continue;
        }
        // Fewer raised than the run holds means the surplus is spent. A run of 5 becomes 3 raised
        // units followed by 2 unchanged ones.
        UnitRun Rest = InRuns[I];
        Rest.Count = static_cast<int>(Count - Raised);
        InRuns[I].Count = static_cast<int>(Raised);
        Raise(InRuns[I]);
        InRuns.insert(InRuns.begin() + static_cast<std::ptrdiff_t>(I) + 1, std::move(Rest));
        return;
    }
}
} // namespace

void BossUnitData::Describe(Engine::Fields<BossUnitData>& InFields)
{
    InFields.Add("UnitUID", &BossUnitData::UnitUID)
        .Add("UnitLevel", &BossUnitData::UnitLevel)
        .Add("Scale", &BossUnitData::Scale);
}

void PlayerUnitsList::Describe(Engine::Fields<PlayerUnitsList>& InFields)
{
    InFields.Add("PlayerUnits", &PlayerUnitsList::PlayerUnits);
}

void LevelsConfig::Describe(Engine::Fields<LevelsConfig>& InFields)
{
    InFields.Add("RewardItem", &LevelsConfig::RewardItem)
        .Add("RewardAmount", &LevelsConfig::RewardAmount)
        .Add("RewardLoseCoef", &LevelsConfig::RewardLoseCoef)
        .Add("BossLevelCycle", &LevelsConfig::BossLevelCycle)
        .Add("BossList", &LevelsConfig::BossList)
        .Add("PresetsRange", &LevelsConfig::PresetsRange)
        .Add("UnitsInPresetsRange", &LevelsConfig::UnitsInPresetsRange)
        .Add("EnemiesPerPresetLevelIndex", &LevelsConfig::EnemiesPerPresetLevelIndex)
        .Add("WinRateDifficultyMapping", &LevelsConfig::WinRateDifficultyMapping)
        .Add("winRateDifficultyCoefPower", &LevelsConfig::winRateDifficultyCoefPower);
}

std::optional<LevelsConfig> LevelsConfig::Parse(std::string_view InText, const std::string& InAddress,
                                                std::vector<std::string>& OutErrors)
{
    return ReadConfigAsset<LevelsConfig>(InText, InAddress, OutErrors);
}

bool LevelsConfig::Check(ConfigCheck& InCheck, const AllUnitsConfig& InUnits) const
{
    if (BossList.empty())
        return InCheck.Fail("/BossList", "a boss level needs at least one boss");
    for (std::size_t I = 0; I < BossList.size(); ++I)
        if (!InUnits.FindUnit(BossList[I].UnitUID))
            return InCheck.Fail(fmt::format("/BossList/{}/UnitUID", I),
                                fmt::format("no unit \"{}\" in the catalogue", BossList[I].UnitUID));
    return true;
}

FightLevelData LevelsConfig::GetLevelData() const
{
    return GenerateFightLevel(GetGenerationInfo());
}

Tamblo::Item LevelsConfig::GetFightReward(int InLevel, EFightResult InResult) const
{
    Tamblo::Item Reward = RewardItem;
    // The win amount is aligned before the losing share is taken, so that share need not be
    // aligned: a coefficient of 0.3 makes 45 of 150.
    const int Win =
        KelvarnStatics::GetFiftyAlignedDigit(Engine::RoundToInt(RewardAmount.Value(static_cast<float>(InLevel))));
    switch (InResult)
    {
    case EFightResult::EXIT:
        Reward.Amount = 0;
        break;
    case EFightResult::LOSE:
        Reward.Amount = Engine::RoundToInt(RewardLoseCoef * static_cast<float>(Win));
        break;
    case EFightResult::WIN:
    case EFightResult::NONE:
        Reward.Amount = Win;
        break;
    }
    return Reward;
}

// Swaps the stored unit list as a side effect: the line-up answers the units saved by the previous
// call, or the current ones when none are stored, and the current ones are saved for the next
// call. The stored list must be read before that save, and a second call for the same fight may
// start from different units.
LevelGenerationInfo LevelsConfig::GetGenerationInfo() const
{
    LevelGenerationInfo Info;
    const UserController* User = Player();
    float Base = LowestWinRate;
    if (User)
    {
        Info.LevelIndex = User->CurrentLevelIndex();
        PlayerUnitsList Current;
        for (const UnitData& Unit : User->Units())
            Current.PlayerUnits.emplace_back(std::string(Constants::IDS::Unit), Unit.UID, Unit.Level, NormalSize);
        const std::optional<PlayerUnitsList> Stored = Tamblo::Persistence::GetEncrypted<std::optional<PlayerUnitsList>>(
            Constants::SaveKeys::PlayerUnitsForFightGeneration, std::nullopt);
        Info.PlayerUnits = Stored ? Stored->PlayerUnits : Current.PlayerUnits;
        Tamblo::Persistence::SaveEncrypted(Constants::SaveKeys::PlayerUnitsForFightGeneration, Current);
        Base = std::clamp(User->GetWinRate(), LowestWinRate, 1.0f);
    }
    // The base is at least 0.1, so even a negative power gives a finite result; with a power of 2,
    // a win rate of 0.5 gives 0.25.
    Info.difficultyCoef = std::pow(Base, winRateDifficultyCoefPower);
    return Info;
}

FightLevelData LevelsConfig::GenerateFightLevel(const LevelGenerationInfo& InInfo) const
{
    // Level 0 is never a boss level and a cycle of 0 turns them off; a cycle of 5 makes levels 5,
    // 10 and 15 boss levels.
    const int Level = InInfo.LevelIndex;
    // A boss level without bosses is fought as an ordinary one.
    const bool bBoss = Level >= 1 && BossLevelCycle != 0 && static_cast<std::int64_t>(Level) % BossLevelCycle == 0 &&
                       !BossList.empty();
    UnitPool Pool = BaseUnits(InInfo.PlayerUnits, InInfo.difficultyCoef);
    const int Count = Pool.Count();
    const int Per = ClampToRange(Engine::RoundToInt(EnemiesPerPresetLevelIndex.Value(static_cast<float>(Level))),
                                 UnitsInPresetsRange);
    // Whole groups only: 23 units at 5 a group make 4 groups and a surplus of 3. If PresetsRange
    // demands 6 groups, the surplus is -7, nothing is upgraded, the fifth group gets 3 units and
    // the sixth none.
    const int Groups = ClampToRange(Per == 0 ? 0 : Count / Per, PresetsRange);
    const std::int64_t Surplus = Count - static_cast<std::int64_t>(Per) * Groups;
    if (Surplus > 0)
        UpgradeUnitsRoutine(Pool, Saturated(Surplus));

    FightLevelData LineUp;
    for (int Group = 1; Group <= Groups; ++Group)
    {
        // The boss takes the last group's place; the units meant for it stay in the pool unused.
        if (bBoss && Group == Groups)
            break;
        LineUp.Presets.push_back(GenerateEnemyPresetData(Pool, std::max(1, Per)));
    }
    if (bBoss && Groups >= 1)
        LineUp.Presets.push_back(GenerateBossPresetData(Level, InInfo.difficultyCoef));
    return LineUp;
}

UnitPool LevelsConfig::BaseUnits(const std::vector<Tamblo::Item>& InUnits, float InCoef) const
{
    Engine::OrderedMap<std::string, int> Strength;
    for (const Tamblo::Item& Unit : InUnits)
    {
        int& Sum = Strength[Unit.UID];
        // Worth adds up per id: two units of level 2 and one of level 0 make 9. The sum is taken
        // in 64 bits and then cut to the int range.
        Sum = Saturated(Sum + Worth(Unit.Amount));
    }
    const float Factor =
        Tamblo::Utils::Remap(InCoef, 0.0f, 1.0f, WinRateDifficultyMapping.x, WinRateDifficultyMapping.y);
    UnitPool Pool;
    for (const auto& [Id, Sum] : Strength)
    {
        // A factor of 0.5 turns a strength of 8 into 4 units of level 0; each id in the list gets
        // at least one.
        const int Units = Engine::RoundToInt(Factor * static_cast<float>(Sum));
        Pool.Append(Tamblo::Item(std::string(Constants::IDS::Unit), Id, 0, NormalSize), Units < 2 ? 1 : Units);
    }
    return Pool;
}

// Removes InSurplus units at random and spends one point of worth for each on raising the others.
// With 10 level-0 units and a surplus of 8, 2 stay: passes costing 2 and 4 bring both to level 2,
// and the last 2 points raise one of them to level 3. A surplus that would leave no unit changes
// nothing.
void LevelsConfig::UpgradeUnitsRoutine(UnitPool& InPool, int InSurplus) const
{
    const int Count = InPool.Count();
    if (InPool.IsEmpty() || InSurplus <= 0 || InSurplus >= Count)
        return;
    const int Kept = Count - InSurplus;
    // Takes whichever way needs fewer draws: 3 removals for 3 out of 23, but 2 picks for 8 out of
    // 10.
    if (InSurplus <= Kept)
        for (int Removed = 0; Removed < InSurplus; ++Removed)
            InPool.TakeAt(Engine::Random::Game().Range(0, InPool.Count()));
    else
        KeepRandom(InPool, Kept);

    // Whole passes over the pool first, then the pass in which the surplus runs out. Each whole pass at least
    // doubles the next one's cost, so there are no more passes than bits in the surplus.
    std::vector<UnitRun> Runs;
    // KeepRandom can leave runs with a count of 0, and Runs.back() below must be a run that has
    // units.
    for (const UnitRun& Run : InPool.Runs())
        if (Run.Count > 0)
            Runs.push_back(Run);
    std::int64_t Left = InSurplus;
    for (int Passes = 0; Left > 0 && Passes < MostPasses; ++Passes)
    {
        std::int64_t Pass = 0;
        for (const UnitRun& Run : Runs)
            Pass = std::min(Pass + Run.Count * Worth(Run.Unit.Amount), BeyondAnySurplus);
        // Stops when the surplus ends before the last unit. Otherwise the whole pool is raised,
        // even if the last unit is only partly paid: 2 units worth 4 each cost 8, and 5 left still
        // raises both.
        if (Left <= Pass - Worth(Runs.back().Unit.Amount))
            break;
        Left -= Pass;
        std::for_each(Runs.begin(), Runs.end(), Raise);
    }
    RaiseUntilSpent(Runs, Left);
    InPool.SetRuns(Runs);
}

EnemyPresetData LevelsConfig::GenerateEnemyPresetData(UnitPool& InPool, int InCount) const
{
    EnemyPresetData Group;
    // A drawn unit leaves the pool, so no unit is in two groups; an empty pool ends the group
    // early.
    for (int Taken = 0; Taken < InCount && !InPool.IsEmpty(); ++Taken)
        Group.Units.push_back(InPool.TakeAt(Engine::Random::Game().Range(0, InPool.Count())));
    return Group;
}

EnemyPresetData LevelsConfig::GenerateBossPresetData(int InLevel, float InCoef) const
{
    EnemyPresetData Group;
    std::optional<BossUnitData> Boss;
    if (!BossList.empty())
    {
        // At a cycle of 5, level 10 gives position 2; a position outside the list gets a random
        // boss.
        const std::int64_t Position = BossLevelCycle == 0 ? 0 : static_cast<std::int64_t>(InLevel) / BossLevelCycle;
        if (Position >= 0 && Position < static_cast<std::int64_t>(BossList.size()))
            Boss = BossList[static_cast<std::size_t>(Position)];
        else
            Boss = Tamblo::ExtensionMethods::Random(BossList);
        Group.Units.emplace_back(std::string(), Boss->UnitUID, Boss->UnitLevel,
                                 Engine::RoundToInt(Boss->Scale * 100.0f));
    }
    Group.MFs = GetBossAttributeModifiers(Boss ? &*Boss : nullptr, InCoef);
    return Group;
}

// Sizes the boss by the player's current team, not by the stored list that the ordinary enemies
// may come from.
std::vector<AttributeModifier> LevelsConfig::GetBossAttributeModifiers(const BossUnitData* InBoss, float InCoef) const
{
    using EType = Attribute::EType;
    float BossFireRate = 1.0f;
    if (InBoss && Configs::Exist() && Configs::I().AllUnits)
        if (const std::optional<UnitData> Record =
                Configs::I().AllUnits->GetUnitData(InBoss->UnitUID, InBoss->UnitLevel))
            BossFireRate = Record->GetAttributeValue(EType::FIRERATE);
    // A boss that never fires would otherwise deal unbounded damage.
    if (BossFireRate == 0.0f)
        BossFireRate = 1.0f;

    float Health = 0.0f;
    float Damage = 0.0f;
    float FireRate = 0.0f;
    std::vector<UnitData> Team;
    if (const UserController* User = Player())
        Team = User->Units();
    for (const UnitData& Unit : Team)
    {
        Health += Unit.GetAttributeValue(EType::HEALTH);
        Damage += Unit.GetAttributeValue(EType::DAMAGE);
        FireRate += Unit.GetAttributeValue(EType::FIRERATE);
    }
    int BossHealth = 100;
    int BossDamage = 100;
    if (!Team.empty())
    {
        const float Members = static_cast<float>(Team.size());
        // Ten units, each with 20 damage and a fire rate of 1, give 10 * 60 = 600, which a
        // coefficient of 0.5 halves to 300.
        BossHealth = std::max(100, Engine::RoundToInt(FireRate * (Damage * 0.3f) * InCoef));
        // The team's average health over the boss's fire rate, so a boss that fires faster hits
        // less hard: 100 at a rate of 0.5 gives 200, and 100 after a coefficient of 0.5.
        BossDamage = std::max(50, Engine::RoundToInt(Health / Members / BossFireRate * InCoef));
    }
    using EModifierType = AttributeModifier::EModifierType;
    return {
        {EType::HEALTH, EModifierType::SET, static_cast<float>(BossHealth), AttributeModifier::NONE},
        {EType::DAMAGE, EModifierType::SET, static_cast<float>(BossDamage), AttributeModifier::NONE},
        {EType::PROJECTILE, EModifierType::SET, 10.0f, AttributeModifier::NONE},
        {EType::RANGE, EModifierType::SET, 3.0f, AttributeModifier::NONE},
    };
}

} // namespace Kelvarn

// GetGenerationInfo saves the list plain and reads it back as an optional, so both forms are
// instantiated.
template std::string Engine::ToJsonText(const std::optional<Kelvarn::PlayerUnitsList>&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, std::optional<Kelvarn::PlayerUnitsList>&);
template std::string Engine::ToJsonText(const Kelvarn::PlayerUnitsList&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Kelvarn::PlayerUnitsList&);
