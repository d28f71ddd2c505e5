#pragma once
// The game's reward road: the experience a level needs, the stages, and the reward of each level. Below
// OnlyGoldRewardLevelCap every level pays the first template; from there the templates take turns. A
// "Resource" reward pays twice the win reward of that level.

#include "framework/core/QuadraticFunction.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvarn
{

class ConfigCheck;

class TrophyRoadConfig
{
public:
    /// The experience needed for a level.
    Tamblo::QuadraticFunction RequirementsFunctions;
    /// Road levels per stage.
    int StageLevelsCycle = 3;
    /// The reward templates, in turn; the first is the only one below the cap.
    std::vector<Tamblo::Item> RewardListCycle;
    int OnlyGoldRewardLevelCap = 5;

    static void Describe(Engine::Fields<TrophyRoadConfig>& InFields);
    static std::optional<TrophyRoadConfig> Parse(std::string_view InText, const std::string& InAddress,
                                                 std::vector<std::string>& OutErrors);
    /// At least one reward template.
    bool Check(ConfigCheck& InCheck) const;

    Tamblo::Item GetRewardForLevel(int InLevel) const;
    /// A copy of the level's template with its amount; the empty item without templates.
    Tamblo::Item GenerateRewardForLevel(int InLevel) const;
    int GetRewardAmountByType(std::string_view InType, int InLevel) const;
    /// The road level reached with InExperience, rounded half to even.
    int GetLevel(int InExperience) const;
    /// The experience InLevel needs, rounded half to even.
    int GetLevelRequirements(int InLevel) const;
    bool IsStageEdgeLevel(int InLevel) const;
    int GetStageLevel(int InLevel) const;
};

} // namespace Kelvarn
