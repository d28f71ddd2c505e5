#pragma once
// The waits a task can make, and the scheduler that wakes them in the frame's task phase.
// A wait is woken only in the task phase, never inside the call that makes it.

#include "engine/async/Task.h"

#include <functional>
#include <unordered_set>
#include <vector>

namespace Engine
{
class World;

/// One suspended wait. It lives in the waiting coroutine's frame and leaves the scheduler when destroyed.
class Waiter
{
public:
    enum class EKind
    {
        ScaledTime,
        UnscaledTime,
        Frame,
        Condition,
        Signal
    };

    Waiter() = default;
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    ~Waiter();

    EKind Kind = EKind::Frame;
    double WakeAt = 0.0;
    std::uint64_t WakeFrame = 0;
    std::function<bool()> Condition;
    bool bSignalled = false;
    CancelToken Token;
    bool bReport = false;
    bool bCancelled = false;
    Detail::PromiseBase* Promise = nullptr;
    std::coroutine_handle<> Handle;
    Scheduler* QueuedIn = nullptr;

    /// Suspends InHandle on this wait.
    void Suspend(std::coroutine_handle<> InHandle, Detail::PromiseBase& InPromise);
    /// Marks a signal wait ready; it resumes in the current or next task phase.
    void Signal() { bSignalled = true; }
};

class Scheduler
{
public:
    explicit Scheduler(World& InWorld) : OwnerWorld(InWorld) {}
    ~Scheduler();

    /// Wakes what is due. Work added by pumps (loads) in this phase is woken in it too, up to their own limits.
    void Run();
    /// Called in every round of Run before waiters are checked; returns true if it made something ready.
    void AddPump(std::function<bool()> InPump) { Pumps.push_back(std::move(InPump)); }
    /// Work that can wait, such as rendering sounds before they are played: called once at the end of Run,
    /// only when no pump made anything ready in it, so that a frame that completes a load does no more.
    /// What it makes ready is woken in the next task phase.
    void AddIdlePump(std::function<void()> InPump) { IdlePumps.push_back(std::move(InPump)); }

    void Enqueue(Waiter& InWaiter);
    void Dequeue(Waiter& InWaiter);
    void AddDetached(Detail::PromiseBase& InPromise);
    void RemoveDetached(Detail::PromiseBase& InPromise);

    std::size_t WaitingCount() const { return Waiting.size(); }
    std::size_t DetachedCount() const { return Detached.size(); }

private:
    bool IsDue(const Waiter& InWaiter) const;

    World& OwnerWorld;
    std::vector<Waiter*> Waiting;
    std::unordered_set<Detail::PromiseBase*> Detached;
    std::vector<std::function<bool()>> Pumps;
    std::vector<std::function<void()>> IdlePumps;
};

/// The awaitable side of a wait: co_await it; with Reporting() it returns false when cancelled.
class Wait
{
public:
    explicit Wait(Waiter::EKind InKind) { State.Kind = InKind; }
    Wait(Wait&& InOther) noexcept;
    Wait(const Wait&) = delete;

    // These return a new wait, not a reference: g++ 12 keeps a co_await operand's inner temporaries on the
    // stack, so the awaited object must be the outermost one.
    Wait Reporting() &&
    {
        State.bReport = true;
        return std::move(*this);
    }
    Wait WithToken(CancelToken InToken) &&
    {
        State.Token = std::move(InToken);
        return std::move(*this);
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> InHandle)
    {
        State.Suspend(InHandle, InHandle.promise());
    }
    /// True when the wait ended normally, false when it was cancelled (only reached with Reporting()).
    bool await_resume() const noexcept { return !State.bCancelled; }

    Waiter State;
};

/// Waits InSeconds of game time.
Wait Delay(float InSeconds, CancelToken InToken = {});
/// Waits InSeconds of unscaled time.
Wait DelayUnscaled(float InSeconds, CancelToken InToken = {});
/// Waits until the task phase of the next frame.
Wait NextFrame(CancelToken InToken = {});
/// Checks InCondition in every task phase, starting with the next one, until it holds.
Wait WaitUntil(std::function<bool()> InCondition, CancelToken InToken = {});

} // namespace Engine
