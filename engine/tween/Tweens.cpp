/*
 * Runs the tweens of one world from a pool of slots. Advance walks the active list once a frame
 * and passes each root to AdvanceTween or AdvanceSequence; a sequence moves its members through
 * Drive and MoveMember. Both ways meet in Begin, which settles rivals and captures the start, and
 * in Place, which writes the value. Callbacks and accessors go through Invoke and may end the very
 * tween that is running, so the steps check the serial afterwards and stop on false. Finish ends a
 * tween as completed, Terminate as killed.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
Tweens* CurrentRunner = nullptr;
// Serials are unique for the whole process, so a handle from an ended world never finds a later tween.
std::uint32_t LastSerial = 0;
// A frame that passes more loops of a short sequence than this plays only the last of them.
constexpr int MaxLoopsPerFrame = 64;
constexpr float Pi = 3.14159265358979f;

int LoopsOf(const Detail::TweenSlot& InSlot)
{
    return InSlot.LoopCount == 0 ? 1 : InSlot.LoopCount;
}

// Turns the share round in the odd loops of a yoyo: loop 1 at 0.25 gives 0.75. It works on the
// share before easing, so the way back retraces the way out.
float Mirror(const Detail::TweenSlot& InSlot, int InLoop, float InRaw)
{
    return InSlot.LoopKind == ELoop::Yoyo && InLoop % 2 == 1 ? 1.0f - InRaw : InRaw;
}

float Shape(const Detail::TweenSlot& InSlot, float InRaw)
{
    return InSlot.Curve ? InSlot.Curve(InRaw) : ApplyEase(InSlot.EaseKind, InRaw);
}

struct LoopSpot
{
    float Raw = 0.0f; // the share of the loop, before easing, already turned for a backward loop
    bool bDone = false;
};

/// Where InTime (after the delay) falls among the loops of InLength each.
LoopSpot Locate(const Detail::TweenSlot& InSlot, float InTime, float InLength)
{
    // With a length of 2 and 3 loops, time 5 is loop 2 at 0.5, and time 6 is done. A yoyo of 2
    // loops is done at a share of 0.
    const int Count = LoopsOf(InSlot);
    const bool bEndless = Count < 0;
    // There is no length to divide by, so the share stands at the end of a loop at once; an
    // endless tween stays there without being done.
    if (InLength <= 0.0f)
        return {Mirror(InSlot, bEndless ? 0 : Count - 1, 1.0f), !bEndless};
    const float Loop = std::floor(std::max(InTime, 0.0f) / InLength);
    if (!bEndless && Loop >= static_cast<float>(Count))
        return {Mirror(InSlot, Count - 1, 1.0f), true};
    const float Raw = std::clamp((InTime - Loop * InLength) / InLength, 0.0f, 1.0f);
    return {Mirror(InSlot, static_cast<int>(Loop), Raw), false};
}

/// The share at the end of the last loop, or, for an endless tween, of the loop it is in.
float EndShare(const Detail::TweenSlot& InSlot, float InTime, float InLength)
{
    const int Count = LoopsOf(InSlot);
    if (Count > 0)
        return Mirror(InSlot, Count - 1, 1.0f);
    const int Loop = InLength > 0.0f ? static_cast<int>(std::floor(std::max(InTime, 0.0f) / InLength)) : 0;
    return Mirror(InSlot, Loop, 1.0f);
}

struct SequenceSpot
{
    int Loop = 0;
    bool bDone = false;
};

/// The loop a sequence should be in at InTime (after its delay), and whether that is its last.
SequenceSpot LocateSequence(const Detail::TweenSlot& InSlot, float InTime, bool bToEnd)
{
    const int Count = LoopsOf(InSlot);
    const bool bEndless = Count < 0;
    if (bToEnd)
        return {bEndless ? InSlot.PassedLoops : Count - 1, true};
    // An empty timeline plays one pass a frame.
    if (InSlot.Length <= 0.0f)
        return {bEndless ? InSlot.PassedLoops + (InSlot.Time < 0.0f ? 0 : 1) : Count - 1, !bEndless};
    const float Passed = std::floor(InTime / InSlot.Length);
    if (!bEndless && Passed >= static_cast<float>(Count))
        return {Count - 1, true};
    return {static_cast<int>(Passed), false};
}

float TotalLength(const Detail::TweenSlot& InSlot)
{
    return InSlot.Delay + InSlot.Duration * static_cast<float>(std::max(LoopsOf(InSlot), 1));
}

// Half-swings of falling height; every other one heads back past the start, scaled by the elasticity.
float PunchCurve(float InShare, int InVibrato, float InElasticity)
{
    if (!(InShare > 0.0f) || InShare >= 1.0f)
        return 0.0f;
    // A vibrato of 10 makes 20 half-swings. A share of 0.275 is 5.5 of them: half 5 at its peak,
    // with a height of 1 - 5 / 20 = 0.75, turned negative and scaled by the elasticity because 5
    // is odd.
    const float Halves = 2.0f * static_cast<float>(std::max(InVibrato, 1));
    const float Half = std::floor(InShare * Halves);
    const float Within = InShare * Halves - Half;
    float Height = 1.0f - Half / Halves;
    if (static_cast<int>(Half) % 2 == 1)
        Height *= -std::clamp(InElasticity, 0.0f, 1.0f);
    return Height * std::sin(Pi * Within);
}

/// A random unit direction among the axes that InMask lets move.
glm::vec3 RandomDirection(Random& InRandom, const glm::bvec3& InMask)
{
    // Points are drawn in a cube and kept when they fall in the unit ball, so its corners aren't
    // favoured. Near-zero ones are dropped, as they can't be divided by their length.
    for (int Attempt = 0; Attempt < 16; ++Attempt)
    {
        const glm::vec3 V(InMask.x ? InRandom.Range(-1.0f, 1.0f) : 0.0f, InMask.y ? InRandom.Range(-1.0f, 1.0f) : 0.0f,
                          InMask.z ? InRandom.Range(-1.0f, 1.0f) : 0.0f);
        const float Length = glm::length(V);
        if (Length > 1e-3f && Length <= 1.0f)
            return V / Length;
    }
    return InMask.x ? glm::vec3(1, 0, 0) : InMask.y ? glm::vec3(0, 1, 0) : InMask.z ? glm::vec3(0, 0, 1) : glm::vec3(0);
}

/// Back along InDirection, turned by up to InDegrees about a random axis.
glm::vec3 TurnBack(Random& InRandom, const glm::vec3& InDirection, float InDegrees, const glm::bvec3& InMask)
{
    const glm::vec3 Back = -InDirection;
    if (InDegrees <= 0.0f)
        return Back;
    const glm::vec3 Other = RandomDirection(InRandom, InMask);
    // Takes away the part of Other along Back, which leaves Across square to it. With one free
    // axis nothing is left, and the jolt goes straight back.
    const glm::vec3 Across = Other - glm::dot(Other, Back) * Back;
    const float Length = glm::length(Across);
    if (Length < 1e-4f)
        return Back;
    const float Angle = InRandom.Range(0.0f, std::min(InDegrees, 180.0f)) * Pi / 180.0f;
    return Back * std::cos(Angle) + Across / Length * std::sin(Angle);
}

} // namespace

// Puts the slot back to its defaults but keeps the storage of its vectors and path for the next
// tween. They are moved out first because the assignment replaces every member.
void Detail::TweenSlot::Reset()
{
    std::vector<glm::vec3> KeptPoints = std::move(PathPoints);
    std::vector<SequenceEntry> KeptEntries = std::move(Entries);
    std::vector<TweenWait*> KeptWaits = std::move(Waits);
    TweenPath KeptPath = std::move(Path);
    KeptPoints.clear();
    KeptEntries.clear();
    KeptWaits.clear();
    KeptPath.Clear();
    *this = TweenSlot{};
    PathPoints = std::move(KeptPoints);
    Entries = std::move(KeptEntries);
    Waits = std::move(KeptWaits);
    Path = std::move(KeptPath);
}

// Runs a callback or accessor with the call depth raised. Meanwhile QueueRelease only lists ended
// slots, and the outermost call releases them as its guard goes, also when the call throws. Calls
// may nest, as when an OnUpdate completes another tween.
template <class F, class... A>
decltype(auto) Tweens::Invoke(F& InCall, A&&... InArgs)
{
    // Whatever the call kills, its slot, and so the callable itself, is released only once it returns.
    struct Scope
    {
        Tweens& Runner;
        explicit Scope(Tweens& InRunner) : Runner(InRunner) { ++Runner.CallDepth; }
        ~Scope()
        {
            if (--Runner.CallDepth == 0)
                Runner.ReleasePending();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    } Guard(*this);
    return InCall(std::forward<A>(InArgs)...);
}

void Tweens::ReleasePending()
{
    while (!PendingRelease.empty())
    {
        const std::uint32_t Index = PendingRelease.back();
        PendingRelease.pop_back();
        Release(Index);
    }
}

Tweens::Tweens(World& InWorld) : OwnerWorld(InWorld)
{
    CurrentRunner = this;
}

Tweens::~Tweens()
{
    // Tasks still awaiting a tween are ended by the scheduler after this; they must not find the runner.
    for (Detail::TweenSlot& S : Slots)
        for (TweenWait* W : S.Waits)
            W->Runner = nullptr;
    if (CurrentRunner == this)
        CurrentRunner = nullptr;
}

Tweens* Tweens::Current()
{
    return CurrentRunner;
}

std::size_t Tweens::LiveCount() const
{
    return static_cast<std::size_t>(
        std::count_if(Slots.begin(), Slots.end(), [](const Detail::TweenSlot& S) { return S.Serial != 0; }));
}

// Takes a free slot or adds one, under a new serial. References into Slots are held across
// callbacks that may come back here, so the container must keep its elements in place when it
// grows.
std::uint32_t Tweens::Make(bool bInSequence, const Ref<Entity>& InTarget, TweenKey InKey)
{
    std::uint32_t Index = 0;
    if (Free.empty())
    {
        Index = static_cast<std::uint32_t>(Slots.size());
        Slots.emplace_back();
        // Ending a tween must never allocate: room for every slot is made now.
        Free.reserve(Slots.size());
        PendingRelease.reserve(Slots.size());
    }
    else
    {
        Index = Free.back();
        Free.pop_back();
    }
    Detail::TweenSlot& S = Slots[Index];
    S.Serial = ++LastSerial;
    S.bSequence = bInSequence;
    S.Target = InTarget;
    // Tells a tween that was given no target, such as a sequence without an owner, from one whose
    // target has since been destroyed; Holds needs the difference.
    S.bHasTarget = InTarget.RawGeneration() != 0;
    S.Key = InKey;
    S.MadeFrame = OwnerWorld.Time().Frame;
    if (bInSequence)
        S.EaseKind = EEase::Linear;
    Active.push_back({Index, S.Serial});
    return Index;
}

Detail::TweenSlot* Tweens::Find(std::uint32_t InIndex, std::uint32_t InSerial)
{
    // Ended slots carry serial 0, so without the first test a default handle, index 0 and serial
    // 0, could find one.
    if (InSerial == 0 || InIndex >= Slots.size() || Slots[InIndex].Serial != InSerial)
        return nullptr;
    return &Slots[InIndex];
}

// One step up is enough, because Enlist refuses sequences as members. A member whose sequence has
// ended is its own root.
std::uint32_t Tweens::RootOf(std::uint32_t InIndex) const
{
    const Detail::TweenSlot& S = Slots[InIndex];
    return S.ParentSerial != 0 && IsLive(S.ParentIndex, S.ParentSerial) ? S.ParentIndex : InIndex;
}

// Entries are copied and reached by index because callbacks may add to Active and move its
// storage. Members are passed over, as their sequence drives them, and the sweep at the end drops
// them.
void Tweens::Advance(float InScaledDelta, float InUnscaledDelta)
{
    const std::uint64_t Frame = OwnerWorld.Time().Frame;
    // Tweens made by callbacks in this phase wait for the next frame.
    const std::size_t Count = Active.size();
    for (std::size_t I = 0; I < Count; ++I)
    {
        const ActiveEntry E = Active[I];
        if (!IsLive(E.Index, E.Serial) || Slots[E.Index].ParentSerial != 0)
            continue;
        Detail::TweenSlot& S = Slots[E.Index];
        // Comes before the pause test, so a paused tween still ends with its target.
        if (!Holds(E.Index))
        {
            Terminate(E.Index);
            continue;
        }
        if (S.bPaused)
            continue;
        const float Delta = S.MadeFrame == Frame ? 0.0f : (S.bUnscaled ? InUnscaledDelta : InScaledDelta);
        if (S.bSequence)
            AdvanceSequence(E.Index, Delta);
        else
            AdvanceTween(E.Index, Delta);
    }
    std::erase_if(Active, [this](const ActiveEntry& E)
                  { return !IsLive(E.Index, E.Serial) || Slots[E.Index].ParentSerial != 0; });
}

// False when the target is destroyed, or, for a sequence, when a live member's target is. One lost
// target thus ends the whole sequence.
bool Tweens::Holds(std::uint32_t InIndex) const
{
    const Detail::TweenSlot& S = Slots[InIndex];
    if (S.bHasTarget && !S.Target)
        return false;
    for (const Detail::SequenceEntry& E : S.Entries)
        if (E.Serial != 0 && IsLive(E.Index, E.Serial) && Slots[E.Index].bHasTarget && !Slots[E.Index].Target)
            return false;
    return true;
}

void Tweens::AdvanceTween(std::uint32_t InIndex, float InDelta)
{
    Detail::TweenSlot& S = Slots[InIndex];
    S.Elapsed += InDelta;
    if (!S.bStarted && (S.Elapsed < S.Delay || !Begin(InIndex)))
        return;
    const LoopSpot Spot = Locate(S, S.Elapsed - S.Delay, S.Duration);
    if (!Place(InIndex, Shape(S, Spot.Raw), true))
        return;
    if (Spot.bDone)
    {
        Finish(InIndex);
        return;
    }
    // An endless tween keeps its clock small, and so precise, by dropping pairs of loops.
    if (LoopsOf(S) < 0 && S.Duration > 0.0f && S.Elapsed - S.Delay >= 2.0f * S.Duration)
        S.Elapsed -= 2.0f * S.Duration * std::floor((S.Elapsed - S.Delay) / (2.0f * S.Duration));
}

// Settles rivals first, then calls OnStart, then reads the start value, so OnStart can still move
// the property. Each step may end the tween; on false the caller must leave the slot alone, as it
// may already be released.
bool Tweens::Begin(std::uint32_t InIndex)
{
    const std::uint32_t Serial = Slots[InIndex].Serial;
    Slots[InIndex].bStarted = true;
    if (!ResolveRivals(InIndex))
        return false;
    if (Slots[InIndex].OnStartCall)
    {
        Invoke(Slots[InIndex].OnStartCall);
        if (!IsLive(InIndex, Serial))
            return false;
    }
    Capture(Slots[InIndex]);
    return IsLive(InIndex, Serial);
}

// Say serial 7 starts: 5 is killed, even in its delay; a running 9 kills 7; a waiting 9 is left to
// settle it at its own start. Kills go to the root, while members of one sequence leave each other
// alone. False means that the starting tween was the one killed.
bool Tweens::ResolveRivals(std::uint32_t InIndex)
{
    const Detail::TweenSlot& S = Slots[InIndex];
    if (S.Key == 0 || !S.bHasTarget)
        return true;
    const std::uint32_t Root = RootOf(InIndex);
    for (std::uint32_t J = 0; J < Slots.size(); ++J)
    {
        const Detail::TweenSlot& Other = Slots[J];
        if (J == InIndex || Other.Serial == 0 || Other.bSequence || Other.Key != S.Key || !(Other.Target == S.Target) ||
            RootOf(J) == Root)
            continue;
        if (Other.Serial < S.Serial)
            Kill(RootOf(J), false);
        else if (Other.bStarted)
        {
            Kill(Root, false);
            return false;
        }
    }
    return true;
}

// Fixes the values that Place works from. A start of 2 with a relative 3 ends at 5. Punches and
// shakes use Given as their size, not as an end.
void Tweens::Capture(Detail::TweenSlot& InSlot)
{
    if (!InSlot.bFromSet)
        InSlot.Start = Read(InSlot);
    InSlot.End = InSlot.bRelative ? InSlot.Start + InSlot.Given : InSlot.Given;
    if (InSlot.Motion == Detail::EMotion::Path)
        InSlot.Path.Build(glm::vec3(InSlot.Start), InSlot.PathPoints, InSlot.PathKind, InSlot.PathResolution);
    if (InSlot.Motion == Detail::EMotion::Shake)
    {
        InSlot.ShakeSeed = Random::Effects().NextBits();
        InSlot.ShakeMade = -1; // drawn afresh at the first use
    }
}

// Writes the value for an eased share and tells whether the tween outlived it. The serial is noted
// first because the setter or OnUpdate may end the tween. A share outside 0 to 1 carries an Ease
// motion past its ends; the other motions hold at theirs.
bool Tweens::Place(std::uint32_t InIndex, float InShare, bool bInCallUpdate)
{
    Detail::TweenSlot& S = Slots[InIndex];
    const std::uint32_t Serial = S.Serial;
    glm::vec4 Value = S.Start;
    switch (S.Motion)
    {
    case Detail::EMotion::Ease:
        // The ends are written exactly, not as the start plus the whole change.
        Value = InShare == 1.0f ? S.End : InShare == 0.0f ? S.Start : S.Start + (S.End - S.Start) * InShare;
        break;
    case Detail::EMotion::Punch:
        Value = S.Start + S.Given * PunchCurve(InShare, S.Vibrato, S.Elasticity);
        break;
    case Detail::EMotion::Shake:
        Value = S.Start + glm::vec4(ShakeOffset(S, InShare), 0.0f);
        break;
    case Detail::EMotion::Path:
        Value = glm::vec4(S.Path.At(InShare), 0.0f);
        break;
    }
    Write(S, Value);
    if (bInCallUpdate && IsLive(InIndex, Serial) && S.OnUpdateCall)
        Invoke(S.OnUpdateCall);
    return IsLive(InIndex, Serial);
}

glm::vec3 Tweens::ShakeOffset(Detail::TweenSlot& InSlot, float InShare)
{
    // The jolts, then a last leg back to the start; each jolt is drawn from the one before, so going back
    // in time (a loop, a yoyo) draws the same ones again from the seed.
    const int Jolts = std::max(InSlot.Vibrato, 1);
    // With 10 jolts there are 11 legs: share 0.5 is 5.5, so leg 5, halfway from the fifth jolt to
    // the sixth, and six jolts have to be drawn.
    const float Legs = static_cast<float>(Jolts + 1);
    const float Clamped = std::clamp(InShare, 0.0f, 1.0f);
    const int Leg = std::min(static_cast<int>(Clamped * Legs), Jolts);
    const float Within = Clamped * Legs - static_cast<float>(Leg);
    const int Needed = std::min(Leg + 1, Jolts);
    const glm::vec3 Strength(InSlot.Given);
    const glm::bvec3 Mask(Strength.x != 0.0f, Strength.y != 0.0f, Strength.z != 0.0f);
    // ShakeMade counts the jolts drawn so far. Just the last two ends are kept, so a share that
    // falls back to an earlier leg starts again from the seed.
    if (InSlot.ShakeMade < 0 || InSlot.ShakeMade > Needed)
    {
        InSlot.ShakeRandom.Seed(InSlot.ShakeSeed);
        InSlot.ShakeMade = 0;
        InSlot.ShakeFrom = InSlot.ShakeTo = glm::vec3(0.0f);
    }
    // Draws each jolt in turn even when a frame jumps over several, so the offsets don't depend on
    // the frame rate.
    while (InSlot.ShakeMade < Needed)
    {
        InSlot.ShakeDirection = InSlot.ShakeMade == 0
                                    ? RandomDirection(InSlot.ShakeRandom, Mask)
                                    : TurnBack(InSlot.ShakeRandom, InSlot.ShakeDirection, InSlot.Randomness, Mask);
        const float Height =
            InSlot.bFadeOut ? 1.0f - static_cast<float>(InSlot.ShakeMade) / static_cast<float>(Jolts) : 1.0f;
        InSlot.ShakeFrom = InSlot.ShakeTo;
        InSlot.ShakeTo = Strength * InSlot.ShakeDirection * Height;
        ++InSlot.ShakeMade;
    }
    if (Leg == Jolts)
        return InSlot.ShakeTo * (1.0f - Within);
    return InSlot.ShakeFrom + (InSlot.ShakeTo - InSlot.ShakeFrom) * Within;
}

// Gives zero when there is nothing to read: no accessor, no getter, or a target that is gone. The
// channels other than Value cast the target, so they are for tweens on an Object.
glm::vec4 Tweens::Read(Detail::TweenSlot& InSlot)
{
    if (InSlot.Channel == Detail::EChannel::Value)
        return std::visit(
            [this](auto& InAccess) -> glm::vec4
            {
                if constexpr (std::is_same_v<std::decay_t<decltype(InAccess)>, std::monostate>)
                    return glm::vec4(0.0f);
                else
                    return InAccess.Get ? Detail::ToVec4(Invoke(InAccess.Get)) : glm::vec4(0.0f);
            },
            InSlot.Access);
    const Object* O = static_cast<const Object*>(InSlot.Target.Get());
    if (!O)
        return glm::vec4(0.0f);
    switch (InSlot.Channel)
    {
    case Detail::EChannel::Position:
        return glm::vec4(O->Position(), 0.0f);
    case Detail::EChannel::LocalPosition:
        return glm::vec4(O->LocalPosition, 0.0f);
    case Detail::EChannel::LocalScale:
        return glm::vec4(O->LocalScale, 0.0f);
    case Detail::EChannel::LocalRotation:
        return glm::vec4(glm::degrees(glm::eulerAngles(O->LocalRotation)), 0.0f);
    case Detail::EChannel::Value:
        break;
    }
    return glm::vec4(0.0f);
}

void Tweens::Write(Detail::TweenSlot& InSlot, const glm::vec4& InValue)
{
    if (InSlot.Channel == Detail::EChannel::Value)
    {
        std::visit(
            [this, &InValue](auto& InAccess)
            {
                using A = std::decay_t<decltype(InAccess)>;
                if constexpr (std::is_same_v<A, Detail::Accessor<float>>)
                    Invoke(InAccess.Set, InValue.x);
                else if constexpr (std::is_same_v<A, Detail::Accessor<int>>)
                    Invoke(InAccess.Set, RoundToInt(InValue.x));
                else if constexpr (std::is_same_v<A, Detail::Accessor<glm::vec2>>)
                    Invoke(InAccess.Set, glm::vec2(InValue));
                else if constexpr (std::is_same_v<A, Detail::Accessor<glm::vec3>>)
                    Invoke(InAccess.Set, glm::vec3(InValue));
                else if constexpr (std::is_same_v<A, Detail::Accessor<glm::vec4>>)
                    Invoke(InAccess.Set, InValue);
            },
            InSlot.Access);
        return;
    }
    Object* O = static_cast<Object*>(InSlot.Target.Get());
    if (!O)
        return;
    switch (InSlot.Channel)
    {
    case Detail::EChannel::Position:
        O->SetPosition(glm::vec3(InValue));
        break;
    case Detail::EChannel::LocalPosition:
        O->LocalPosition = glm::vec3(InValue);
        break;
    case Detail::EChannel::LocalScale:
        O->LocalScale = glm::vec3(InValue);
        break;
    case Detail::EChannel::LocalRotation:
        O->LocalRotation = glm::quat(glm::radians(glm::vec3(InValue)));
        break;
    case Detail::EChannel::Value:
        break;
    }
}

void Tweens::AdvanceSequence(std::uint32_t InIndex, float InDelta)
{
    Detail::TweenSlot& S = Slots[InIndex];
    const std::uint32_t Serial = S.Serial;
    S.Elapsed += InDelta;
    if (S.Elapsed < S.Delay)
        return;
    if (!S.bStarted)
    {
        // Set before OnStart runs, so a member or callback added from inside it is refused and
        // Entries stays as Drive needs it.
        S.bStarted = true;
        if (S.OnStartCall)
        {
            Invoke(S.OnStartCall);
            if (!IsLive(InIndex, Serial))
                return;
        }
    }
    RunSequence(InIndex, S.Elapsed - S.Delay, false);
}

// Plays out the loops passed since the last frame, then drives the current one. With a length of 2
// and a linear ease, time 4.5 is loop 2 at 0.25, so the timeline goes to 0.5. False means that the
// sequence has ended, killed or finished.
bool Tweens::RunSequence(std::uint32_t InIndex, float InTime, bool bToEnd)
{
    Detail::TweenSlot& S = Slots[InIndex];
    const std::uint32_t Serial = S.Serial;
    const SequenceSpot Spot = LocateSequence(S, InTime, bToEnd);
    if (!PlayOutLoops(InIndex, Spot.Loop))
        return false;
    const float Length = S.Length;
    const float Raw = Spot.bDone || Length <= 0.0f
                          ? 1.0f
                          : std::clamp((InTime - static_cast<float>(Spot.Loop) * Length) / Length, 0.0f, 1.0f);
    const float Eased = Shape(S, Mirror(S, Spot.Loop, Raw));
    if (!Drive(InIndex, std::clamp(Eased, 0.0f, 1.0f) * Length))
        return false;
    if (S.OnUpdateCall)
    {
        Invoke(S.OnUpdateCall);
        if (!IsLive(InIndex, Serial))
            return false;
    }
    if (Spot.bDone)
    {
        Finish(InIndex);
        return false;
    }
    // An endless sequence keeps its clock small, and so precise, by dropping pairs of loops.
    if (LoopsOf(S) < 0 && S.PassedLoops >= 2)
    {
        const int Dropped = S.PassedLoops - S.PassedLoops % 2;
        S.PassedLoops -= Dropped;
        S.Elapsed -= static_cast<float>(Dropped) * Length;
    }
    return true;
}

// Drives each passed loop to its far end, so that members reach their end and callbacks on the way
// still run. A yoyo goes on from there; a restart first puts the members back.
bool Tweens::PlayOutLoops(std::uint32_t InIndex, int InLoop)
{
    Detail::TweenSlot& S = Slots[InIndex];
    for (int Played = 0; S.PassedLoops < InLoop; ++Played)
    {
        const bool bBackward = S.LoopKind == ELoop::Yoyo && S.PassedLoops % 2 == 1;
        if (!Drive(InIndex, bBackward ? 0.0f : S.Length))
            return false;
        ++S.PassedLoops;
        if (S.LoopKind == ELoop::Restart)
        {
            if (!Rewind(InIndex))
                return false;
            // Going forward, Drive runs callbacks at times above the old one, so one at 0 needs an
            // old time below 0 to run again in the next loop.
            S.Time = -1.0f;
        }
        if (Played == MaxLoopsPerFrame)
            S.PassedLoops = InLoop;
    }
    return true;
}

// Moves the timeline from S.Time to InTo. A callback runs on the step that reaches its time, not
// on the one that leaves it: at 1.0 it runs on 0.9 to 1.0 but not on 1.0 to 1.2, and backwards on
// 1.2 to 1.0 but not on 1.0 to 0.8. A yoyo that turns on a callback thus runs it once.
bool Tweens::Drive(std::uint32_t InIndex, float InTo)
{
    Detail::TweenSlot& S = Slots[InIndex];
    const std::uint32_t Serial = S.Serial;
    const float From = S.Time;
    // Entries are not added once a sequence runs, so indices stay good while callbacks run.
    if (InTo >= From)
    {
        // A member that ends within the step is clamped to its length and so still gets its end
        // value: one at 1 lasting 2, driven from 0.5 to 4, is placed at 2.
        for (std::size_t I = 0; I < S.Entries.size(); ++I)
        {
            const Detail::SequenceEntry& E = S.Entries[I];
            if (E.At > InTo)
                break;
            if (E.Serial == 0)
            {
                if (E.At > From && E.Call)
                    Invoke(S.Entries[I].Call);
            }
            else if (E.At + E.Length >= From)
                MoveMember(InIndex, E, std::clamp(InTo - E.At, 0.0f, E.Length), false);
            if (!IsLive(InIndex, Serial))
                return false;
        }
    }
    else
    {
        for (std::size_t I = S.Entries.size(); I-- > 0;)
        {
            const Detail::SequenceEntry& E = S.Entries[I];
            if (E.Serial == 0)
            {
                if (E.At >= InTo && E.At < From && E.Call)
                    Invoke(S.Entries[I].Call);
            }
            else if (E.At <= From && E.At + E.Length >= InTo)
                MoveMember(InIndex, E, std::clamp(InTo - E.At, 0.0f, E.Length), false);
            if (!IsLive(InIndex, Serial))
                return false;
        }
    }
    S.Time = InTo;
    return true;
}

bool Tweens::Rewind(std::uint32_t InIndex)
{
    // Latest first, so that of two members on one property the earlier one's start value is left.
    Detail::TweenSlot& S = Slots[InIndex];
    const std::uint32_t Serial = S.Serial;
    for (std::size_t I = S.Entries.size(); I-- > 0;)
        if (S.Entries[I].Serial != 0 && !MoveMember(InIndex, S.Entries[I], 0.0f, true))
            return false;
    return IsLive(InIndex, Serial);
}

// Places one member at its own time, delay included. A member begins once and keeps that start
// value, so a relative one doesn't add up from loop to loop. It isn't finished at its end, since a
// later loop may need it again. False means that the sequence must stop; a member already gone
// gives true.
bool Tweens::MoveMember(std::uint32_t InRoot, const Detail::SequenceEntry& InEntry, float InTime, bool bSilent)
{
    const std::uint32_t RootSerial = Slots[InRoot].Serial;
    if (!IsLive(InEntry.Index, InEntry.Serial))
        return true;
    Detail::TweenSlot& M = Slots[InEntry.Index];
    if (!M.bStarted)
    {
        if (bSilent || InTime < M.Delay)
            return true;
        M.Elapsed = InTime;
        if (!Begin(InEntry.Index))
            return false;
    }
    const LoopSpot Spot = Locate(M, InTime - M.Delay, M.Duration);
    if (!Place(InEntry.Index, Shape(M, Spot.Raw), !bSilent) || !IsLive(InRoot, RootSerial))
        return false;
    if (InTime < InEntry.Length || bSilent)
    {
        M.bEndReached = false;
        return true;
    }
    // Drive can place a member at its end twice in a row, because its range test includes the end
    // itself; the flag keeps completion to the first.
    if (M.bEndReached)
        return true;
    M.bEndReached = true;
    SignalWaits(M);
    if (M.OnCompleteCall)
        Invoke(M.OnCompleteCall);
    return IsLive(InRoot, RootSerial);
}

void Tweens::Kill(std::uint32_t InIndex, bool bComplete)
{
    const std::uint32_t Root = RootOf(InIndex);
    if (Slots[Root].Serial == 0)
        return;
    if (bComplete)
        Complete(Root);
    else
        Terminate(Root);
}

// Without a key every property matches. Count is taken first, so slots added by callbacks
// meanwhile aren't reached. Slots ended along with a sequence are passed over by their serial of
// 0.
void Tweens::KillWhere(const Ref<Entity>& InTarget, std::optional<TweenKey> InKey, bool bComplete)
{
    const std::size_t Count = Slots.size();
    for (std::uint32_t J = 0; J < Count; ++J)
    {
        const Detail::TweenSlot& S = Slots[J];
        if (S.Serial != 0 && S.bHasTarget && S.Target == InTarget && (!InKey || S.Key == *InKey))
            Kill(J, bComplete);
    }
}

// A tween still in its delay is moved past it and begun, so rivals are settled and OnStart runs
// before the end value is written. If the target is gone it is killed instead, with no callbacks.
void Tweens::Complete(std::uint32_t InIndex)
{
    Detail::TweenSlot& S = Slots[InIndex];
    const std::uint32_t Serial = S.Serial;
    if (!Holds(InIndex))
    {
        Terminate(InIndex);
        return;
    }
    if (S.bSequence)
    {
        if (!S.bStarted)
        {
            S.bStarted = true;
            S.Elapsed = std::max(S.Elapsed, S.Delay);
            if (S.OnStartCall)
                Invoke(S.OnStartCall);
            if (!IsLive(InIndex, Serial))
                return;
        }
        RunSequence(InIndex, S.Elapsed - S.Delay, true);
        return;
    }
    if (!S.bStarted)
    {
        S.Elapsed = std::max(S.Elapsed, S.Delay);
        if (!Begin(InIndex))
            return;
    }
    if (Place(InIndex, Shape(S, EndShare(S, S.Elapsed - S.Delay, S.Duration)), true))
        Finish(InIndex);
}

// The callback is moved out first because the slot, and the callable in it, may be released before
// the call. When it runs, its own handle is already false and the awaiters have been signalled.
void Tweens::Finish(std::uint32_t InIndex)
{
    Detail::TweenSlot& S = Slots[InIndex];
    std::function<void()> Call = std::move(S.OnCompleteCall);
    for (const Detail::SequenceEntry& E : S.Entries)
        if (E.Serial != 0 && IsLive(E.Index, E.Serial))
            Terminate(E.Index);
    SignalWaits(S);
    S.Serial = 0;
    QueueRelease(InIndex);
    if (Call)
        Invoke(Call);
}

// The serial is cleared before anything else, so a second call, or one that comes back while the
// awaiters are cancelled, finds the tween ended and returns.
void Tweens::Terminate(std::uint32_t InIndex)
{
    Detail::TweenSlot& S = Slots[InIndex];
    if (S.Serial == 0)
        return;
    S.Serial = 0;
    for (const Detail::SequenceEntry& E : S.Entries)
        if (E.Serial != 0 && IsLive(E.Index, E.Serial))
            Terminate(E.Index);
    CancelWaits(S);
    QueueRelease(InIndex);
}

// Until its release the slot has serial 0 but isn't in Free, so Make can't hand it out while a
// callable stored in it may still be running.
void Tweens::QueueRelease(std::uint32_t InIndex)
{
    if (CallDepth == 0)
        Release(InIndex);
    else
        PendingRelease.push_back(InIndex);
}

// Listed as free only after the reset, so nothing set off by destroying the captures can take the
// slot half cleared. Make has reserved the room, so the push doesn't allocate.
void Tweens::Release(std::uint32_t InIndex)
{
    Slots[InIndex].Reset();
    Free.push_back(InIndex);
}

void Tweens::SignalWaits(Detail::TweenSlot& InSlot)
{
    for (TweenWait* W : InSlot.Waits)
    {
        W->Runner = nullptr;
        W->State.Signal();
    }
    InSlot.Waits.clear();
}

void Tweens::CancelWaits(Detail::TweenSlot& InSlot)
{
    for (TweenWait* W : InSlot.Waits)
    {
        W->Runner = nullptr;
        if (W->Killed)
            W->Killed->Cancel();
    }
    InSlot.Waits.clear();
}

// Writes at once, even while a delay still runs, and marks the start as given so that Capture
// won't read it. With a current value of 2, a relative -3 starts from -1.
void Tweens::SetFrom(std::uint32_t InIndex, const glm::vec4& InValue, bool bInRelative)
{
    Detail::TweenSlot& S = Slots[InIndex];
    if (!Holds(InIndex))
        return;
    S.Start = bInRelative ? Read(S) + InValue : InValue;
    S.bFromSet = true;
    Write(S, S.Start);
}

// The checks keep what Drive relies on: a fixed entry list, plain tweens with one parent, and
// finite lengths. With tweens of 2 and 1 seconds appended, the second stands at 2; a 3-second one
// joined to it makes the timeline 5 long.
void Tweens::Enlist(std::uint32_t InSequence, std::uint32_t InIndex, std::uint32_t InSerial, EPlace InPlace, float InAt)
{
    Detail::TweenSlot& Q = Slots[InSequence];
    Detail::TweenSlot* M = Find(InIndex, InSerial);
    if (Q.bStarted)
    {
        Log::Error("A sequence takes no more tweens once it has started.");
        return;
    }
    if (!M || M->bSequence || M->bStarted || M->ParentSerial != 0)
    {
        Log::Error("Only a tween that has neither started nor joined a sequence can join one.");
        return;
    }
    if (LoopsOf(*M) < 0)
    {
        Log::Error("An endless tween in a sequence plays once.");
        M->LoopCount = 1;
    }
    M->ParentIndex = InSequence;
    M->ParentSerial = Q.Serial;
    Detail::SequenceEntry E;
    E.At = InPlace == EPlace::Append ? Q.Length : InPlace == EPlace::Join ? Q.LastAt : std::max(InAt, 0.0f);
    E.Length = TotalLength(*M);
    E.Index = InIndex;
    E.Serial = InSerial;
    Q.LastAt = E.At;
    Q.Length = std::max(Q.Length, E.At + E.Length);
    // Goes past equal times, so entries at the same time run in the order they were added.
    const auto Place =
        std::upper_bound(Q.Entries.begin(), Q.Entries.end(), E.At,
                         [](float InTime, const Detail::SequenceEntry& InOther) { return InTime < InOther.At; });
    Q.Entries.insert(Place, std::move(E));
}

// The entry has no serial, which is how Drive tells a callback from a member. LastAt isn't
// touched, so a later Join still goes with the last tween. A callback past the end stretches the
// timeline: at 3 on a length of 2, it becomes 3.
void Tweens::AddCallback(std::uint32_t InSequence, std::optional<float> InAt, std::function<void()> InCall)
{
    Detail::TweenSlot& Q = Slots[InSequence];
    if (Q.bStarted)
    {
        Log::Error("A sequence takes no more callbacks once it has started.");
        return;
    }
    Detail::SequenceEntry E;
    E.At = InAt ? std::max(*InAt, 0.0f) : Q.Length;
    E.Call = std::move(InCall);
    Q.Length = std::max(Q.Length, E.At);
    const auto Place =
        std::upper_bound(Q.Entries.begin(), Q.Entries.end(), E.At,
                         [](float InTime, const Detail::SequenceEntry& InOther) { return InTime < InOther.At; });
    Q.Entries.insert(Place, std::move(E));
}

// An interval is just length: it makes no entry, and the next append lands after it. At the end of
// a sequence it holds completion back.
void Tweens::AddInterval(std::uint32_t InSequence, float InSeconds)
{
    Detail::TweenSlot& Q = Slots[InSequence];
    if (Q.bStarted)
    {
        Log::Error("A sequence takes no more intervals once it has started.");
        return;
    }
    Q.Length += std::max(InSeconds, 0.0f);
}

// The slot keeps the wait's address, so a registered wait must stay where it is until Unregister
// or the tween's end.
void Tweens::Register(TweenWait& InWait)
{
    Detail::TweenSlot* S = Find(InWait.Index, InWait.Serial);
    if (!S)
    {
        InWait.State.Signal(); // ended between the check and the wait
        return;
    }
    S->Waits.push_back(&InWait);
    InWait.Runner = this;
}

// Finds no slot once the tween has ended, and then there is nothing to erase.
void Tweens::Unregister(TweenWait& InWait)
{
    if (Detail::TweenSlot* S = Find(InWait.Index, InWait.Serial))
        std::erase(S->Waits, &InWait);
    InWait.Runner = nullptr;
}

} // namespace Engine
