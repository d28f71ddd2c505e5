#pragma once
// Tasks: C++20 coroutines that run at once up to their first wait, then resume in the frame's task phase.
// - A task that is a member function of a component belongs to that component and never resumes once it is
//   destroyed. Any other task belongs to whoever awaits it, or, when nobody does, to the world.
// - A Routine is a task that also ends when its component stops being active and enabled.
// - Awaiting a task resumes the awaiter when it finishes. Dropping an unfinished task lets it run on by itself.
// - A cancelled wait ends the whole chain of tasks that awaits it, unless the wait was asked to report the
//   cancellation (Wait.Reporting()), in which case it resumes and returns false.
// - Ending a chain destroys its frames: locals are destroyed, nothing after the wait runs.
// g++ 12 frees twice a capturing lambda or an aggregate temporary written inside a co_await expression:
// name it on the line before. It also keeps the awaiter of a co_await inside an if condition on the stack:
// await into a named value first.

#include "engine/async/Cancel.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine
{
class Scheduler;

namespace Detail
{
struct PromiseBase
{
    PromiseBase* Parent = nullptr;        // the task that awaits this one
    std::coroutine_handle<> Continuation; // its handle
    std::coroutine_handle<> Self;
    std::coroutine_handle<>* Holder = nullptr; // the handle inside the Task object that owns the frame
    Ref<Component> Owner;
    bool bOwned = false;
    bool bRoutine = false;
    std::uint32_t OwnerDisables = 0;
    bool bDetached = false;
    Scheduler* DetachedIn = nullptr;
    std::exception_ptr Failure;

    void TakeOwner(const Component& InOwner)
    {
        Owner = Ref<Component>(&InOwner);
        bOwned = true;
        OwnerDisables = InOwner.DisableCount();
    }
    /// False once the owner is gone, or, for a routine, once it stopped being active and enabled.
    bool OwnerHolds() const
    {
        if (!bOwned)
            return true;
        Component* C = Owner.Get();
        if (!C)
            return false;
        return !bRoutine || (C->IsActiveAndEnabled() && C->DisableCount() == OwnerDisables);
    }
    /// Every task of the chain from here to its root still holds.
    bool ChainHolds() const
    {
        for (const PromiseBase* P = this; P; P = P->Parent)
            if (!P->OwnerHolds())
                return false;
        return true;
    }

    void Detach();
    ~PromiseBase();
};

/// Ends the chain of tasks that InLeaf belongs to: the root's frame and, with it, every awaited frame below.
void EndChain(PromiseBase& InLeaf);
} // namespace Detail

template <class T, bool bRoutineKind>
class BasicTask;

namespace Detail
{
// Written without type traits: the first parameter of a lambda coroutine is its closure, still incomplete here.
template <class Self>
concept ComponentSelf = requires(Self& InSelf)
{
    static_cast<const Component&>(InSelf);
};

/// What every promise shares: the kind of task, and the owner taken from a member-function coroutine of a
/// component, whose promise receives the component first.
template <bool bRoutineKind>
struct OwnedPromise : PromiseBase
{
    OwnedPromise() { bRoutine = bRoutineKind; }
    template <class Self, class... A>
    requires ComponentSelf<Self>
    explicit OwnedPromise(Self& InSelf, A&...)
    {
        bRoutine = bRoutineKind;
        TakeOwner(InSelf);
    }
    template <class Self, class... A>
    requires(!ComponentSelf<Self>) explicit OwnedPromise(Self&, A&...) { bRoutine = bRoutineKind; }

    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept;
    void unhandled_exception() { Failure = std::current_exception(); }
};

template <class T, bool bRoutineKind>
struct Promise : OwnedPromise<bRoutineKind>
{
    using OwnedPromise<bRoutineKind>::OwnedPromise;

    std::optional<T> Value;

    BasicTask<T, bRoutineKind> get_return_object();
    template <class V>
    void return_value(V&& InValue)
    {
        Value.emplace(std::forward<V>(InValue));
    }
};

template <bool bRoutineKind>
struct Promise<void, bRoutineKind> : OwnedPromise<bRoutineKind>
{
    using OwnedPromise<bRoutineKind>::OwnedPromise;

    BasicTask<void, bRoutineKind> get_return_object();
    void return_void() {}
};

void ReportFailure(const std::exception_ptr& InFailure);

struct FinalAwaiter
{
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> InHandle) noexcept
    {
        PromiseBase& Me = InHandle.promise();
        if (Me.Continuation)
            return Me.Continuation;
        if (Me.bDetached)
        {
            if (Me.Failure)
                ReportFailure(Me.Failure);
            InHandle.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <bool B>
auto OwnedPromise<B>::final_suspend() noexcept
{
    return FinalAwaiter{};
}
} // namespace Detail

template <class T = void, bool bRoutineKind = false>
class [[nodiscard]] BasicTask
{
public:
    using promise_type = Detail::Promise<T, bRoutineKind>;

    BasicTask() = default;
    explicit BasicTask(std::coroutine_handle<promise_type> InHandle) : Handle(InHandle)
    {
        InHandle.promise().Self = InHandle;
        InHandle.promise().Holder = &Handle;
    }
    BasicTask(BasicTask&& InOther) noexcept : Handle(std::exchange(InOther.Handle, {}))
    {
        if (Handle)
            Typed().Holder = &Handle;
    }
    BasicTask& operator=(BasicTask&& InOther) noexcept
    {
        if (this != &InOther)
        {
            Release();
            Handle = std::exchange(InOther.Handle, {});
            if (Handle)
                Typed().Holder = &Handle;
        }
        return *this;
    }
    ~BasicTask() { Release(); }

    /// True once the task has run to its end; false while it waits and after it was ended early.
    bool IsDone() const { return Handle && Handle.done(); }
    /// True while the task still waits.
    bool IsRunning() const { return Handle && !Handle.done(); }

    bool await_ready() const noexcept { return !Handle || Handle.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> InAwaiter) noexcept
    {
        Typed().Continuation = InAwaiter;
        Typed().Parent = &InAwaiter.promise();
    }
    T await_resume()
    {
        if (!Handle)
        {
            if constexpr (!std::is_void_v<T>)
                return T{};
            else
                return;
        }
        if (Typed().Failure)
            std::rethrow_exception(Typed().Failure);
        if constexpr (!std::is_void_v<T>)
            return std::move(*Typed().Value);
    }

private:
    promise_type& Typed() const
    {
        return std::coroutine_handle<promise_type>::from_address(Handle.address()).promise();
    }

    void Release()
    {
        if (!Handle)
            return;
        std::coroutine_handle<> H = std::exchange(Handle, {});
        promise_type& P = std::coroutine_handle<promise_type>::from_address(H.address()).promise();
        P.Holder = nullptr;
        if (H.done() || P.Continuation)
            H.destroy(); // finished, or ended along with the task that awaited it
        else
            P.Detach(); // dropped while waiting: it runs on by itself
    }

    std::coroutine_handle<> Handle;
};

template <class T = void>
using Task = BasicTask<T, false>;
using Routine = BasicTask<void, true>;

namespace Detail
{
template <class T, bool B>
BasicTask<T, B> Promise<T, B>::get_return_object()
{
    return BasicTask<T, B>(std::coroutine_handle<Promise>::from_promise(*this));
}
template <bool B>
BasicTask<void, B> Promise<void, B>::get_return_object()
{
    return BasicTask<void, B>(std::coroutine_handle<Promise>::from_promise(*this));
}
} // namespace Detail

} // namespace Engine
