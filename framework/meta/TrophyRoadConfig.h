#pragma once
// The designer's data of a reward road driven by a growing progress number: where its record is kept, the
// reward of each level, and the curve of the total progress at which level L begins, A L^2 + B L + C.

#include "engine/core/Json.h"
#include "framework/core/QuadraticFunction.h"
#include "framework/economy/Item.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

class TrophyRoadConfig
{
public:
    std::string SaveKey;
    /// The reward of each level, by level index.
    std::vector<Item> Rewards;
    QuadraticFunction Requirements;

    static void Describe(Engine::Fields<TrophyRoadConfig>& InFields);
    static std::optional<TrophyRoadConfig> Parse(std::string_view InText, const std::string& InAddress,
                                                 std::vector<std::string>& OutErrors);

    /// The progress at which level InLevel begins and the one at which the next begins, each computed in
    /// single precision and rounded half to even.
    glm::ivec2 GetLevelBounds(int InLevel) const;
    /// (lower, lower, upper) of the same bounds: a road's progress at the start of that level.
    glm::ivec3 GetLevelBoundsVec3(int InLevel) const;
    /// The reward of that level, or none outside the list.
    const Item* GetRewardForLevel(int InLevelIndex) const;

private:
    int RequirementOf(int InLevel) const;
};

} // namespace Tamblo
