#pragma once
// The designer's daily tasks: the prototypes, the task road's levels, and the rules of generation. A daily set
// has one task per entry of the difficulty blueprint, each from a random offered prototype; a new player's
// first set is the listed pack, all EASY.
// A generated task's requirement and reward are drawn from the prototype's ranges (upper ends excluded), scaled
// by the difficulty's multipliers (x the requirement, y the reward) in single precision, rounded half to even,
// and never below 1; a missing multiplier counts as 0, so both become 1.
// When the asset is read, DataTable maps each id to its first prototype ("Duplicated Tasks! " and the id for
// later ones) and AvailableTasks lists every prototype that is not DISABLED, duplicates included.

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/meta/AssetRef.h"
#include "framework/meta/FTask.h"
#include "framework/meta/ProgressConfigSO.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

class TaskConfigSO
{
public:
    std::vector<FTask> AllTasks;
    AssetRef<ProgressConfigSO> RewardRoadConfig;
    /// By difficulty value: x multiplies the requirement, y the reward.
    std::vector<glm::vec2> DifficultyMultipliers;
    /// One entry per task of a daily set, in order.
    std::vector<FTask::EDifficulty> TasksDifficultiesBlueprint;
    /// The prototype ids of a new player's first set.
    std::vector<std::string> FirstTasksPack;

    Engine::OrderedMap<std::string, FTask> DataTable;
    std::vector<FTask> AvailableTasks;

    static void Describe(Engine::Fields<TaskConfigSO>& InFields);
    static std::optional<TaskConfigSO> Parse(std::string_view InText, const std::string& InAddress,
                                             std::vector<std::string>& OutErrors);
    void OnLoaded() { FillInDataTable(); }
    /// Logs "Tasks config is empty!" without prototypes.
    void FillInDataTable();

    const FTask* Get(std::string_view InUID) const;
    /// A task from a random offered prototype; none when none is offered.
    std::shared_ptr<FTask> GenerateByDifficulty(FTask::EDifficulty InDifficulty, int InIndex) const;
    /// A task from the prototype of that id, or from a random offered one when the id is empty or unknown.
    std::shared_ptr<FTask> GenerateByDifficulty(std::string_view InUID, FTask::EDifficulty InDifficulty,
                                                int InIndex) const;
    /// A new task in state NEW; none, with "Unable to generate task!", without a prototype.
    std::shared_ptr<FTask> GenerateNewFromProto(const FTask* InPrototype, FTask::EDifficulty InDificulty,
                                                int InIndex) const;
    /// A set by the blueprint, the index of each task its place in the blueprint; none, with "Unable to
    /// generate new tasks!", without a blueprint.
    std::optional<std::vector<std::shared_ptr<FTask>>> GenerateNewTasks() const;
    std::vector<std::shared_ptr<FTask>> GenerateForNewUser() const;
};

} // namespace Tamblo
