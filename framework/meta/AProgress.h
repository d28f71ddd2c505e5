#pragma once
// A level progress counter over a ProgressConfigSO: the total progress, the level it has reached, and the
// highest level whose reward was claimed (-1 for none). CurrentInterval is the counted item with the Required
// of the current level (Amount) and of the next (MaxAmount); the last level has no next, and its interval
// stays as it was.
// - A report that passes from level old to new lists the rewards of levels old + 1 to new; the unclaimed
//   rewards are those of levels ClaimedReward + 1 to CurrentLevel. The level never goes down.
// - Saved as three int records under the configuration's Key + "_Progress", "_Level" and "_RwdIndex"; absent
//   ones read as 0, 0 and -1. Nothing is saved by itself: the owner calls Save.

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "framework/economy/Item.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tamblo
{
class ProgressConfigSO;

class AProgress
{
public:
    /// One level: the total progress at which it begins, and its reward.
    struct Level
    {
        int Required = 0;
        Item Reward;

        static void Describe(Engine::Fields<Level>& InFields);
    };

    /// The interval, the total progress, the level, the levels gained (0 or less for none), and the rewards of
    /// the levels gained (none when no level was gained).
    using OnProgressChange = Engine::Event<const Item&, int, int, int, const std::optional<std::vector<Item>>&>;

    OnProgressChange EventOnProgressChange;
    Item CurrentInterval;
    int CurrentAmount = 0;
    int CurrentLevel = 0;
    int ClaimedReward = -1;
    std::shared_ptr<const ProgressConfigSO> Config;
    std::string KeyProgress;
    std::string KeyLevel;
    std::string KeyClaimedRewardIndex;

    /// Starts the count at InAmount, at the level it reaches; the claimed reward stays.
    void Init(int InAmount);
    /// Adds to the count; the levels gained.
    int ReportProgress(int InDeltaProgress);
    /// Logs "Something went wrong here!" when the level has no interval, which then stays.
    void SetLevel(int InNewLevel);
    void ClaimReward(int InRewardIndex);
    const Item* GetReward(int InLevel) const;
    /// None when every reached level's reward is claimed.
    std::optional<std::vector<Item>> GetUnclaimedRewards() const;
    void Save() const;
    void Load();

private:
    bool SetIntervalFor(int InLevel);
    std::vector<Item> RewardsOf(int InFirstLevel, int InLastLevel) const;
    bool HasSaveKeys() const;
};

} // namespace Tamblo
