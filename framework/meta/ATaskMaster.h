#pragma once
// Daily tasks. Every UTC day the player gets a fresh set of tasks, each with a requirement and a reward;
// claiming a task's reward reports its amount to the task road, a level progress whose levels have rewards of
// their own, which starts again from 0 once every level's reward is claimed.
// - BeginPlay, called by the game with its tracker factory, loads the day's set, or makes the first pack for a
//   new player and a set by the blueprint on a new UTC day, or when the saved set is broken; a new set is
//   written at the next Save. Then it starts a tracker for every NEW or IDLE task and relays their progress
//   as EventTaskProgress.
// - The set and the road are saved by ReplaceTask, ClaimReward and Save; counted progress waits for those.
// - When no replacement can be generated, ReplaceTask keeps the old task and its tracker.
// - Failures log their error and answer none or false.

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "framework/core/AManager.h"
#include "framework/economy/Item.h"
#include "framework/meta/AProgress.h"
#include "framework/meta/ATaskImplementation.h"
#include "framework/meta/AssetRef.h"
#include "framework/meta/FTask.h"
#include "framework/meta/TaskConfigSO.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

class ATaskMaster : public AManager<ATaskMaster>
{
public:
    using OnTaskProgressChange = Engine::Event<const FTask&>;

    OnTaskProgressChange EventTaskProgress;
    AssetRef<TaskConfigSO> AllTasks;
    std::vector<std::unique_ptr<ATaskImplementation>> ActiveTasks;
    std::optional<FUserTasks> SaveData;
    std::shared_ptr<TaskImplementationFactory> Factory;

    ATaskMaster() = default;
    ~ATaskMaster() override;

    static void Describe(Engine::Fields<ATaskMaster>& InFields);

    /// "TaskMasterSaveKey".
    virtual std::string SaveKey() const { return "TaskMasterSaveKey"; }
    virtual void BeginPlay(std::shared_ptr<TaskImplementationFactory> InFactoryToSet);
    /// Puts a new task of the same difficulty in that slot; the new task, or none.
    virtual std::shared_ptr<FTask> ReplaceTask(int InIndex);
    /// The reward of a COMPLETE task, which becomes REWARD_CLAIMED; the caller pays it out.
    virtual std::optional<Item> ClaimReward(int InTaskIndex);
    virtual void Save() const;

    static std::optional<FUserTasks> Load(std::string_view InSaveKey);
    /// Marks the road's rewards up to InIndex as claimed; true when that starts a new road. Saves nothing.
    bool ClaimRewardRoad(int InIndex);

protected:
    void OnDestroy() override;

private:
    static bool IsValid(const FUserTasks& InTasks);
    void StartRoad(const TaskConfigSO& InConfig);
    void InitImplementation(const std::shared_ptr<FTask>& InTask);
    void RemoveImplementation(const FTask& InTask);
    void EndAll();
    void RelayProgress(const FTask& InTask);
    std::shared_ptr<FTask>* FindTask(int InIndex);
};

} // namespace Tamblo
