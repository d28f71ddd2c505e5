/*
 * Keeps the day's tasks, their trackers and the reward road in step. BeginPlay settles which set
 * is used, then builds the road, then starts the trackers, because the later steps work on
 * SaveData. Tasks are shared between the set and their trackers, so counted progress is in the set
 * without being copied back. Slots and trackers are both found by the task's Index, and whatever
 * removes a tracker first ends its subscriptions.
 */
#include "framework/meta/ATaskMaster.h"

#include "engine/core/Log.h"
#include "framework/meta/AssetRefJson.h"
#include "framework/meta/ProgressConfigSO.h"
#include "framework/persistence/Persistence.h"

#include <algorithm>

namespace Tamblo
{
namespace
{
FUserTasks NewSet(std::vector<std::shared_ptr<FTask>> InTasks)
{
    FUserTasks Made;
    Made.Data = std::move(InTasks);
    // IsValid later judges the age of the set by this stamp.
    Made.Created = Engine::DateTime::UtcNow();
    return Made;
}

/// Starts the road again from 0 once every level's reward is claimed; true when it did.
bool RestartWhenAllClaimed(AProgress& InRoad)
{
    // With 5 levels, indexed 0 to 4, the road restarts once ClaimedReward is 4.
    const int Levels = InRoad.Config ? static_cast<int>(InRoad.Config->Levels.size()) : 0;
    if (InRoad.ClaimedReward + 1 != Levels)
        return false;
    InRoad.Init(0);
    // Init leaves the claimed index alone, so it has to be cleared here for the new round.
    InRoad.ClaimedReward = -1;
    return true;
}
} // namespace

void ATaskMaster::Describe(Engine::Fields<ATaskMaster>& InFields)
{
    InFields.Add("AllTasks", &ATaskMaster::AllTasks);
}

std::optional<FUserTasks> ATaskMaster::Load(std::string_view InSaveKey)
{
    return Persistence::GetEncrypted<std::optional<FUserTasks>>(InSaveKey, std::nullopt);
}

bool ATaskMaster::IsValid(const FUserTasks& InTasks)
{
    if (InTasks.Data.empty() || InTasks.Created == Engine::DateTime())
        return false;
    // Whole UTC dates are compared, not elapsed hours: a set made at 23:50 is out of date ten
    // minutes later.
    if (InTasks.Created.ToUniversalTime().Date() < Engine::DateTime::UtcNow().Date())
        return false;
    return std::all_of(InTasks.Data.begin(), InTasks.Data.end(),
                       [](const std::shared_ptr<FTask>& InTask) { return InTask && InTask->Valid(); });
}

void ATaskMaster::BeginPlay(std::shared_ptr<TaskImplementationFactory> InFactoryToSet)
{
    Factory = std::move(InFactoryToSet);
    const TaskConfigSO* Config = AllTasks.Get();
    if (!Config)
    {
        Engine::Log::Error("Unable to start the tasks: there is no tasks config!", &Owner());
        return;
    }
    std::optional<FUserTasks> Stored = Load(SaveKey());
    // When the blueprint yields nothing, an empty set is stored. IsValid refuses an empty set, so
    // the next BeginPlay that loads it tries to generate again.
    if (!Stored)
        SaveData = NewSet(Config->GenerateForNewUser());
    else if (!IsValid(*Stored))
        SaveData = NewSet(Config->GenerateNewTasks().value_or(std::vector<std::shared_ptr<FTask>>()));
    else
        SaveData = std::move(Stored);
    StartRoad(*Config);

    // On a repeated BeginPlay the earlier trackers must drop their subscriptions before they are
    // destroyed.
    EndAll();
    ActiveTasks.clear();
    for (const std::shared_ptr<FTask>& Task : SaveData->Data)
        InitImplementation(Task);
}

void ATaskMaster::StartRoad(const TaskConfigSO& InConfig)
{
    auto Road = std::make_shared<AProgress>();
    Road->Config = InConfig.RewardRoadConfig.Shared();
    // Init has to run before Load, because it builds the keys that Load reads. The road has its
    // own records, so its progress carries over when the day's set is replaced.
    Road->Init(0);
    Road->Load();
    RestartWhenAllClaimed(*Road);
    SaveData->RewardRoad = std::move(Road);
}

void ATaskMaster::InitImplementation(const std::shared_ptr<FTask>& InTask)
{
    if (!InTask || !Factory)
        return;
    // A task loaded as COMPLETE gets no tracker, though one that completes while tracked keeps its
    // own.
    if (InTask->State != FTask::EState::NEW && InTask->State != FTask::EState::IDLE)
        return;
    std::unique_ptr<ATaskImplementation> Tracker = Factory->GetImplementation(InTask);
    if (!Tracker)
        return;
    ATaskImplementation& Started = *ActiveTasks.emplace_back(std::move(Tracker));
    Started.BeginPlay(*this);
    // Added after BeginPlay, so changes that the tracker raises while starting are not relayed.
    Started.EventOnTaskProgressChange.Add(this, &ATaskMaster::RelayProgress);
}

void ATaskMaster::RelayProgress(const FTask& InTask)
{
    EventTaskProgress.Raise(InTask);
}

void ATaskMaster::RemoveImplementation(const FTask& InTask)
{
    auto It = std::find_if(ActiveTasks.begin(), ActiveTasks.end(),
                           [&InTask](const std::unique_ptr<ATaskImplementation>& InTracker) {
                               return InTracker->CurrentTaskState && InTracker->CurrentTaskState->Index == InTask.Index;
                           });
    if (It == ActiveTasks.end())
    {
        Engine::Log::Error(fmt::format("Unable to remove task implementatino for: {}", InTask.ToString()), &Owner());
        return;
    }
    // Ownership is taken out of the list first, so the tracker outlives the erase and can still be
    // ended below.
    std::unique_ptr<ATaskImplementation> Tracker = std::move(*It);
    ActiveTasks.erase(It);
    Tracker->EndPlay();
    Tracker->EventOnTaskProgressChange.Remove(this, &ATaskMaster::RelayProgress);
}

void ATaskMaster::EndAll()
{
    for (const std::unique_ptr<ATaskImplementation>& Tracker : ActiveTasks)
    {
        Tracker->EndPlay();
        Tracker->EventOnTaskProgressChange.Remove(this, &ATaskMaster::RelayProgress);
    }
}

void ATaskMaster::OnDestroy()
{
    EndAll();
    ActiveTasks.clear();
}

ATaskMaster::~ATaskMaster()
{
    // A master that was never active gets no OnDestroy; its trackers must still let go of the game's events.
    EndAll();
}

// Returns the address of the slot itself, so that ReplaceTask can overwrite it. The pointer holds
// only while the task list is not resized. InIndex is matched against the task's Index, not its
// position.
std::shared_ptr<FTask>* ATaskMaster::FindTask(int InIndex)
{
    if (!SaveData)
        return nullptr;
    auto It =
        std::find_if(SaveData->Data.begin(), SaveData->Data.end(),
                     [InIndex](const std::shared_ptr<FTask>& InTask) { return InTask && InTask->Index == InIndex; });
    return It == SaveData->Data.end() ? nullptr : &*It;
}

std::shared_ptr<FTask> ATaskMaster::ReplaceTask(int InIndex)
{
    std::shared_ptr<FTask>* Place = FindTask(InIndex);
    const TaskConfigSO* Config = AllTasks.Get();
    if (!Place || !Config)
        return nullptr;
    // This copy keeps the old task alive after its slot is overwritten.
    const std::shared_ptr<FTask> Old = *Place;
    std::shared_ptr<FTask> Made = Config->GenerateByDifficulty(Old->Difficulty, InIndex);
    // Nothing to offer in its place: the slot keeps its task and its tracker rather than holding none.
    if (!Made)
        return nullptr;
    // The new task has the same Index, so the old tracker must go before the new one starts;
    // otherwise the search could not tell them apart.
    RemoveImplementation(*Old);
    *Place = Made;
    InitImplementation(Made);
    Save();
    return Made;
}

std::optional<Item> ATaskMaster::ClaimReward(int InTaskIndex)
{
    if (!SaveData)
        return std::nullopt;
    std::shared_ptr<FTask>* Place = FindTask(InTaskIndex);
    if (!Place)
    {
        Engine::Log::Error(fmt::format("Unable to claim reward on task Index: {}", InTaskIndex), &Owner());
        return std::nullopt;
    }
    FTask& Task = **Place;
    if (Task.State != FTask::EState::COMPLETE)
    {
        Engine::Log::Error(fmt::format("Unable to get reward! Wrong state: {}", FTask::StateName(Task.State)),
                           &Owner());
        return std::nullopt;
    }
    // Changed before anything is paid, so a second claim fails the state check above, and a
    // tracker still running stops counting.
    Task.State = FTask::EState::REWARD_CLAIMED;
    // A reward with an amount of 20 moves the road forward by 20, whatever the item is.
    if (SaveData->RewardRoad)
        SaveData->RewardRoad->ReportProgress(Task.Reward.Amount);
    Save();
    return Task.Reward;
}

bool ATaskMaster::ClaimRewardRoad(int InIndex)
{
    if (!SaveData || !SaveData->RewardRoad)
        return false;
    AProgress& Road = *SaveData->RewardRoad;
    Road.ClaimReward(InIndex);
    if (!RestartWhenAllClaimed(Road))
        return false;
    Engine::Log::Warning("Init new reward road!", &Owner());
    return true;
}

void ATaskMaster::Save() const
{
    if (!SaveData)
        return;
    Persistence::SaveEncrypted(SaveKey(), *SaveData);
    // The road writes its own records under the keys from its configuration, apart from the task
    // set.
    if (SaveData->RewardRoad)
        SaveData->RewardRoad->Save();
}

} // namespace Tamblo
