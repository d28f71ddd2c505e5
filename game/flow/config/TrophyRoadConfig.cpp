/*
 * Answers what a road level pays, how much experience it needs and which stage it lies in. One
 * quadratic curve serves both directions: a level gives the experience, and the curve's positive
 * root gives the level back. A reward starts as a copy of a template, and its amount is then
 * worked out from the fight rewards in the shared configs, so those must be loaded first.
 */
#include "game/flow/config/TrophyRoadConfig.h"

#include "engine/core/Numbers.h"
#include "game/flow/config/ConfigAssetJson.h"
#include "game/flow/config/Configs.h"

#include <cstdint>

namespace Kelvarn
{
namespace
{
constexpr std::string_view ResourceType = "Resource";

/// InValue modulo InCycle, never negative; InCycle is above 0.
std::int64_t Wrapped(std::int64_t InValue, std::int64_t InCycle)
{
    return ((InValue % InCycle) + InCycle) % InCycle;
}
} // namespace

void TrophyRoadConfig::Describe(Engine::Fields<TrophyRoadConfig>& InFields)
{
    InFields.Add("RequirementsFunctions", &TrophyRoadConfig::RequirementsFunctions)
        .Add("StageLevelsCycle", &TrophyRoadConfig::StageLevelsCycle)
        .Add("RewardListCycle", &TrophyRoadConfig::RewardListCycle)
        .Add("OnlyGoldRewardLevelCap", &TrophyRoadConfig::OnlyGoldRewardLevelCap);
}

std::optional<TrophyRoadConfig> TrophyRoadConfig::Parse(std::string_view InText, const std::string& InAddress,
                                                        std::vector<std::string>& OutErrors)
{
    return ReadConfigAsset<TrophyRoadConfig>(InText, InAddress, OutErrors);
}

bool TrophyRoadConfig::Check(ConfigCheck& InCheck) const
{
    if (RewardListCycle.empty())
        return InCheck.Fail("/RewardListCycle", "the road needs at least one reward");
    return true;
}

Tamblo::Item TrophyRoadConfig::GetRewardForLevel(int InLevel) const
{
    return GenerateRewardForLevel(InLevel);
}

Tamblo::Item TrophyRoadConfig::GenerateRewardForLevel(int InLevel) const
{
    if (RewardListCycle.empty())
        return {};
    const std::int64_t Count = static_cast<std::int64_t>(RewardListCycle.size());
    // With the cap at 5 and three templates, level 4 takes index 0, level 5 takes 5 mod 3 = 2 and
    // level 6 takes 0 again.
    const std::size_t Index = InLevel < OnlyGoldRewardLevelCap ? 0 : static_cast<std::size_t>(Wrapped(InLevel, Count));
    Tamblo::Item Reward = RewardListCycle[Index];
    // The amount written in the template is overwritten, so changing it there has no effect on the
    // payout.
    Reward.Amount = GetRewardAmountByType(Reward.Type, InLevel);
    return Reward;
}

int TrophyRoadConfig::GetRewardAmountByType(std::string_view InType, int InLevel) const
{
    // Anything that is not a resource comes as a single piece, whatever the level.
    if (InType != ResourceType)
        return 1;
    if (!Configs::Exist() || !Configs::I().AllLevels)
        return 0;
    const int Win = Configs::I().AllLevels->GetFightReward(InLevel, EFightResult::WIN).Amount;
    return Engine::SaturatingAdd(Win, Win);
}

int TrophyRoadConfig::GetLevel(int InExperience) const
{
    return Engine::RoundToInt(RequirementsFunctions.GetPositiveRootFor(static_cast<float>(InExperience)));
}

int TrophyRoadConfig::GetLevelRequirements(int InLevel) const
{
    return Engine::RoundToInt(RequirementsFunctions.Value(static_cast<float>(InLevel)));
}

bool TrophyRoadConfig::IsStageEdgeLevel(int InLevel) const
{
    // Without a cycle the remainder would divide by zero; level 0 then counts as the only edge.
    if (StageLevelsCycle == 0)
        return InLevel == 0;
    return static_cast<std::int64_t>(InLevel) % StageLevelsCycle == 0;
}

int TrophyRoadConfig::GetStageLevel(int InLevel) const
{
    if (StageLevelsCycle == 0)
        return 0;
    // In 64 bits: the lowest level over a cycle of -1 does not fit an int.
    const std::int64_t Stage = static_cast<std::int64_t>(InLevel) / StageLevelsCycle;
    return static_cast<int>(std::min<std::int64_t>(Stage, std::numeric_limits<int>::max()));
}

} // namespace Kelvarn
