#pragma once
// The player's place on the game's reward road, stored enciphered under "ATrophyRoadSaveKey" as
// {"CurrentXPAmount","CurrentLevel","ClaimedRewardLevel"}. The road level follows the player's level through
// SetLevel; experience moves only when a caller reports progress. The configuration and the listeners are not
// saved, and a copy or an assignment leaves the listeners where they were.

#include "engine/core/Event.h"
#include "framework/economy/Item.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class TrophyRoadConfig;

class ATrophyRoad
{
public:
    static constexpr std::string_view SaveKey = "ATrophyRoadSaveKey";
    /// CurrentXPAmount and CurrentLevel after the change.
    using OnProgressUpdate = Engine::Event<int, int>;

    int CurrentXPAmount = 0;
    int CurrentLevel = 0;
    int ClaimedRewardLevel = 0;
    std::shared_ptr<const TrophyRoadConfig> MyConfig;
    OnProgressUpdate EventOnProgressUpdate;

    ATrophyRoad() = default;
    /// The numbers and the configuration; the listeners stay where they are.
    ATrophyRoad(const ATrophyRoad& InOther);
    ATrophyRoad& operator=(const ATrophyRoad& InOther);

    static void Describe(Engine::Fields<ATrophyRoad>& InFields);

    /// The stored road, or a new one.
    static ATrophyRoad Load();
    static ATrophyRoad New();
    void Save() const;

    void Init(std::shared_ptr<const TrophyRoadConfig> InConfig);
    /// Sets the level and raises EventOnProgressUpdate, also when the level stays.
    void SetLevel(int InLevel);
    /// The reward of a road level; none, logged, without a configuration.
    std::optional<Tamblo::Item> GetReward(int InLevel) const;
    /// Adds experience; the levels gained, or the zero or negative difference when none was. Not saved.
    int ReportProgress(int InDeltaXP);
    bool CanClaimReward(int InLevel) const { return ClaimedRewardLevel < InLevel; }
};

} // namespace Kelvarn
