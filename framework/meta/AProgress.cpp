/*
 * Turns a running total into a level, its bounds and the rewards due, asking the configuration for
 * the levels. Config must be set before Init, which builds the save keys that Save and Load need.
 * ReportProgress then derives the level from the total, while SetLevel and Load take a level as
 * given and only look up its bounds. Claims are kept as one highest index, separate from the
 * level.
 */
#include "framework/meta/AProgress.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "framework/meta/ProgressConfigSO.h"
#include "framework/persistence/Persistence.h"

#include <algorithm>

namespace Tamblo
{

void AProgress::Level::Describe(Engine::Fields<Level>& InFields)
{
    InFields.Add("Required", &Level::Required).Add("Reward", &Level::Reward);
}

void AProgress::Init(int InAmount)
{
    // Starting from the configured item means that a level without an interval shows that item's
    // own amounts.
    CurrentInterval = Config ? Config->ProgressItem : Item();
    int CurrentRequired = 0;
    int NextRequired = 0;
    CurrentLevel = Config ? Config->GetLevel(InAmount, CurrentRequired, NextRequired) : -1;
    SetIntervalFor(CurrentLevel);
    CurrentAmount = InAmount;
    if (!Config || Config->Key.empty())
        return;
    KeyProgress = Config->Key + "_Progress";
    KeyLevel = Config->Key + "_Level";
    KeyClaimedRewardIndex = Config->Key + "_RwdIndex";
}

int AProgress::ReportProgress(int InDeltaProgress)
{
    CurrentAmount = Engine::SaturatingAdd(CurrentAmount, InDeltaProgress);
    int CurrentRequired = 0;
    int NextRequired = 0;
    const int NewLevel = Config ? Config->GetLevel(CurrentAmount, CurrentRequired, NextRequired) : -1;
    // Going from level 1 to level 3 gives 2, and the rewards of levels 2 and 3. A negative
    // difference is reported as it is, but the level and the interval stay.
    const int DeltaLevel = NewLevel - CurrentLevel;
    std::optional<std::vector<Item>> Rewards;
    if (DeltaLevel > 0)
    {
        CurrentInterval.Amount = CurrentRequired;
        CurrentInterval.MaxAmount = NextRequired;
        Rewards = RewardsOf(CurrentLevel + 1, NewLevel);
        CurrentLevel = NewLevel;
    }
    // Raised even when no level was gained, and after the fields are updated, so a listener that
    // reads this object sees the new state.
    EventOnProgressChange.Raise(CurrentInterval, CurrentAmount, CurrentLevel, DeltaLevel, Rewards);
    return DeltaLevel;
}

void AProgress::SetLevel(int InNewLevel)
{
    CurrentLevel = InNewLevel;
    if (!SetIntervalFor(InNewLevel))
        Engine::Log::Error("Something went wrong here!");
}

void AProgress::ClaimReward(int InRewardIndex)
{
    // Claiming 4 also covers the levels below it, and a later claim of 2 changes nothing.
    ClaimedReward = std::max(ClaimedReward, InRewardIndex);
}

const Item* AProgress::GetReward(int InLevel) const
{
    return Config ? Config->GetReward(InLevel) : nullptr;
}

std::optional<std::vector<Item>> AProgress::GetUnclaimedRewards() const
{
    if (ClaimedReward >= CurrentLevel)
        return std::nullopt;
    return RewardsOf(ClaimedReward + 1, CurrentLevel);
}

std::vector<Item> AProgress::RewardsOf(int InFirstLevel, int InLastLevel) const
{
    std::vector<Item> Rewards;
    // Levels without a reward are skipped, so the list can be shorter than the range, or empty.
    for (int Level = InFirstLevel; Level <= InLastLevel; ++Level)
        if (const Item* Reward = GetReward(Level))
            Rewards.push_back(*Reward);
    return Rewards;
}

bool AProgress::SetIntervalFor(int InLevel)
{
    const std::optional<glm::ivec2> Interval = Config ? Config->GetExpValesForLevel(InLevel) : std::nullopt;
    if (!Interval)
        return false;
    CurrentInterval.Amount = Interval->x;
    CurrentInterval.MaxAmount = Interval->y;
    return true;
}

bool AProgress::HasSaveKeys() const
{
    if (!KeyProgress.empty() && !KeyLevel.empty())
        return true;
    Engine::Log::Error("Empty save keys! Check progress config!");
    return false;
}

void AProgress::Save() const
{
    if (!HasSaveKeys())
        return;
    Persistence::SaveEncrypted(KeyProgress, CurrentAmount);
    Persistence::SaveEncrypted(KeyLevel, CurrentLevel);
    Persistence::SaveEncrypted(KeyClaimedRewardIndex, ClaimedReward);
}

void AProgress::Load()
{
    if (!HasSaveKeys())
        return;
    // The stored level is used as it stands, not worked out again from the amount.
    CurrentAmount = Persistence::GetEncrypted(KeyProgress, 0);
    CurrentLevel = Persistence::GetEncrypted(KeyLevel, 0);
    ClaimedReward = Persistence::GetEncrypted(KeyClaimedRewardIndex, -1);
    if (!SetIntervalFor(CurrentLevel))
        Engine::Log::Error(
            fmt::format("Unable to initialize AProgress from save data!  Amount: {}  Level: {}  ClaimedReward: {}",
                        CurrentAmount, CurrentLevel, ClaimedReward));
}

} // namespace Tamblo
