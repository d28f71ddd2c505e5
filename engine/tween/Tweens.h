#pragma once
// The world's tween runner: it owns the pooled slots of every tween and sequence and advances them once a
// frame, in the tween phase, in the order they were made. The rules are in Tween.h; this is the machinery
// behind the handles. A slot is reused once its tween has ended, keeping its storage, so running tweens
// allocate nothing. A slot is never released while one of its callbacks runs.

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <vector>

namespace Engine
{
class World;

namespace Detail
{
/// What a tween writes.
enum class EChannel : std::uint8_t
{
    Value, // through the getter and setter of its ValueAccess
    Position,
    LocalPosition,
    LocalScale,
    LocalRotation // as Euler angles in degrees
};

/// How it gets from its start value to its end.
enum class EMotion : std::uint8_t
{
    Ease,
    Punch,
    Shake,
    Path
};

/// One item on a sequence's timeline: a member tween (Serial set) or a callback.
struct SequenceEntry
{
    float At = 0.0f;
    float Length = 0.0f;
    std::uint32_t Index = 0;
    std::uint32_t Serial = 0;
    std::function<void()> Call;
};

struct TweenSlot
{
    // Who it is: Serial is 0 while the slot is free.
    std::uint32_t Serial = 0;
    bool bSequence = false;
    std::uint32_t ParentIndex = 0;
    std::uint32_t ParentSerial = 0; // the sequence that drives it, when not 0
    Ref<Entity> Target;
    bool bHasTarget = false;
    TweenKey Key = 0;
    std::uint64_t MadeFrame = 0;

    // Its time.
    float Delay = 0.0f;
    float Duration = 0.0f;
    float Elapsed = 0.0f; // since it was made, pauses left out
    int LoopCount = 1;
    ELoop LoopKind = ELoop::Restart;
    EEase EaseKind = EEase::OutQuad;
    EaseFunction Curve;
    bool bUnscaled = false;
    bool bPaused = false;
    bool bStarted = false;
    bool bEndReached = false; // a member at the end of its part of the timeline
    std::function<void()> OnStartCall;
    std::function<void()> OnUpdateCall;
    std::function<void()> OnCompleteCall;

    // Its value, as up to four floats.
    EChannel Channel = EChannel::Value;
    EMotion Motion = EMotion::Ease;
    int Dimension = 1;
    bool bRelative = false;
    bool bFromSet = false;
    glm::vec4 Start{0.0f};
    glm::vec4 End{0.0f};
    glm::vec4 Given{0.0f}; // the end value, offset, punch or strength it was made with
    ValueAccess Access;

    // Punch and shake.
    int Vibrato = 10;
    float Elasticity = 1.0f;
    float Randomness = 90.0f;
    bool bFadeOut = true;
    Random ShakeRandom{0};
    std::uint64_t ShakeSeed = 0;
    int ShakeMade = 0; // jolts drawn so far in this pass
    glm::vec3 ShakeDirection{0.0f};
    glm::vec3 ShakeFrom{0.0f};
    glm::vec3 ShakeTo{0.0f};

    // Path.
    std::vector<glm::vec3> PathPoints;
    EPath PathKind = EPath::CatmullRom;
    int PathResolution = 10;
    TweenPath Path;

    // Sequence.
    std::vector<SequenceEntry> Entries; // by time, then by the order they were added
    float Length = 0.0f;
    float LastAt = 0.0f;
    float Time = -1.0f; // on the timeline; below 0 before its first pass
    int PassedLoops = 0;

    std::vector<TweenWait*> Waits;

    /// Back to a free slot, keeping the storage of its lists.
    void Reset();
};
} // namespace Detail

class Tweens
{
public:
    explicit Tweens(World& InWorld);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// The runner of the running world, or null.
    static Tweens* Current();

    void Advance(float InScaledDelta, float InUnscaledDelta);

    /// Tweens and sequences that have not ended, members included.
    std::size_t LiveCount() const;

    // The handles' side.
    std::uint32_t Make(bool bInSequence, const Ref<Entity>& InTarget, TweenKey InKey);
    Detail::TweenSlot& At(std::uint32_t InIndex) { return Slots[InIndex]; }
    Detail::TweenSlot* Find(std::uint32_t InIndex, std::uint32_t InSerial);
    /// The sequence that drives it, or itself.
    std::uint32_t RootOf(std::uint32_t InIndex) const;
    void Kill(std::uint32_t InIndex, bool bComplete);
    void KillWhere(const Ref<Entity>& InTarget, std::optional<TweenKey> InKey, bool bComplete);
    void SetFrom(std::uint32_t InIndex, const glm::vec4& InValue, bool bInRelative);

    enum class EPlace
    {
        Append,
        Join,
        Insert
    };
    void Enlist(std::uint32_t InSequence, std::uint32_t InIndex, std::uint32_t InSerial, EPlace InPlace, float InAt);
    void AddCallback(std::uint32_t InSequence, std::optional<float> InAt, std::function<void()> InCall);
    void AddInterval(std::uint32_t InSequence, float InSeconds);

    void Register(TweenWait& InWait);
    void Unregister(TweenWait& InWait);

private:
    struct ActiveEntry
    {
        std::uint32_t Index;
        std::uint32_t Serial;
    };

    // Advancing.
    void AdvanceTween(std::uint32_t InIndex, float InDelta);
    void AdvanceSequence(std::uint32_t InIndex, float InDelta);
    bool Begin(std::uint32_t InIndex);
    bool ResolveRivals(std::uint32_t InIndex);
    void Capture(Detail::TweenSlot& InSlot);
    bool Place(std::uint32_t InIndex, float InShare, bool bInCallUpdate);
    bool RunSequence(std::uint32_t InIndex, float InTime, bool bToEnd);
    bool PlayOutLoops(std::uint32_t InIndex, int InLoop);
    bool Drive(std::uint32_t InIndex, float InTo);
    bool Rewind(std::uint32_t InIndex);
    bool MoveMember(std::uint32_t InRoot, const Detail::SequenceEntry& InEntry, float InTime, bool bSilent);
    bool Holds(std::uint32_t InIndex) const;

    // Ending.
    void Complete(std::uint32_t InIndex);
    void Finish(std::uint32_t InIndex);
    void Terminate(std::uint32_t InIndex);
    void QueueRelease(std::uint32_t InIndex);
    void ReleasePending();
    void Release(std::uint32_t InIndex);
    void SignalWaits(Detail::TweenSlot& InSlot);
    void CancelWaits(Detail::TweenSlot& InSlot);

    // Values.
    glm::vec4 Read(Detail::TweenSlot& InSlot);
    void Write(Detail::TweenSlot& InSlot, const glm::vec4& InValue);
    glm::vec3 ShakeOffset(Detail::TweenSlot& InSlot, float InShare);

    bool IsLive(std::uint32_t InIndex, std::uint32_t InSerial) const
    {
        return Slots[InIndex].Serial == InSerial && InSerial != 0;
    }

    /// Runs a user's callable; releases wait until no callable runs.
    template <class F, class... A>
    decltype(auto) Invoke(F& InCall, A&&... InArgs);

    World& OwnerWorld;
    std::deque<Detail::TweenSlot> Slots; // a deque, so a slot stays put while callbacks make more
    std::vector<std::uint32_t> Free;
    std::vector<std::uint32_t> PendingRelease;
    std::vector<ActiveEntry> Active; // the slots that are advanced by themselves, oldest first
    int CallDepth = 0;
};

} // namespace Engine
