#pragma once
// The designer's levels of a progress counter: the stem of its save keys, the item it counts, and its levels
// with the total progress at which each begins, ascending.

#include "engine/core/Json.h"
#include "framework/economy/Item.h"
#include "framework/meta/AProgress.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

class ProgressConfigSO
{
public:
    /// The Required that stands for "no next level".
    static constexpr int NoNextRequired = 999999999;

    std::string Key;
    Item ProgressItem;
    std::vector<AProgress::Level> Levels;

    static void Describe(Engine::Fields<ProgressConfigSO>& InFields);
    static std::optional<ProgressConfigSO> Parse(std::string_view InText, const std::string& InAddress,
                                                 std::vector<std::string>& OutErrors);

    /// The last level whose Required InCurrentProgress reaches, with its Required and the next level's
    /// (NoNextRequired at the last); -1 below the first level or without levels.
    int GetLevel(int InCurrentProgress, int& OutCurrentRequired, int& OutNextRequired) const;
    /// The Required of InLevel and of the next; none for a negative or the last level.
    std::optional<glm::ivec2> GetExpValesForLevel(int InLevel) const;
    const Item* GetReward(int InLevelIndex) const;
};

} // namespace Tamblo
