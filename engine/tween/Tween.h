#pragma once
// Tweens: a property of a target moves from where it stands to a value over a time, on an ease.
// The rules:
// - A tween belongs to its target entity and ends with it: once the target is destroyed the tween is killed
//   and writes nothing more. It runs whether the target is active or not.
// - A tween is killed, never completed, unless asked: Kill() ends it where it stands, calls nothing and ends
//   its awaiters as a cancellation; Kill(true) jumps to the end, calls OnComplete and wakes them.
// - Of two tweens on one property (target and key) the later made wins: when a tween starts, after its delay,
//   it kills the earlier ones on its property; one that starts while a later one runs is killed itself.
//   Killing a tween that belongs to a sequence kills the sequence.
// - A tween's clock starts when it is made: the frame that makes it moves it by nothing. It starts (OnStart,
//   then it reads its start value) when its delay is over, in the tween phase of the frame.
// - The default ease is out-quad (sequences: linear). Time is scaled game time unless Unscaled().
// - Slots are pooled in the world's Tweens runner; running tweens allocate nothing per frame.
// - A handle is an index and a serial into the runner; it is false once its tween has ended, and stays
//   false, also after its world. Calls on a false handle do nothing.
// - A sequence drives its members on one timeline; a member's own delay, loops and ease still shape it, but
//   its handle's kill, pause and completion act on the whole sequence. Members are added before it starts.
// Units: seconds, and degrees for rotations.

#include "engine/async/Scheduler.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPath.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>

