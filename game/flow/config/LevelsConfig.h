#pragma once
// Enemy generation and fight rewards.
// The enemy gets, per unit kind, about the strength the player had (a level-L unit is worth 2^L level-0
// units), scaled by the player's win rate, split into groups; on every BossLevelCycle-th level the last group
// is a boss whose health and damage follow the player's team. The team used is the one saved at the previous
// generation, so the enemy answers what the player had, not what was bought just before the fight.
// - Units are counted, never listed one by one, until they are placed: the work is bounded by the number of
//   groups and units placed, whatever the player's levels.
// - Group membership, the removed surplus and the upgraded units come from the game's generator.
// - The reward is deterministic: the curve rounded half to even and cut to a multiple of 50; a loss pays the
//   rounded share of that. Amounts saturate.

#include "framework/core/CubicFunction.h"
#include "framework/core/QuadraticFunction.h"
#include "framework/economy/Item.h"
#include "game/fight/EFightResult.h"
#include "game/flow/config/FightLevelData.h"
#include "game/flow/config/UnitPool.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvarn
{

class AllUnitsConfig;
class ConfigCheck;

/// A boss: a unit of the catalogue at a level, and its size (1 = normal).
struct BossUnitData
{
    std::string UnitUID;
    int UnitLevel = 0;
    float Scale = 1.0f;

    static void Describe(Engine::Fields<BossUnitData>& InFields);
};

/// What one generation works from: the level, the player's units as {"Unit", id, level, 100} and the
/// difficulty from the win rate.
struct LevelGenerationInfo
{
    int LevelIndex = 0;
    std::vector<Tamblo::Item> PlayerUnits;
    float difficultyCoef = 0.0f;
};

/// The team snapshot of the previous generation, saved under "PlayerunitsForFightGeneration".
struct PlayerUnitsList
{
    std::vector<Tamblo::Item> PlayerUnits;

    static void Describe(Engine::Fields<PlayerUnitsList>& InFields);
};

class LevelsConfig
{
public:
    /// The reward's kind and id, as a rule {"Resource", "SOFT"}.
    Tamblo::Item RewardItem;
    /// The win reward over the level.
    Tamblo::CubicFunction RewardAmount;
    /// The share of the reward paid on a loss.
    float RewardLoseCoef = 0.35f;
    int BossLevelCycle = 3;
    std::vector<BossUnitData> BossList;
    /// Bounds of the number of groups (x least, y most).
    glm::ivec2 PresetsRange{1, 1};
    /// Bounds of the units per group (x least, y most).
    glm::ivec2 UnitsInPresetsRange{1, 1};
    /// Units per group over the level.
    Tamblo::QuadraticFunction EnemiesPerPresetLevelIndex;
    /// The strength factor at difficulty 0 (x) and 1 (y).
    glm::vec2 WinRateDifficultyMapping{0.0f, 1.0f};
    /// The exponent applied to the win rate.
    float winRateDifficultyCoefPower = 5.0f;

    static void Describe(Engine::Fields<LevelsConfig>& InFields);
    static std::optional<LevelsConfig> Parse(std::string_view InText, const std::string& InAddress,
                                             std::vector<std::string>& OutErrors);
    /// At least one boss, each in the catalogue.
    bool Check(ConfigCheck& InCheck, const AllUnitsConfig& InUnits) const;

    int BossCycle() const { return BossLevelCycle; }

    /// A new line-up for the player's next fight; saves the team it will answer next time.
    FightLevelData GetLevelData() const;
    /// The reward of a fight at InLevel that ended with InResult: nothing for EXIT, a share for LOSE.
    Tamblo::Item GetFightReward(int InLevel, EFightResult InResult) const;

    /// The level, the team to answer and the difficulty; swaps the saved team snapshot for the current one.
    LevelGenerationInfo GetGenerationInfo() const;
    FightLevelData GenerateFightLevel(const LevelGenerationInfo& InInfo) const;
    /// The enemy's level-0 units per unit kind of InUnits, in the order the kinds are first met.
    UnitPool BaseUnits(const std::vector<Tamblo::Item>& InUnits, float InCoef) const;
    /// Removes InSurplus random units and folds their strength back into the rest as levels, from the first
    /// unit on, wrapping.
    void UpgradeUnitsRoutine(UnitPool& InPool, int InSurplus) const;
    /// Up to InCount units taken from random places of the pool.
    EnemyPresetData GenerateEnemyPresetData(UnitPool& InPool, int InCount) const;
    EnemyPresetData GenerateBossPresetData(int InLevel, float InCoef) const;
    /// Health, damage, projectile and range set from the player's current team.
    std::vector<AttributeModifier> GetBossAttributeModifiers(const BossUnitData* InBoss, float InCoef) const;
};

} // namespace Kelvarn
