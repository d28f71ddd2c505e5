/*
 * Keeps a player's level in step with a progress number and records which level rewards still wait
 * to be claimed. UpdateProgress, SetProgress, Init, Load and New all end in OnProgressChange,
 * which derives the level from the configuration's curve, queues rewards, raises the event and
 * saves. The configuration is not part of the saved record, so it must be attached before that
 * call; without it neither levels nor saving work.
 */
#include "framework/meta/TrophyRoad.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "framework/persistence/Persistence.h"

#include <algorithm>
#include <cmath>

namespace Tamblo
{

// The event is left out of the list on purpose of the copy's contract: it starts with no
// listeners.
TrophyRoad::TrophyRoad(const TrophyRoad& InOther)
    : CurrentLevel(InOther.CurrentLevel), CurrentProgress(InOther.CurrentProgress),
      UnclaimedReward(InOther.UnclaimedReward), MyConfig(InOther.MyConfig)
{
}

void TrophyRoad::Describe(Engine::Fields<TrophyRoad>& InFields)
{
    InFields.Add("CurrentLevel", &TrophyRoad::CurrentLevel)
        .Add("CurrentProgress", &TrophyRoad::CurrentProgress)
        .Add("UnclaimedReward", &TrophyRoad::UnclaimedReward);
}

void TrophyRoad::Init(std::shared_ptr<const TrophyRoadConfig> InConfig)
{
    MyConfig = std::move(InConfig);
    OnProgressChange();
}

int TrophyRoad::UpdateProgress(int InDeltaItem)
{
    // The sum stops at the limits of int, so a huge step cannot wrap to a negative progress.
    CurrentProgress.y = Engine::SaturatingAdd(CurrentProgress.y, InDeltaItem);
    return OnProgressChange();
}

int TrophyRoad::SetProgress(int InNewProgress)
{
    // A value below the next level's bound, even a lower one than before, leaves level and bounds
    // alone and is only saved.
    CurrentProgress.y = InNewProgress;
    return OnProgressChange();
}

int TrophyRoad::OnProgressChange()
{
    int Gained = 0;
    // Only progress that reaches the upper bound needs the curve to be solved.
    if (MyConfig && CurrentProgress.y >= CurrentProgress.z)
    {
        // If level L begins at L squared, a road at level 0 with progress 10 has the root 3.16, so
        // it gains 3 levels, queues rewards 1, 2 and 3, and gets the bounds 9 and 16.
        const float Root = MyConfig->Requirements.GetPositiveRootFor(static_cast<float>(CurrentProgress.y));
        // Without a finite root Gained stays 0, as flooring such a value to an int would give no
        // meaningful level.
        if (std::isfinite(Root))
            Gained = Engine::FloorToInt(Root) - CurrentLevel;
        // The loop needs the old CurrentLevel, so the level is raised only after it. It starts one
        // above, so a level already held is not queued again.
        for (int Level = CurrentLevel + 1; Level <= CurrentLevel + Gained; ++Level)
            AddRewardIndex(Level);
        CurrentLevel += Gained;
        const glm::ivec2 Bounds = MyConfig->GetLevelBounds(CurrentLevel);
        CurrentProgress.x = Bounds.x;
        CurrentProgress.z = Bounds.y;
        // Raised after level and bounds are updated, so listeners that read the road see the new
        // state, but before the save.
        EventOnTrophyRoadLevel.Raise(CurrentLevel, Gained);
    }
    Save();
    return Gained;
}

void TrophyRoad::AddRewardIndex(int InLevel)
{
    if (!UnclaimedReward)
        UnclaimedReward.emplace();
    std::vector<int>& Waiting = *UnclaimedReward;
    if (std::find(Waiting.begin(), Waiting.end(), InLevel) != Waiting.end())
        return;
    Waiting.push_back(InLevel);
    std::sort(Waiting.begin(), Waiting.end());
}

std::vector<Item> TrophyRoad::GetUnclaimedRewards() const
{
    std::vector<Item> Rewards;
    if (!UnclaimedReward)
        return Rewards;
    for (int Level : *UnclaimedReward)
    {
        const Item* Reward = GetRewardItem(Level);
        // The empty item keeps this list aligned with UnclaimedReward: the entry at position i
        // belongs to the level at position i.
        Rewards.push_back(Reward ? *Reward : Item());
    }
    return Rewards;
}

const Item* TrophyRoad::GetRewardItem(int InLevelIndex) const
{
    return MyConfig ? MyConfig->GetRewardForLevel(InLevelIndex) : nullptr;
}

bool TrophyRoad::ClaimReward(int InLevelIndex, std::optional<Item>& OutReward)
{
    OutReward.reset();
    if (!UnclaimedReward)
        return false;
    auto It = std::find(UnclaimedReward->begin(), UnclaimedReward->end(), InLevelIndex);
    if (It == UnclaimedReward->end())
        return false;
    UnclaimedReward->erase(It);
    const Item* Reward = GetRewardItem(InLevelIndex);
    if (!Reward)
        return false;
    // Copied out, so the caller's reward does not depend on the configuration's lifetime.
    OutReward = *Reward;
    Save();
    return true;
}

void TrophyRoad::Save() const
{
    if (MyConfig)
        Persistence::SaveEncrypted(MyConfig->SaveKey, *this);
}

bool TrophyRoadStatics::IsValid(const TrophyRoad* InRoad)
{
    return InRoad && InRoad->CurrentLevel >= 0 && InRoad->CurrentProgress.x >= 0 && InRoad->CurrentProgress.z >= 0;
}

std::optional<TrophyRoad> TrophyRoadStatics::Load(std::shared_ptr<const TrophyRoadConfig> InMyConfig)
{
    if (!InMyConfig)
    {
        Engine::Log::Error("Something went wrong!");
        return std::nullopt;
    }
    std::optional<TrophyRoad> Stored =
        Persistence::GetEncrypted<std::optional<TrophyRoad>>(InMyConfig->SaveKey, std::nullopt);
    // A missing record and one with negative values are treated alike: both are replaced by a new
    // road.
    if (!Stored || !IsValid(&*Stored))
        return New(std::move(InMyConfig));
    Stored->MyConfig = std::move(InMyConfig);
    Stored->OnProgressChange();
    return Stored;
}

std::optional<TrophyRoad> TrophyRoadStatics::New(std::shared_ptr<const TrophyRoadConfig> InMyConfig)
{
    if (!InMyConfig)
    {
        Engine::Log::Error("Unable to init Trophy road! Please fix it!");
        return std::nullopt;
    }
    std::optional<TrophyRoad> Made(std::in_place);
    const glm::ivec2 Bounds = InMyConfig->GetLevelBounds(0);
    // The bounds are set by hand, because OnProgressChange refreshes them only once progress
    // reaches the upper one.
    Made->CurrentProgress = {Bounds.x, 0, Bounds.y};
    Made->UnclaimedReward.emplace();
    Made->MyConfig = std::move(InMyConfig);
    Made->OnProgressChange();
    return Made;
}

float TrophyRoadStatics::NormalizedProgress(const glm::ivec3& InData)
{
    if (InData.z == InData.x)
        return 0.0f;
    // Bounds 10 and 30 with progress 15 give 5 / 20 = 0.25; dividing as integers would give 0.
    return static_cast<float>(InData.y - InData.x) / static_cast<float>(InData.z - InData.x);
}

} // namespace Tamblo

// The optional form serves Load, which reads the record as an optional road.
template std::string Engine::ToJsonText(const Tamblo::TrophyRoad&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Tamblo::TrophyRoad&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, std::optional<Tamblo::TrophyRoad>&);
