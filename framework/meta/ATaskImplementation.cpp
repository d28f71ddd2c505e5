/*
 * Passes counted changes into the shared task record, completes the task when its requirement is
 * met, and tells the listeners.
 */
#include "framework/meta/ATaskImplementation.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "framework/meta/ATaskMaster.h"

namespace Tamblo
{

void ATaskImplementation::BeginPlay(ATaskMaster& InMaster)
{
    // Set before subscribing, so that an event handler can already reach the master.
    MyMaster = Engine::Ref<ATaskMaster>(&InMaster);
    ToggleSubscrptionToEvents(true);
}

void ATaskImplementation::EndPlay()
{
    ToggleSubscrptionToEvents(false);
}

void ATaskImplementation::UpdateProgress(int InDelta)
{
    if (!CurrentTaskState)
        return;
    switch (CurrentTaskState->State)
    {
    case FTask::EState::NEW:
    case FTask::EState::IDLE:
    case FTask::EState::COMPLETE:
        IdleStateProgress(InDelta);
        break;
    case FTask::EState::DISABLED:
    case FTask::EState::REWARD_CLAIMED:
        break;
    }
}

void ATaskImplementation::IdleStateProgress(int InDelta)
{
    if (!CurrentTaskState || !CurrentTaskState->Progress)
        return;
    if (InDelta < 0)
        Engine::Log::Error("Negative progress? Is it right?");
    Item& Progress = *CurrentTaskState->Progress;
    Progress.Amount = Engine::SaturatingAdd(Progress.Amount, InDelta);
    // The amount is not clamped: 8 plus 5 against a maximum of 10 stays 13. Falling below the
    // maximum later does not undo COMPLETE.
    if (Progress.Amount >= Progress.MaxAmount)
        CurrentTaskState->State = FTask::EState::COMPLETE;
    EventOnTaskProgressChange.Raise(*CurrentTaskState);
}

} // namespace Tamblo
