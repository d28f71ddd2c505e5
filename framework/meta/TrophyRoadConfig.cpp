/*
 * Answers where each level of a reward road begins and what it pays. The bounds come from
 * evaluating the quadratic curve on demand, while the rewards are a plain list, so the curve goes
 * on past the last reward. A road can therefore reach levels for which GetRewardForLevel returns
 * null.
 */
#include "framework/meta/TrophyRoadConfig.h"

#include "engine/core/Numbers.h"
#include "framework/meta/AssetRefJson.h"

namespace Tamblo
{

void TrophyRoadConfig::Describe(Engine::Fields<TrophyRoadConfig>& InFields)
{
    InFields.Add("SaveKey", &TrophyRoadConfig::SaveKey)
        .Add("Rewards", &TrophyRoadConfig::Rewards)
        .Add("Requirements", &TrophyRoadConfig::Requirements);
}

std::optional<TrophyRoadConfig> TrophyRoadConfig::Parse(std::string_view InText, const std::string& InAddress,
                                                        std::vector<std::string>& OutErrors)
{
    return ReadDataAsset<TrophyRoadConfig>(InText, InAddress, OutErrors);
}

int TrophyRoadConfig::RequirementOf(int InLevel) const
{
    const float Level = static_cast<float>(InLevel);
    const QuadraticFunction& Curve = Requirements;
    // With A 0.5 and B and C 0, level 3 gives 4.5, which rounds to the even 4, and level 4 gives
    // 8.
    return Engine::RoundToInt(Curve.C + (Level * Level * Curve.A + Curve.B * Level));
}

glm::ivec2 TrophyRoadConfig::GetLevelBounds(int InLevel) const
{
    // At the largest int the next level is the same level, so both bounds are equal instead of the
    // sum overflowing.
    return {RequirementOf(InLevel), RequirementOf(Engine::SaturatingAdd(InLevel, 1))};
}

glm::ivec3 TrophyRoadConfig::GetLevelBoundsVec3(int InLevel) const
{
    const glm::ivec2 Bounds = GetLevelBounds(InLevel);
    return {Bounds.x, Bounds.x, Bounds.y};
}

const Item* TrophyRoadConfig::GetRewardForLevel(int InLevelIndex) const
{
    if (InLevelIndex < 0 || InLevelIndex >= static_cast<int>(Rewards.size()))
        return nullptr;
    return &Rewards[static_cast<std::size_t>(InLevelIndex)];
}

} // namespace Tamblo
