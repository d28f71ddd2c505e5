#pragma once
// A reward road driven by a growing progress number (trophies, points). CurrentProgress holds the progress at
// which the current level began (x), the progress itself (y) and the progress at which the next level begins
// (z). Every level reached adds its index to UnclaimedReward (ascending, no duplicates), and the player claims
// the rewards one by one.
// - One large progress step can pass several levels at once. A curve that never reaches the progress (no real
//   root) gains no level.
// - The road saves itself under its configuration's SaveKey after every progress change and every successful
//   claim: {"CurrentLevel","CurrentProgress":{"x","y","z"},"UnclaimedReward":[...]}.
// TrophyRoadStatics loads a saved road or makes a new one.

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "framework/economy/Item.h"
#include "framework/meta/TrophyRoadConfig.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Tamblo
{

class TrophyRoad
{
public:
    /// The level now, and the levels gained by the change.
    using OnTrophyRoadLevel = Engine::Event<int, int>;

    int CurrentLevel = 0;
    glm::ivec3 CurrentProgress{0};
    std::optional<std::vector<int>> UnclaimedReward;
    std::shared_ptr<const TrophyRoadConfig> MyConfig;
    OnTrophyRoadLevel EventOnTrophyRoadLevel;

    TrophyRoad() = default;
    /// The same state and configuration; the listeners stay with the original.
    TrophyRoad(const TrophyRoad& InOther);
    TrophyRoad(TrophyRoad&&) = default;
    TrophyRoad& operator=(TrophyRoad&&) = default;

    static void Describe(Engine::Fields<TrophyRoad>& InFields);

    void Init(std::shared_ptr<const TrophyRoadConfig> InConfig);
    /// Adds to the progress; the levels gained.
    int UpdateProgress(int InDeltaItem);
    int SetProgress(int InNewProgress);
    /// Recomputes the level from the progress, saves, and answers the levels gained.
    int OnProgressChange();

    void AddRewardIndex(int InLevel);
    /// A copy of each unclaimed level's reward, in order; an empty item for a level without one.
    std::vector<Item> GetUnclaimedRewards() const;
    const Item* GetRewardItem(int InLevelIndex) const;
    /// Claims an unclaimed level: true, with a copy of its reward, when it was unclaimed and has one.
    bool ClaimReward(int InLevelIndex, std::optional<Item>& OutReward);
    void Save() const;
};

namespace TrophyRoadStatics
{
/// It exists and its level and both bounds are not negative.
bool IsValid(const TrophyRoad* InRoad);
/// The saved road brought up to date with its progress, or a new one when none valid is saved; none, with
/// "Something went wrong!", without a configuration.
std::optional<TrophyRoad> Load(std::shared_ptr<const TrophyRoadConfig> InMyConfig);
/// A road at level 0 with no progress; none, with "Unable to init Trophy road! Please fix it!", without a
/// configuration.
std::optional<TrophyRoad> New(std::shared_ptr<const TrophyRoadConfig> InMyConfig);
/// The fraction of the level done: (y - x) / (z - x), or 0 for an empty level.
float NormalizedProgress(const glm::ivec3& InData);
} // namespace TrophyRoadStatics

} // namespace Tamblo
