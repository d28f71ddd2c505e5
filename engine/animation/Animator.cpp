/*
 * Runs a controller's state machine and writes the resulting pose to scene objects. Advance drives
 * a step: it loads and binds if needed, takes a transition, samples the state's clip into Shown,
 * fades that from From, applies it and then fires events. Values runs parallel to the controller's
 * parameters, and Bindings, Shown and From to its targets, so a new controller means new values
 * and a new binding.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationJson.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/visual/ContentCache.h"

#include <algorithm>

namespace Engine
{
namespace
{
// One bit for each property: 1 for position, 2 for rotation, 4 for scale. The controller's
// TargetProperties masks are tested against these.
constexpr std::uint8_t AnimatesPosition = 1u << static_cast<unsigned>(EAnimatedProperty::Position);
constexpr std::uint8_t AnimatesRotation = 1u << static_cast<unsigned>(EAnimatedProperty::Rotation);
constexpr std::uint8_t AnimatesScale = 1u << static_cast<unsigned>(EAnimatedProperty::Scale);

// A trigger holds whenever it is raised; its condition's Compare and Value are ignored.
bool Holds(const AnimatorCondition& InCondition, EParameterType InType, int InValue)
{
    if (InType == EParameterType::Trigger)
        return InValue != 0;
    switch (InCondition.Compare)
    {
    case ECompare::Equals:
        return InValue == InCondition.Value;
    case ECompare::NotEquals:
        return InValue != InCondition.Value;
    case ECompare::Greater:
        return InValue > InCondition.Value;
    case ECompare::Less:
        return InValue < InCondition.Value;
    }
    return false;
}
} // namespace

void Animator::Describe(Fields<Animator>& InFields)
{
    InFields.Add("Controller", &Animator::Controller).Add("Speed", &Animator::Speed);
}

// Null is accepted and stops playback. Setting bLoadTried makes that last, as GetController would
// otherwise load the address. Triggers start lowered whatever their Default says.
void Animator::SetController(std::shared_ptr<const AnimatorController> InController)
{
    if (InController && !InController->bPrepared)
    {
        Log::Error("Unable to animate: the controller was not prepared", &Owner());
        InController.reset();
    }
    Playing = std::move(InController);
    bLoadTried = true;
    Values.clear();
    if (Playing)
        for (const AnimatorParameter& P : Playing->Parameters)
            Values.push_back(P.Type == EParameterType::Trigger ? 0 : P.Default);
    bBound = false;
    Restart();
}

const AnimatorController* Animator::GetController()
{
    if (Playing || bLoadTried)
        return Playing.get();
    // Set before loading, so a missing controller is logged once and not looked up again on every
    // step.
    bLoadTried = true;
    if (Controller.empty())
        return nullptr;
    std::shared_ptr<const AnimatorController> Loaded =
        ContentCache<AnimatorController>::Of(GetWorld()).Find(Controller);
    if (!Loaded)
    {
        Log::Error(fmt::format("Unable to animate: no controller at \"{}\"", Controller), &Owner());
        return nullptr;
    }
    SetController(std::move(Loaded));
    return Playing.get();
}

// Triggers share this path and the same Values slots: raised is 1, lowered is 0.
void Animator::SetInteger(int InKey, int InValue)
{
    if (!GetController())
        return;
    if (const auto Index = Playing->FindParameter(InKey))
        Values[*Index] = InValue;
}

int Animator::GetInteger(int InKey)
{
    if (!GetController())
        return 0;
    const auto Index = Playing->FindParameter(InKey);
    return Index ? Values[*Index] : 0;
}

void Animator::SetTrigger(int InKey)
{
    SetInteger(InKey, 1);
}

void Animator::ResetTrigger(int InKey)
{
    SetInteger(InKey, 0);
}

// The view points into the controller's own state name, so it must not outlive that controller.
std::string_view Animator::CurrentState() const
{
    return Playing ? std::string_view(Playing->States[static_cast<std::size_t>(State)].Name) : std::string_view();
}

float Animator::BlendWeight() const
{
    return bBlending ? std::min(1.0f, FadedFor / FadeSeconds) : 1.0f;
}

void Animator::OnEnable()
{
    AnimationSystem::Of(GetWorld()).Enlist(*this);
    Restart();
}

void Animator::OnDisable()
{
    // The world may be ending, and its systems with it: never make one here.
    if (AnimationSystem* Animation = GetWorld().Service<AnimationSystem>())
        Animation->Delist(*this);
}

// Leaves Values alone, so a trigger raised earlier can still cause a transition on the first step.
void Animator::Restart()
{
    State = Playing ? Playing->EntryIndex : 0;
    Played = 0.0;
    bBlending = false;
}

bool Animator::Ready()
{
    if (!GetController())
        return false;
    if (!bBound)
        Bind();
    return true;
}

// Looks up each target by name. One that is not found keeps an empty binding, which Apply skips,
// while its slot stays so that the track indices still fit.
void Animator::Bind()
{
    // Objects found again keep the rest pose they had when first found, not the pose the animation left.
    const std::vector<Binding> Before = std::move(Bindings);
    const std::size_t Count = Playing->Targets.size();
    Bindings.assign(Count, Binding{});
    Shown.resize(Count);
    From.resize(Count);
    for (std::size_t I = 0; I < Count; ++I)
    {
        Object* Found = Owner().FindDeep(Playing->Targets[I]);
        if (!Found)
            continue;
        Binding& B = Bindings[I];
        B.Target = Found;
        const auto Known = std::find_if(Before.begin(), Before.end(),
                                        [&](const Binding& InOld) { return InOld.Target.Get() == Found; });
        B.Rest =
            Known != Before.end() ? Known->Rest : Pose{Found->LocalPosition, Found->LocalRotation, Found->LocalScale};
        // Starting from the object's present pose lets a fade that begins on this same step start
        // from what the object holds now.
        Shown[I] = {Found->LocalPosition, Found->LocalRotation, Found->LocalScale};
    }
    bBound = true;
}

// Negative speeds count as zero, so time does not run backwards. The state's own speed scales its
// clip but not the fade: a delta of 0.1 with Speed 2 and a state speed of 0.5 plays 0.1 seconds
// and fades for 0.2.
void Animator::Advance(float InDelta)
{
    if (!Ready())
        return;
    TakeTransition();
    const float Step = std::max(0.0f, InDelta * Speed);
    // Read after TakeTransition, which may have set Played to zero; the event range then begins at
    // the new state's start.
    const double Before = Played;
    Played += Step * std::max(0.0f, Playing->States[static_cast<std::size_t>(State)].Speed);
    SamplePose();
    if (bBlending)
        Blend(Step);
    Apply();
    FireEvents(Before, Played);
}

bool Animator::MayGo(const AnimatorTransition& InTransition) const
{
    // A transition from any state (negative FromIndex) would otherwise restart its target state on
    // each step while its conditions hold; bToSelf permits that.
    if (InTransition.FromIndex < 0 && InTransition.ToIndex == State && !InTransition.bToSelf)
        return false;
    // ExitTime is a fraction of the clip's length: 0.75 of a 2 second clip waits for 1.5 seconds.
    // Played is not wrapped, so 1.5 on a looping clip means one and a half loops. A negative value
    // sets no wait, and a state without a clip has none.
    if (InTransition.ExitTime >= 0.0f)
    {
        const int Clip = Playing->States[static_cast<std::size_t>(State)].ClipIndex;
        const float Length = Clip >= 0 ? Playing->Clips[static_cast<std::size_t>(Clip)].Length : 0.0f;
        if (Length > 0.0f && Played / Length < InTransition.ExitTime)
            return false;
    }
    for (const AnimatorCondition& C : InTransition.Conditions)
    {
        const auto Index = static_cast<std::size_t>(C.ParameterIndex);
        if (!Holds(C, Playing->Parameters[Index].Type, Values[Index]))
            return false;
    }
    return true;
}

void Animator::TakeTransition()
{
    // Transitions from any state are tried before those of the current state; within each group
    // the first in list order wins.
    for (const bool bFromAny : {true, false})
        for (const AnimatorTransition& T : Playing->Transitions)
        {
            if ((T.FromIndex < 0) != bFromAny || (!bFromAny && T.FromIndex != State) || !MayGo(T))
                continue;
            // Lowers just the triggers this transition used. Others stay raised until a transition
            // uses them or they are reset.
            for (const AnimatorCondition& C : T.Conditions)
                if (Playing->Parameters[static_cast<std::size_t>(C.ParameterIndex)].Type == EParameterType::Trigger)
                    Values[static_cast<std::size_t>(C.ParameterIndex)] = 0;
            Enter(T.ToIndex, T.Duration);
            return;
        }
}

void Animator::Enter(int InState, float InFade)
{
    bBlending = InFade > 0.0f;
    if (bBlending)
    {
        // Shown still holds the last step's pose, blended or not, so interrupting a fade carries
        // on from where the objects are instead of jumping.
        From = Shown;
        FadeSeconds = InFade;
        FadedFor = 0.0f;
    }
    State = InState;
    Played = 0.0;
}

void Animator::SamplePose()
{
    // Starting from rest returns the properties this clip has no track for; without it they would
    // keep the last state's values.
    for (std::size_t I = 0; I < Bindings.size(); ++I)
        Shown[I] = Bindings[I].Rest;
    const int ClipIndex = Playing->States[static_cast<std::size_t>(State)].ClipIndex;
    if (ClipIndex < 0)
        return;
    const AnimationClip& Clip = Playing->Clips[static_cast<std::size_t>(ClipIndex)];
    const float Time = Clip.LocalTime(Played);
    for (const AnimationTrack& Track : Clip.Tracks)
    {
        Pose& P = Shown[static_cast<std::size_t>(Track.TargetIndex)];
        switch (Track.Property)
        {
        case EAnimatedProperty::Position:
            P.Position = Track.SampleVector(Time);
            break;
        case EAnimatedProperty::Rotation:
            P.Rotation = Track.SampleRotation(Time);
            break;
        case EAnimatedProperty::Scale:
            P.Scale = Track.SampleVector(Time);
            break;
        }
    }
}

// From stays fixed during the fade and Shown is sampled afresh before each call, so the weight
// applies to the whole way between the poses and does not build up from step to step.
void Animator::Blend(float InDelta)
{
    FadedFor += InDelta;
    const float Weight = BlendWeight();
    for (std::size_t I = 0; I < Shown.size(); ++I)
    {
        Shown[I].Position = glm::mix(From[I].Position, Shown[I].Position, Weight);
        Shown[I].Rotation = glm::slerp(From[I].Rotation, Shown[I].Rotation, Weight);
        Shown[I].Scale = glm::mix(From[I].Scale, Shown[I].Scale, Weight);
    }
    if (Weight >= 1.0f)
        bBlending = false;
}

void Animator::Apply() const
{
    for (std::size_t I = 0; I < Bindings.size(); ++I)
    {
        Object* Target = Bindings[I].Target.Get();
        if (!Target)
            continue;
        // The mask belongs to the controller, not to the current clip. Properties outside it are
        // left untouched, so other code can move them.
        const std::uint8_t Animated = Playing->TargetProperties[I];
        if (Animated & AnimatesPosition)
            Target->LocalPosition = Shown[I].Position;
        if (Animated & AnimatesRotation)
            Target->LocalRotation = Shown[I].Rotation;
        if (Animated & AnimatesScale)
            Target->LocalScale = Shown[I].Scale;
    }
}

void Animator::FireEvents(double InFrom, double InTo)
{
    const int ClipIndex = Playing->States[static_cast<std::size_t>(State)].ClipIndex;
    if (ClipIndex < 0)
        return;
    // A handler may swap the controller; keep this one alive until its events are out.
    const std::shared_ptr<const AnimatorController> Keep = Playing;
    const AnimationClip& Clip = Keep->Clips[static_cast<std::size_t>(ClipIndex)];
    // The indices are gathered first, so the clip's walk over its events is finished before a
    // handler can change this animator's state.
    Passed.clear();
    Clip.ForEventsPassed(InFrom, InTo, [this](std::size_t InEvent) { Passed.push_back(InEvent); });
    const Ref<Object> Target(Owner());
    for (const std::size_t E : Passed)
        if (Object* Receiver = Target.Get())
            AnimationEvents::Dispatch(*Receiver, Clip.Events[E].Method);
}

} // namespace Engine
