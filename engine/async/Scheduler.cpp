/*
 * Parks suspended coroutines and wakes them in the world's task phase. A co_await on a Wait
 * reaches Waiter::Suspend, which fixes the wake time and queues the waiter's address; Run then
 * resumes the waiters that are due and ends chains that were cancelled or lost their owner. The
 * queue holds plain pointers into coroutine frames, so a destroyed waiter takes itself out, and a
 * scheduler that goes first cuts the link back.
 */
#include "engine/async/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine
{

namespace Detail
{
void PromiseBase::Detach()
{
    bDetached = true;
    if (World* W = World::Current())
        W->Tasks().AddDetached(*this);
}

PromiseBase::~PromiseBase()
{
    if (DetachedIn)
        DetachedIn->RemoveDetached(*this);
}

void EndChain(PromiseBase& InLeaf)
{
    PromiseBase* Root = &InLeaf;
    while (Root->Parent)
        Root = Root->Parent;
    // The holder's handle is cleared before the destroy, so that the Task object that owned the
    // root does not release a frame that is already gone.
    std::coroutine_handle<> Frame = Root->Self;
    if (Root->Holder)
        *Root->Holder = {};
    // Destroying the root destroys the awaited tasks held in its frame, down to the leaf.
    Frame.destroy();
}

void ReportFailure(const std::exception_ptr& InFailure)
{
    try
    {
        std::rethrow_exception(InFailure);
    }
    catch (const std::exception& E)
    {
        Log::Error(fmt::format("A task failed: {}", E.what()));
    }
    catch (...)
    {
        Log::Error("A task failed.");
    }
}
} // namespace Detail

Waiter::~Waiter()
{
    if (QueuedIn)
        QueuedIn->Dequeue(*this);
}

void Waiter::Suspend(std::coroutine_handle<> InHandle, Detail::PromiseBase& InPromise)
{
    Handle = InHandle;
    Promise = &InPromise;
    World* W = World::Current();
    if (!W)
        return; // nothing will ever wake it; the frame goes with its owner
    const FrameTime& T = W->Time();
    // Delay(2) made at Now 10 in frame 7 gets WakeAt 12 and WakeFrame 8, so even Delay(0) sleeps
    // until frame 8.
    if (Kind == EKind::ScaledTime)
        WakeAt += T.Now;
    else if (Kind == EKind::UnscaledTime)
        WakeAt += T.UnscaledNow;
    WakeFrame = T.Frame + 1;
    W->Tasks().Enqueue(*this);
}

// Only a wait that is not yet suspended may be moved: the handle, promise and queue link stay
// behind, because the scheduler queues a waiter by its address.
Wait::Wait(Wait&& InOther) noexcept
{
    State.Kind = InOther.State.Kind;
    State.WakeAt = InOther.State.WakeAt;
    State.Condition = std::move(InOther.State.Condition);
    State.Token = std::move(InOther.State.Token);
    State.bReport = InOther.State.bReport;
}

Scheduler::~Scheduler()
{
    // The world is ending: every task still waiting goes with it.
    while (!Detached.empty())
    {
        // Unlinked before the destroy, so that ~PromiseBase does not call back into the set. The
        // first entry is taken afresh each turn, since a dying frame can drop tasks of its own and
        // change the set.
        Detail::PromiseBase* Root = *Detached.begin();
        Detached.erase(Detached.begin());
        Root->DetachedIn = nullptr;
        Root->Self.destroy();
    }
    // Waits of tasks held elsewhere can outlive the scheduler; with the link cut, their destructor
    // does not reach for it.
    for (Waiter* W : Waiting)
        if (W)
            W->QueuedIn = nullptr;
    Waiting.clear();
}

void Scheduler::AddDetached(Detail::PromiseBase& InPromise)
{
    InPromise.DetachedIn = this;
    Detached.insert(&InPromise);
}

void Scheduler::RemoveDetached(Detail::PromiseBase& InPromise)
{
    InPromise.DetachedIn = nullptr;
    Detached.erase(&InPromise);
}

void Scheduler::Enqueue(Waiter& InWaiter)
{
    InWaiter.QueuedIn = this;
    Waiting.push_back(&InWaiter);
}

// The slot is nulled, not erased, so that the indices Run walks stay valid while tasks resume; Run
// erases the nulls after each round.
void Scheduler::Dequeue(Waiter& InWaiter)
{
    InWaiter.QueuedIn = nullptr;
    auto It = std::find(Waiting.begin(), Waiting.end(), &InWaiter);
    if (It != Waiting.end())
        *It = nullptr;
}

// Only a signal can wake a wait in the phase that made it: every other wait lasts at least until the next frame.
bool Scheduler::IsDue(const Waiter& InWaiter) const
{
    const FrameTime& T = OwnerWorld.Time();
    switch (InWaiter.Kind)
    {
    case Waiter::EKind::ScaledTime:
        return T.Frame >= InWaiter.WakeFrame && T.Now >= InWaiter.WakeAt;
    case Waiter::EKind::UnscaledTime:
        return T.Frame >= InWaiter.WakeFrame && T.UnscaledNow >= InWaiter.WakeAt;
    case Waiter::EKind::Frame:
        return T.Frame >= InWaiter.WakeFrame;
    case Waiter::EKind::Condition:
        return T.Frame >= InWaiter.WakeFrame && (!InWaiter.Condition || InWaiter.Condition());
    case Waiter::EKind::Signal:
        return InWaiter.bSignalled;
    }
    return false;
}

void Scheduler::Run()
{
    // Rounds: a woken task may ask for work that completes in this phase (a load); keep going while
    // something became ready. Each round looks only at the waits that existed when it began.
    bool bPumped = false;
    // At most 64 rounds, so that tasks which keep making work ready cannot hold the frame forever;
    // what is left waits for the next Run.
    for (int Round = 0; Round < 64; ++Round)
    {
        bool bMadeReady = false;
        for (auto& Pump : Pumps)
            bMadeReady |= Pump();
        bPumped |= bMadeReady;

        bool bResumed = false;
        const std::size_t Count = Waiting.size();
        for (std::size_t I = 0; I < Count; ++I)
        {
            Waiter* W = Waiting[I];
            if (!W)
                continue;
            // Checked even for a wait that is not due, so the tasks of a destroyed component are
            // freed in the next task phase and not when their delay runs out.
            if (!W->Promise->ChainHolds())
            {
                Dequeue(*W);
                Detail::EndChain(*W->Promise);
                continue;
            }
            const bool bCancelled = W->Token.IsCancelled();
            if (!bCancelled && !IsDue(*W))
                continue;
            // Taken out before resuming: the task may run to its end and destroy W with its frame,
            // so W is not touched after resume().
            Dequeue(*W);
            if (bCancelled && !W->bReport)
            {
                Detail::EndChain(*W->Promise);
                continue;
            }
            W->bCancelled = bCancelled;
            bResumed = true;
            W->Handle.resume();
        }
        std::erase(Waiting, nullptr);
        if (!bMadeReady && !bResumed)
            break;
    }
    if (!bPumped)
        for (auto& Idle : IdlePumps)
            Idle();
}

Wait Delay(float InSeconds, CancelToken InToken)
{
    Wait W(Waiter::EKind::ScaledTime);
    W.State.WakeAt = InSeconds;
    W.State.Token = std::move(InToken);
    return W;
}

Wait DelayUnscaled(float InSeconds, CancelToken InToken)
{
    Wait W(Waiter::EKind::UnscaledTime);
    W.State.WakeAt = InSeconds;
    W.State.Token = std::move(InToken);
    return W;
}

Wait NextFrame(CancelToken InToken)
{
    Wait W(Waiter::EKind::Frame);
    W.State.Token = std::move(InToken);
    return W;
}

Wait WaitUntil(std::function<bool()> InCondition, CancelToken InToken)
{
    Wait W(Waiter::EKind::Condition);
    W.State.Condition = std::move(InCondition);
    W.State.Token = std::move(InToken);
    return W;
}

} // namespace Engine
