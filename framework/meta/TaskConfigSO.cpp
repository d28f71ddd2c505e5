/*
 * Turns designer prototypes into concrete tasks with drawn numbers. Loading fills two views of the
 * prototypes: a table for lookup by id and a list for random picks, and the generators read only
 * these. Both set builders go through GenerateByDifficulty, which picks a prototype and hands it
 * to GenerateNewFromProto, where the copy gets its numbers. The prototypes themselves stay
 * unchanged, so they can be drawn from again.
 */
#include "framework/meta/TaskConfigSO.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/meta/AssetRefJson.h"

namespace Tamblo
{
namespace
{
/// A draw from InRange's Amount up to but excluding its MaxAmount, scaled and rounded, at least 1.
int ScaledDraw(const Item& InRange, float InMultiplier)
{
    // With Amount 10 and MaxAmount 21 the draw is 10 to 20; a draw of 15 times 1.5 is 22.5, which
    // rounds to 22.
    const int Drawn = Engine::Random::Game().Range(InRange.Amount, InRange.MaxAmount);
    const int Scaled = Engine::RoundToInt(InMultiplier * static_cast<float>(Drawn));
    return Scaled < 2 ? 1 : Scaled;
}
} // namespace

void TaskConfigSO::Describe(Engine::Fields<TaskConfigSO>& InFields)
{
    InFields.Add("AllTasks", &TaskConfigSO::AllTasks)
        .Add("RewardRoadConfig", &TaskConfigSO::RewardRoadConfig)
        .Add("DifficultyMultipliers", &TaskConfigSO::DifficultyMultipliers)
        .Add("TasksDifficultiesBlueprint", &TaskConfigSO::TasksDifficultiesBlueprint)
        .Add("FirstTasksPack", &TaskConfigSO::FirstTasksPack);
}

std::optional<TaskConfigSO> TaskConfigSO::Parse(std::string_view InText, const std::string& InAddress,
                                                std::vector<std::string>& OutErrors)
{
    return ReadDataAsset<TaskConfigSO>(InText, InAddress, OutErrors);
}

void TaskConfigSO::FillInDataTable()
{
    // An empty list returns before the clearing below, so a table filled earlier stays as it was.
    if (AllTasks.empty())
    {
        Engine::Log::Error("Tasks config is empty!");
        return;
    }
    DataTable.Clear();
    AvailableTasks.clear();
    for (const FTask& Prototype : AllTasks)
    {
        if (DataTable.Contains(Prototype.UID))
            Engine::Log::Error("Duplicated Tasks! " + Prototype.UID);
        else
            DataTable.Set(Prototype.UID, Prototype);
        // Only the random picks leave out DISABLED prototypes; Get still finds them by id, so
        // FirstTasksPack can name one.
        if (Prototype.State != FTask::EState::DISABLED)
            AvailableTasks.push_back(Prototype);
    }
}

const FTask* TaskConfigSO::Get(std::string_view InUID) const
{
    if (InUID.empty())
        return nullptr;
    // The pointer leads into DataTable and must not be kept across another FillInDataTable.
    return DataTable.Find(InUID);
}

std::shared_ptr<FTask> TaskConfigSO::GenerateByDifficulty(FTask::EDifficulty InDifficulty, int InIndex) const
{
    const FTask* Prototype = nullptr;
    // The upper end of the range is excluded, so the index stays inside the list. With nothing
    // offered, the null prototype is passed on and GenerateNewFromProto logs the error.
    if (!AvailableTasks.empty())
        Prototype = &AvailableTasks[static_cast<std::size_t>(
            Engine::Random::Game().Range(0, static_cast<int>(AvailableTasks.size())))];
    return GenerateNewFromProto(Prototype, InDifficulty, InIndex);
}

std::shared_ptr<FTask> TaskConfigSO::GenerateByDifficulty(std::string_view InUID, FTask::EDifficulty InDifficulty,
                                                          int InIndex) const
{
    if (const FTask* Prototype = Get(InUID))
        return GenerateNewFromProto(Prototype, InDifficulty, InIndex);
    return GenerateByDifficulty(InDifficulty, InIndex);
}

std::shared_ptr<FTask> TaskConfigSO::GenerateNewFromProto(const FTask* InPrototype, FTask::EDifficulty InDificulty,
                                                          int InIndex) const
{
    if (!InPrototype)
    {
        Engine::Log::Error("Unable to generate task!");
        return nullptr;
    }
    const glm::vec2 Multiplier = ExtensionMethods::GetSafe(DifficultyMultipliers, static_cast<int>(InDificulty));
    auto Made = std::make_shared<FTask>(*InPrototype);
    // A prototype without Progress gets a default Item here, so the lines below have a range to
    // draw from.
    Item& Progress = Made->Progress ? *Made->Progress : Made->Progress.emplace();
    // The draw must come before the two assignments: they reuse Amount and MaxAmount, which hold
    // the range until then, as the counter at 0 and its target.
    const int Requirement = ScaledDraw(Progress, Multiplier.x);
    Progress.Amount = 0;
    Progress.MaxAmount = Requirement;
    const int Reward = ScaledDraw(Made->Reward, Multiplier.y);
    // Amount and MaxAmount both take the drawn value, so the reward is a fixed quantity and no
    // longer a range.
    Made->Reward.Amount = Reward;
    Made->Reward.MaxAmount = Reward;
    Made->State = FTask::EState::NEW;
    Made->Difficulty = InDificulty;
    Made->Index = InIndex;
    return Made;
}

std::optional<std::vector<std::shared_ptr<FTask>>> TaskConfigSO::GenerateNewTasks() const
{
    if (TasksDifficultiesBlueprint.empty())
    {
        Engine::Log::Error("Unable to generate new tasks!");
        return std::nullopt;
    }
    std::vector<std::shared_ptr<FTask>> Tasks;
    // An entry that yields no task is skipped, but the others keep their own place as index. If
    // none yields a task, the result is an empty list, not nullopt.
    for (std::size_t Place = 0; Place < TasksDifficultiesBlueprint.size(); ++Place)
        if (std::shared_ptr<FTask> Made =
                GenerateByDifficulty(TasksDifficultiesBlueprint[Place], static_cast<int>(Place)))
            Tasks.push_back(std::move(Made));
    return Tasks;
}

std::vector<std::shared_ptr<FTask>> TaskConfigSO::GenerateForNewUser() const
{
    std::vector<std::shared_ptr<FTask>> Tasks;
    for (std::size_t Place = 0; Place < FirstTasksPack.size(); ++Place)
        if (std::shared_ptr<FTask> Made =
                GenerateByDifficulty(FirstTasksPack[Place], FTask::EDifficulty::EASY, static_cast<int>(Place)))
            Tasks.push_back(std::move(Made));
    return Tasks;
}

} // namespace Tamblo
