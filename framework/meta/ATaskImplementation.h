#pragma once
// The tracker of one daily task. A game derives one per kind of task: it subscribes to the game events it
// counts in ToggleSubscrptionToEvents and reports them through UpdateProgress. The tracker changes the very
// task record that the task master saves, and raises EventOnTaskProgressChange after each counted change.
// A task becomes COMPLETE once its progress reaches the requirement; trackers keep counting after that, and
// count nothing once the reward is claimed. TaskImplementationFactory makes the trackers; the base makes none.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/meta/FTask.h"

#include <memory>

namespace Tamblo
{
class ATaskMaster;

class ATaskImplementation
{
public:
    using OnTaskProgressChange = Engine::Event<const FTask&>;

    OnTaskProgressChange EventOnTaskProgressChange;
    std::shared_ptr<FTask> CurrentTaskState;
    Engine::Ref<ATaskMaster> MyMaster;

    explicit ATaskImplementation(std::shared_ptr<FTask> InTask) : CurrentTaskState(std::move(InTask)) {}
    virtual ~ATaskImplementation() = default;
    ATaskImplementation(const ATaskImplementation&) = delete;
    ATaskImplementation& operator=(const ATaskImplementation&) = delete;

    virtual void BeginPlay(ATaskMaster& InMaster);
    virtual void EndPlay();
    /// Counts InDelta for a task that is NEW, IDLE or COMPLETE.
    virtual void UpdateProgress(int InDelta);
    virtual void ToggleSubscrptionToEvents(bool /*bInSubscribe*/) {}

    /// Adds InDelta to the progress, a negative one with the error "Negative progress? Is it right?", and
    /// completes the task once the requirement is reached.
    void IdleStateProgress(int InDelta);
};

class TaskImplementationFactory
{
public:
    virtual ~TaskImplementationFactory() = default;
    /// The tracker of InInitialState, or none.
    virtual std::unique_ptr<ATaskImplementation> GetImplementation(const std::shared_ptr<FTask>& /*InInitialState*/)
    {
        return nullptr;
    }
};

} // namespace Tamblo
