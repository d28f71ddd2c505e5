/*
 * Lists the saved fields of a task and of the day's set for the JSON conversion, checks a task and
 * names its state for the log. The instantiations at the end let other code use the JSON functions
 * for a set through their declarations alone.
 */
#include "framework/meta/FTask.h"

#include "engine/core/JsonFields.h"

#include <array>

namespace Tamblo
{

void FTask::Describe(Engine::Fields<FTask>& InFields)
{
    InFields.Add("Index", &FTask::Index)
        .Add("UID", &FTask::UID)
        .Add("ImplUID", &FTask::ImplUID)
        .Add("State", &FTask::State)
        .Add("Difficulty", &FTask::Difficulty)
        .Add("Progress", &FTask::Progress)
        .Add("Reward", &FTask::Reward);
}

bool FTask::Valid() const
{
    return !UID.empty() && Progress.has_value();
}

std::string FTask::ToString() const
{
    return fmt::format("Task {} {} [{}]", Index, UID, StateName(State));
}

std::string_view FTask::StateName(EState InState)
{
    // Indexed by the enum's number, so the order here must follow EState.
    static constexpr std::array<std::string_view, 5> Names = {"DISABLED", "NEW", "IDLE", "COMPLETE", "REWARD_CLAIMED"};
    const auto Value = static_cast<std::size_t>(InState);
    // A number outside the enum can come from saved data; 7 gives UNKNOWN, and so does -1, which
    // the cast turns into a huge index.
    return Value < Names.size() ? Names[Value] : std::string_view("UNKNOWN");
}

void FUserTasks::Describe(Engine::Fields<FUserTasks>& InFields)
{
    // RewardRoad is left out, so it has to be attached again after reading.
    InFields.Add("Data", &FUserTasks::Data).Add("Created", &FUserTasks::Created);
}

} // namespace Tamblo

template std::string Engine::ToJsonText(const Tamblo::FUserTasks&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Tamblo::FUserTasks&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, std::optional<Tamblo::FUserTasks>&);
