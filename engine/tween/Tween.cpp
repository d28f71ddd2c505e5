/*
 * The calling side of the tween runner: it creates tweens and sequences, adjusts them through
 * handles and lets coroutines wait for them. A handle is an index and a serial, looked up anew in
 * the current runner at each call, so a control on a tween that is gone does nothing. The creating
 * functions ask the runner for a slot, fill in its fields and return a handle; they return an
 * empty one when there is no runner or the target is missing. Advancing tweens and laying out
 * sequences is left to the runner.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Null without a runner, or when the runner finds nothing under this index and serial. A non-null
// result therefore also proves that Tweens::Current() is not null, which later methods rely on.
Detail::TweenSlot* FindSlot(std::uint32_t InIndex, std::uint32_t InSerial)
{
    Tweens* R = Tweens::Current();
    return R ? R->Find(InIndex, InSerial) : nullptr;
}

/// The slot whose clock and state the handle's controls act on: a member's sequence, or the tween itself.
Detail::TweenSlot* FindRoot(std::uint32_t InIndex, std::uint32_t InSerial)
{
    Tweens* R = Tweens::Current();
    if (!R || !R->Find(InIndex, InSerial))
        return nullptr;
    // RootOf and At take a bare index, so the serial has to be checked before this line.
    return &R->At(R->RootOf(InIndex));
}

/// Timing is fixed once a tween has joined a sequence, which has laid out its timeline by it.
bool CanRetime(const Detail::TweenSlot& InSlot)
{
    // A ParentSerial of 0 marks a tween that is in no sequence. A refusal is logged, so callers
    // test this last, once nothing else rules the change out.
    if (InSlot.ParentSerial == 0)
        return true;
    Log::Error("A tween's delay and loops are fixed once it is in a sequence.");
    return false;
}

// The key names the property a tween drives, which lets KillProperty pick it out. World moves,
// local moves, paths, and position punches and shakes on one object share one key.
TweenKey KeyFor(const Object& InObject, Detail::EChannel InChannel)
{
    switch (InChannel)
    {
    case Detail::EChannel::LocalScale:
        return KeyOf(InObject.LocalScale);
    case Detail::EChannel::LocalRotation:
        return KeyOf(InObject.LocalRotation);
    default:
        return KeyOf(InObject.LocalPosition); // the world position is the local one seen from the world
    }
}

/// A tween on one of an object's transform properties; null when there is no runner or no object.
std::pair<TweenHandle, Detail::TweenSlot*> MakeObjectTween(const Ref<Object>& InTarget, Detail::EChannel InChannel,
                                                           Detail::EMotion InMotion, const glm::vec3& InGiven,
                                                           float InDuration)
{
    Tweens* R = Tweens::Current();
    const Object* O = InTarget.Get();
    if (!R || !O)
        return {TweenHandle(), nullptr};
    // The slot exists only after Make, so the fields are filled in through At afterwards.
    const std::uint32_t Index = R->Make(false, Ref<Entity>(InTarget), KeyFor(*O, InChannel));
    Detail::TweenSlot& S = R->At(Index);
    S.Channel = InChannel;
    S.Motion = InMotion;
    S.Dimension = 3;
    // The meaning of Given depends on the motion: the end value for Ease, the punch for Punch and
    // the strength for Shake. The fourth component is padding, as Dimension is 3.
    S.Given = glm::vec4(InGiven, 0.0f);
    // A negative duration is stored as 0.
    S.Duration = std::max(InDuration, 0.0f);
    return {TweenHandle(Index, S.Serial), &S};
}

TweenHandle MakePunch(const Ref<Object>& InTarget, Detail::EChannel InChannel, const glm::vec3& InPunch,
                      float InDuration, int InVibrato, float InElasticity)
{
    auto [Handle, S] = MakeObjectTween(InTarget, InChannel, Detail::EMotion::Punch, InPunch, InDuration);
    // S is null exactly when the handle is empty, so the empty handle is passed on without
    // touching a slot.
    if (S)
    {
        S->Vibrato = InVibrato;
        S->Elasticity = InElasticity;
    }
    return Handle;
}

TweenHandle MakeShake(const Ref<Object>& InTarget, Detail::EChannel InChannel, const glm::vec3& InStrength,
                      float InDuration, int InVibrato, float InRandomness, bool bInFadeOut)
{
    auto [Handle, S] = MakeObjectTween(InTarget, InChannel, Detail::EMotion::Shake, InStrength, InDuration);
    if (S)
    {
        S->Vibrato = InVibrato;
        S->Randomness = InRandomness;
        S->bFadeOut = bInFadeOut;
    }
    return Handle;
}
} // namespace

// The handles' shared controls.

template <class Self>
BasicTweenHandle<Self>::operator bool() const
{
    // Asked of the runner at each test, so the same handle can be true now and false later.
    return FindSlot(Index, Serial) != nullptr;
}

template <class Self>
Detail::TweenSlot* BasicTweenHandle<Self>::Slot() const
{
    return FindSlot(Index, Serial);
}

template <class Self>
Self BasicTweenHandle<Self>::Delay(float InSeconds) const
{
    // A tween that has started ignores the call silently, while one waiting in a sequence logs an
    // error through CanRetime. Negative delays become 0.
    if (Detail::TweenSlot* S = Slot(); S && !S->bStarted && CanRetime(*S))
        S->Delay = std::max(InSeconds, 0.0f);
    return static_cast<const Self&>(*this);
}

template <class Self>
Self BasicTweenHandle<Self>::Ease(EEase InEase) const
{
    if (Detail::TweenSlot* S = Slot())
    {
        S->EaseKind = InEase;
        // Drops a custom curve set by an earlier call, so that InEase is what remains in the slot.
        S->Curve = nullptr;
    }
    return static_cast<const Self&>(*this);
}

template <class Self>
Self BasicTweenHandle<Self>::Ease(EaseFunction InCurve) const
{
    // EaseKind keeps its old value beside the curve. Neither Ease overload checks whether the
    // tween has started.
    if (Detail::TweenSlot* S = Slot())
        S->Curve = std::move(InCurve);
    return static_cast<const Self&>(*this);
}

template <class Self>
Self BasicTweenHandle<Self>::Loops(int InCount, ELoop InKind) const
{
    if (Detail::TweenSlot* S = Slot(); S && CanRetime(*S))
    {
        // Any negative count is stored as -1, and 0 becomes 1: -5 gives -1, 0 gives 1 and 3 gives
        // 3.
        S->LoopCount = InCount < 0 ? -1 : std::max(InCount, 1);
        S->LoopKind = InKind;
    }
    return static_cast<const Self&>(*this);
}

// Changes the handle's own slot, unlike Pause and Resume, which go to the root of its sequence.
template <class Self>
Self BasicTweenHandle<Self>::Unscaled(bool bInUnscaled) const
{
    if (Detail::TweenSlot* S = Slot())
        S->bUnscaled = bInUnscaled;
    return static_cast<const Self&>(*this);
}

template <class Self>
Self BasicTweenHandle<Self>::SetCallback(Detail::ECallback InWhen, std::function<void()> InCall) const
{
    if (Detail::TweenSlot* S = Slot())
    {
        // A slot holds one callback of each kind, so a second call for the same moment replaces
        // the first.
        std::function<void()>& Field = InWhen == Detail::ECallback::Start    ? S->OnStartCall
                                       : InWhen == Detail::ECallback::Update ? S->OnUpdateCall
                                                                             : S->OnCompleteCall;
        Field = std::move(InCall);
    }
    return static_cast<const Self&>(*this);
}

template <class Self>
void BasicTweenHandle<Self>::Kill(bool bComplete) const
{
    Tweens* R = Tweens::Current();
    // Kill takes only an index, so the serial is checked first; otherwise an outdated handle could
    // end whatever tween now holds that index. It names the handle's own tween, not the root.
    if (R && R->Find(Index, Serial))
        R->Kill(Index, bComplete);
}

template <class Self>
void BasicTweenHandle<Self>::Pause() const
{
    // Pausing a tween that belongs to a sequence pauses the whole sequence, since the flag is set
    // on the root.
    if (Detail::TweenSlot* Root = FindRoot(Index, Serial))
        Root->bPaused = true;
}

template <class Self>
void BasicTweenHandle<Self>::Resume() const
{
    if (Detail::TweenSlot* Root = FindRoot(Index, Serial))
        Root->bPaused = false;
}

template <class Self>
bool BasicTweenHandle<Self>::IsPaused() const
{
    const Detail::TweenSlot* Root = FindRoot(Index, Serial);
    return Root && Root->bPaused;
}

// The member templates are defined in this source file, so a handle type links only if it is
// instantiated here. These lines must stay below the definitions: an explicit instantiation covers
// only members already defined at that point.
template class BasicTweenHandle<TweenHandle>;
template class BasicTweenHandle<SequenceHandle>;

// Tweens.

TweenHandle TweenHandle::Relative(bool bInRelative) const
{
    // Ignored without a message once the tween has started, and for punches, shakes and paths,
    // which have no end value to read as relative.
    if (Detail::TweenSlot* S = Slot(); S && !S->bStarted && S->Motion == Detail::EMotion::Ease)
        S->bRelative = bInRelative;
    return *this;
}

TweenHandle TweenHandle::FromValue(const glm::vec4& InValue, int InDimension, bool bInRelative) const
{
    Detail::TweenSlot* S = Slot();
    if (!S || S->bStarted)
        return *this;
    // The dimension stands for the value's type: a three-component from-value on a float tween
    // compares 3 with 1, is logged and leaves the tween unchanged.
    if (S->Motion != Detail::EMotion::Ease || S->Dimension != InDimension)
    {
        Log::Error("A tween's from-value must be of the kind it tweens.");
        return *this;
    }
    Tweens::Current()->SetFrom(Index, InValue, bInRelative);
    return *this;
}

// Sequences.

SequenceHandle SequenceHandle::Append(TweenHandle InTween) const
{
    // A live slot implies a runner, so Current() can be dereferenced. The added tween goes over
    // with its serial as well as its index, because it has not been checked here. The time of 0 is
    // a filler, as only Insert passes one.
    if (Slot())
        Tweens::Current()->Enlist(Index, InTween.RawIndex(), InTween.RawSerial(), Tweens::EPlace::Append, 0.0f);
    return *this;
}

SequenceHandle SequenceHandle::Join(TweenHandle InTween) const
{
    if (Slot())
        Tweens::Current()->Enlist(Index, InTween.RawIndex(), InTween.RawSerial(), Tweens::EPlace::Join, 0.0f);
    return *this;
}

SequenceHandle SequenceHandle::Insert(float InSeconds, TweenHandle InTween) const
{
    if (Slot())
        Tweens::Current()->Enlist(Index, InTween.RawIndex(), InTween.RawSerial(), Tweens::EPlace::Insert, InSeconds);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float InSeconds) const
{
    if (Slot())
        Tweens::Current()->AddInterval(Index, InSeconds);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> InCall) const
{
    // No time is given, in contrast to InsertCallback, so the runner has to choose the place on
    // the timeline.
    if (Slot())
        Tweens::Current()->AddCallback(Index, std::nullopt, std::move(InCall));
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float InSeconds, std::function<void()> InCall) const
{
    if (Slot())
        Tweens::Current()->AddCallback(Index, InSeconds, std::move(InCall));
    return *this;
}

// Awaiting.

TweenWait::TweenWait(std::uint32_t InIndex, std::uint32_t InSerial) : Index(InIndex), Serial(InSerial)
{
    State.Kind = Waiter::EKind::Signal;
}

// Carries over the target, the caller's token and the report flag, but not the runner or the kill
// signal. A wait may therefore be moved only before Register, which hands the runner a reference
// to this very object.
TweenWait::TweenWait(TweenWait&& InOther) noexcept
    : CallerToken(std::move(InOther.CallerToken)), Index(InOther.Index), Serial(InOther.Serial)
{
    State.Kind = Waiter::EKind::Signal;
    State.bReport = InOther.State.bReport;
}

TweenWait::~TweenWait()
{
    // A wait that still has a runner withdraws from it before its memory goes, because the runner
    // was given a reference to it.
    if (Runner)
        Runner->Unregister(*this);
}

// Callable on a temporary only, so that it chains directly in a co_await expression. The result is
// built by the move constructor, which must copy each option set this way.
TweenWait TweenWait::Reporting() &&
{
    State.bReport = true;
    return std::move(*this);
}

TweenWait TweenWait::WithToken(CancelToken InToken) &&
{
    CallerToken = std::move(InToken);
    return std::move(*this);
}

bool TweenWait::await_ready() const noexcept
{
    // A tween that is already gone, or a missing runner, lets the coroutine go on without
    // suspending.
    return FindSlot(Index, Serial) == nullptr;
}

void TweenWait::Register()
{
    // Makes a fresh kill signal, which must exist before its token is taken on the next line. The
    // combined token then covers both the caller's cancellation and the killing of the tween.
    Killed.emplace();
    State.Token = CancelToken::Either(CallerToken, Killed->Token());
    if (Tweens* R = Tweens::Current())
        R->Register(*this);
}

// The entry points.

namespace Detail
{
TweenHandle MakeValueTween(const Ref<Entity>& InTarget, TweenKey InKey, ValueAccess InAccess, const glm::vec4& InEnd,
                           float InDuration)
{
    Tweens* R = Tweens::Current();
    // Refuses a missing target and an accessor that holds nothing. The second check also matters
    // to the visit below, whose last branch would count an empty accessor as four components.
    if (!R || !InTarget || std::holds_alternative<std::monostate>(InAccess))
        return {};
    const std::uint32_t Index = R->Make(false, InTarget, InKey);
    TweenSlot& S = R->At(Index);
    S.Channel = EChannel::Value;
    S.Motion = EMotion::Ease;
    S.Dimension = std::visit(
        [](const auto& InOne)
        {
            using A = std::decay_t<decltype(InOne)>;
            // An int counts as one component like a float, so a single number fits as the
            // from-value of either.
            if constexpr (std::is_same_v<A, Accessor<float>> || std::is_same_v<A, Accessor<int>>)
                return 1;
            else if constexpr (std::is_same_v<A, Accessor<glm::vec2>>)
                return 2;
            else if constexpr (std::is_same_v<A, Accessor<glm::vec3>>)
                return 3;
            else
                return 4;
        },
        InAccess);
    // Moved only now, because the visit above still reads InAccess.
    S.Access = std::move(InAccess);
    S.Given = InEnd;
    S.Duration = std::max(InDuration, 0.0f);
    return TweenHandle(Index, S.Serial);
}
} // namespace Detail

namespace Tween
{
// Works on the world position, whereas MoveLocal and the position punches and shakes work on the
// local one.
TweenHandle Move(const Ref<Object>& InTarget, const glm::vec3& InEnd, float InDuration)
{
    return MakeObjectTween(InTarget, Detail::EChannel::Position, Detail::EMotion::Ease, InEnd, InDuration).first;
}

TweenHandle MoveLocal(const Ref<Object>& InTarget, const glm::vec3& InEnd, float InDuration)
{
    return MakeObjectTween(InTarget, Detail::EChannel::LocalPosition, Detail::EMotion::Ease, InEnd, InDuration).first;
}

TweenHandle Scale(const Ref<Object>& InTarget, const glm::vec3& InEnd, float InDuration)
{
    return MakeObjectTween(InTarget, Detail::EChannel::LocalScale, Detail::EMotion::Ease, InEnd, InDuration).first;
}

TweenHandle Scale(const Ref<Object>& InTarget, float InEnd, float InDuration)
{
    // One number scales the three axes alike: 2 becomes (2, 2, 2).
    return Scale(InTarget, glm::vec3(InEnd), InDuration);
}

// The angles go into the slot in degrees as given; nothing is converted here.
TweenHandle Rotate(const Ref<Object>& InTarget, const glm::vec3& InEndDegrees, float InDuration)
{
    return MakeObjectTween(InTarget, Detail::EChannel::LocalRotation, Detail::EMotion::Ease, InEndDegrees, InDuration)
        .first;
}

TweenHandle PunchPosition(const Ref<Object>& InTarget, const glm::vec3& InPunch, float InDuration, int InVibrato,
                          float InElasticity)
{
    return MakePunch(InTarget, Detail::EChannel::LocalPosition, InPunch, InDuration, InVibrato, InElasticity);
}

TweenHandle PunchScale(const Ref<Object>& InTarget, const glm::vec3& InPunch, float InDuration, int InVibrato,
                       float InElasticity)
{
    return MakePunch(InTarget, Detail::EChannel::LocalScale, InPunch, InDuration, InVibrato, InElasticity);
}

TweenHandle PunchRotation(const Ref<Object>& InTarget, const glm::vec3& InPunchDegrees, float InDuration, int InVibrato,
                          float InElasticity)
{
    return MakePunch(InTarget, Detail::EChannel::LocalRotation, InPunchDegrees, InDuration, InVibrato, InElasticity);
}

TweenHandle ShakePosition(const Ref<Object>& InTarget, const glm::vec3& InStrength, float InDuration, int InVibrato,
                          float InRandomness, bool bInFadeOut)
{
    return MakeShake(InTarget, Detail::EChannel::LocalPosition, InStrength, InDuration, InVibrato, InRandomness,
                     bInFadeOut);
}

TweenHandle ShakeScale(const Ref<Object>& InTarget, const glm::vec3& InStrength, float InDuration, int InVibrato,
                       float InRandomness, bool bInFadeOut)
{
    return MakeShake(InTarget, Detail::EChannel::LocalScale, InStrength, InDuration, InVibrato, InRandomness,
                     bInFadeOut);
}

TweenHandle ShakeRotation(const Ref<Object>& InTarget, const glm::vec3& InStrengthDegrees, float InDuration,
                          int InVibrato, float InRandomness, bool bInFadeOut)
{
    return MakeShake(InTarget, Detail::EChannel::LocalRotation, InStrengthDegrees, InDuration, InVibrato, InRandomness,
                     bInFadeOut);
}

// The points are world positions, as in Move. Given stays zero because the route comes from the
// points.
TweenHandle Path(const Ref<Object>& InTarget, std::span<const glm::vec3> InPoints, float InDuration, EPath InKind,
                 int InResolution)
{
    auto [Handle, S] =
        MakeObjectTween(InTarget, Detail::EChannel::Position, Detail::EMotion::Path, glm::vec3(0.0f), InDuration);
    if (S)
    {
        // Copies the points, since a span does not own them and the caller's array may be gone
        // before the tween runs.
        S->PathPoints.assign(InPoints.begin(), InPoints.end());
        S->PathKind = InKind;
        S->PathResolution = InResolution;
    }
    return Handle;
}

SequenceHandle Sequence(const Ref<Entity>& InOwner)
{
    Tweens* R = Tweens::Current();
    // A generation of 0 means that no owner was named, which is allowed. An owner that was named
    // but no longer exists gives an empty handle, so no sequence is made for it.
    if (!R || (InOwner.RawGeneration() != 0 && !InOwner))
        return {};
    // The key is 0 because a sequence drives no property of its own.
    const std::uint32_t Index = R->Make(true, InOwner, 0);
    return SequenceHandle(Index, R->At(Index).Serial);
}

// Passes no key, so tweens of the target are chosen whatever property they drive; KillProperty
// narrows the choice to one key.
void KillAll(const Ref<Entity>& InTarget, bool bComplete)
{
    if (Tweens* R = Tweens::Current())
        R->KillWhere(InTarget, std::nullopt, bComplete);
}

void KillProperty(const Ref<Entity>& InTarget, TweenKey InKey, bool bComplete)
{
    if (Tweens* R = Tweens::Current())
        R->KillWhere(InTarget, InKey, bComplete);
}

void CompleteAll(const Ref<Entity>& InTarget)
{
    KillAll(InTarget, true);
}
} // namespace Tween

} // namespace Engine