namespace Engine
{
class Object;
class Tweens;

enum class ELoop
{
    /// Each loop starts again from the start value.
    Restart,
    /// Every other loop runs backwards.
    Yoyo
};

/// What makes a tween's property one property: two tweens with the same target and key fight over it.
/// The address of the field that a tween writes is the usual key; 0 means a tween that fights nobody.
using TweenKey = std::uintptr_t;

template <class T>
TweenKey KeyOf(const T& InProperty)
{
    return reinterpret_cast<TweenKey>(std::addressof(InProperty));
}

namespace Detail
{
template <class T>
struct Accessor
{
    std::function<T()> Get;
    std::function<void(T)> Set;
};
using ValueAccess = std::variant<std::monostate, Accessor<float>, Accessor<int>, Accessor<glm::vec2>,
                                 Accessor<glm::vec3>, Accessor<glm::vec4>>;

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

template <TweenValue T>
glm::vec4 ToVec4(const T& InValue)
{
    if constexpr (std::is_arithmetic_v<T>)
        return glm::vec4(static_cast<float>(InValue), 0.0f, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return glm::vec4(InValue, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return glm::vec4(InValue, 0.0f);
    else
        return InValue;
}

template <TweenValue T>
constexpr int DimensionOf()
{
    if constexpr (std::is_arithmetic_v<T>)
        return 1;
    else
        return T::length();
}

struct TweenSlot;

enum class ECallback
{
    Start,
    Update,
    Complete
};
} // namespace Detail

/// Awaits the end of a tween: returns when it completes; when it is killed, the wait ends the task like a
/// cancelled Engine::Wait, or, with Reporting(), returns false. A tween that has already ended returns at once.
class TweenWait
{
public:
    TweenWait(std::uint32_t InIndex, std::uint32_t InSerial);
    TweenWait(TweenWait&& InOther) noexcept;
    TweenWait(const TweenWait&) = delete;
    TweenWait& operator=(const TweenWait&) = delete;
    ~TweenWait();

    // New waits, not references, for the same reason as Engine::Wait's.
    TweenWait Reporting() &&;
    TweenWait WithToken(CancelToken InToken) &&;

    bool await_ready() const noexcept;
    template <class P>
    void await_suspend(std::coroutine_handle<P> InHandle)
    {
        Register();
        State.Suspend(InHandle, InHandle.promise());
    }
    /// True when the tween completed, false when it was killed (only reached with Reporting()).
    bool await_resume() const noexcept { return !State.bCancelled; }

private:
    friend class Tweens;

    void Register();

    Waiter State;
    CancelToken CallerToken;
    std::optional<CancelSource> Killed;
    std::uint32_t Index = 0;
    std::uint32_t Serial = 0;
    Tweens* Runner = nullptr; // set while the runner knows this wait
};

/// The controls that tweens and sequences share. Setters return a copy of the handle, for chaining.
template <class Self>
class BasicTweenHandle
{
public:
    BasicTweenHandle() = default;
    BasicTweenHandle(std::uint32_t InIndex, std::uint32_t InSerial) : Index(InIndex), Serial(InSerial) {}

    /// False once the tween has ended: completed, killed, or gone with its target or its world.
    explicit operator bool() const;

    /// Seconds to wait before starting; only before it has started.
    Self Delay(float InSeconds) const;
    Self Ease(EEase InEase) const;
    Self Ease(EaseFunction InCurve) const;
    /// InCount loops (1 plays once; -1 loops until killed).
    Self Loops(int InCount, ELoop InKind = ELoop::Restart) const;
    /// Runs on unscaled time, which goes on while the game's time is scaled or stopped.
    Self Unscaled(bool bInUnscaled = true) const;
    /// When its delay is over, before it reads its start value.
    Self OnStart(std::function<void()> InCall) const
    {
        return SetCallback(Detail::ECallback::Start, std::move(InCall));
    }
    /// After each frame's new value is written.
    Self OnUpdate(std::function<void()> InCall) const
    {
        return SetCallback(Detail::ECallback::Update, std::move(InCall));
    }
    Self OnComplete(std::function<void()> InCall) const
    {
        return SetCallback(Detail::ECallback::Complete, std::move(InCall));
    }

    /// Ends it now; with bComplete it first jumps to its end (an endless one to the end of its loop).
    void Kill(bool bComplete = false) const;
    void Pause() const;
    void Resume() const;
    bool IsPaused() const;

    /// co_await Handle.Completion(); see TweenWait.
    TweenWait Completion() const { return TweenWait(Index, Serial); }

    std::uint32_t RawIndex() const { return Index; }
    std::uint32_t RawSerial() const { return Serial; }

protected:
    Detail::TweenSlot* Slot() const;
    Self SetCallback(Detail::ECallback InWhen, std::function<void()> InCall) const;

    std::uint32_t Index = 0;
    std::uint32_t Serial = 0;
};

class TweenHandle : public BasicTweenHandle<TweenHandle>
{
public:
    using BasicTweenHandle::BasicTweenHandle;

    /// The end value is an offset from the start value, read when the tween starts.
    TweenHandle Relative(bool bInRelative = true) const;
    /// Starts from InValue (an offset from the current value when bInRelative) instead of the current value,
    /// and puts the property there at once. Its type must be the tween's.
    template <Detail::TweenValue T>
    TweenHandle From(const T& InValue, bool bInRelative = false) const
    {
        return FromValue(Detail::ToVec4(InValue), Detail::DimensionOf<T>(), bInRelative);
    }

private:
    TweenHandle FromValue(const glm::vec4& InValue, int InDimension, bool bInRelative) const;
};

class SequenceHandle : public BasicTweenHandle<SequenceHandle>
{
public:
    using BasicTweenHandle::BasicTweenHandle;

    /// At the end of the timeline so far.
    SequenceHandle Append(TweenHandle InTween) const;
    /// At the same time as the tween added last.
    SequenceHandle Join(TweenHandle InTween) const;
    /// At InSeconds from the timeline's start.
    SequenceHandle Insert(float InSeconds, TweenHandle InTween) const;
    SequenceHandle AppendInterval(float InSeconds) const;
    SequenceHandle AppendCallback(std::function<void()> InCall) const;
    SequenceHandle InsertCallback(float InSeconds, std::function<void()> InCall) const;
};

extern template class BasicTweenHandle<TweenHandle>;
extern template class BasicTweenHandle<SequenceHandle>;

namespace Detail
{
TweenHandle MakeValueTween(const Ref<Entity>& InTarget, TweenKey InKey, ValueAccess InAccess, const glm::vec4& InEnd,
                           float InDuration);
}

/// The tween library's entry points. Each returns an ended handle, doing nothing, when its target is missing.
namespace Tween
{
/// Any float, int, 2-, 3- or 4-vector, read and written through InGet and InSet. An int is written rounded.
template <Detail::TweenValue T>
TweenHandle To(const Ref<Entity>& InTarget, TweenKey InKey, std::type_identity_t<std::function<T()>> InGet,
               std::type_identity_t<std::function<void(T)>> InSet, const T& InEnd, float InDuration)
{
    return Detail::MakeValueTween(InTarget, InKey,
                                  Detail::ValueAccess(Detail::Accessor<T>{std::move(InGet), std::move(InSet)}),
                                  Detail::ToVec4(InEnd), InDuration);
}

TweenHandle Move(const Ref<Object>& InTarget, const glm::vec3& InEnd, float InDuration);
TweenHandle MoveLocal(const Ref<Object>& InTarget, const glm::vec3& InEnd, float InDuration);
TweenHandle Scale(const Ref<Object>& InTarget, const glm::vec3& InEnd, float InDuration);
TweenHandle Scale(const Ref<Object>& InTarget, float InEnd, float InDuration);
/// Turns the local rotation through Euler angles in degrees: (0, 0, 360) relative is a full turn about z.
TweenHandle Rotate(const Ref<Object>& InTarget, const glm::vec3& InEndDegrees, float InDuration);

/// Swings the property out by InPunch and back, InVibrato times, each swing smaller; InElasticity (0 to 1) is
/// how far a swing goes past the start on the way back. Ends exactly where it started.
TweenHandle PunchPosition(const Ref<Object>& InTarget, const glm::vec3& InPunch, float InDuration, int InVibrato = 10,
                          float InElasticity = 1.0f);
TweenHandle PunchScale(const Ref<Object>& InTarget, const glm::vec3& InPunch, float InDuration, int InVibrato = 10,
                       float InElasticity = 1.0f);
TweenHandle PunchRotation(const Ref<Object>& InTarget, const glm::vec3& InPunchDegrees, float InDuration,
                          int InVibrato = 10, float InElasticity = 1.0f);

/// Jolts the property InVibrato times to random offsets within InStrength per axis, then back to the start.
/// Each jolt heads back the way the last one came, turned by up to InRandomness degrees (0 to 180). The
/// jolts shrink towards the end when bInFadeOut. The offsets come from the effects generator.
TweenHandle ShakePosition(const Ref<Object>& InTarget, const glm::vec3& InStrength, float InDuration,
                          int InVibrato = 10, float InRandomness = 90.0f, bool bInFadeOut = true);
TweenHandle ShakeScale(const Ref<Object>& InTarget, const glm::vec3& InStrength, float InDuration, int InVibrato = 10,
                       float InRandomness = 90.0f, bool bInFadeOut = true);
TweenHandle ShakeRotation(const Ref<Object>& InTarget, const glm::vec3& InStrengthDegrees, float InDuration,
                          int InVibrato = 10, float InRandomness = 90.0f, bool bInFadeOut = true);

/// Moves the world position from where it stands through each of InPoints. See TweenPath.
TweenHandle Path(const Ref<Object>& InTarget, std::span<const glm::vec3> InPoints, float InDuration,
                 EPath InKind = EPath::CatmullRom, int InResolution = 10);

/// An empty timeline; it ends with InOwner, when one is given.
SequenceHandle Sequence(const Ref<Entity>& InOwner = {});

/// Every tween and sequence on InTarget, or owned by it.
void KillAll(const Ref<Entity>& InTarget, bool bComplete = false);
/// Those on one property of InTarget.
void KillProperty(const Ref<Entity>& InTarget, TweenKey InKey, bool bComplete = false);
void CompleteAll(const Ref<Entity>& InTarget);
} // namespace Tween

} // namespace Engine
