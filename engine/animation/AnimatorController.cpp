/*
 * Reads an animator controller from JSON text and turns it into a form that can be used by index.
 * The Describe functions tie the JSON names to the members; Parse reads through them and then
 * calls Prepare, which runs four passes over parameters, clips, states and transitions. The passes
 * share one Checker that gathers errors, so one run reports the faults of all four. Parameters
 * must come before transitions, because conditions are resolved through the keys the first pass
 * computes.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationJson.h"
#include "engine/visual/ModelRig.h"

#include <algorithm>

namespace Engine
{

// Key is left out because it is not content: PrepareParameters computes it from Name.
void AnimatorParameter::Describe(Fields<AnimatorParameter>& InFields)
{
    InFields.Add("Name", &AnimatorParameter::Name)
        .Add("Type", &AnimatorParameter::Type)
        .Add("Default", &AnimatorParameter::Default);
}

void AnimatorCondition::Describe(Fields<AnimatorCondition>& InFields)
{
    InFields.Add("Parameter", &AnimatorCondition::Parameter)
        .Add("Compare", &AnimatorCondition::Compare)
        .Add("Value", &AnimatorCondition::Value);
}

void AnimatorState::Describe(Fields<AnimatorState>& InFields)
{
    InFields.Add("Name", &AnimatorState::Name).Add("Clip", &AnimatorState::Clip).Add("Speed", &AnimatorState::Speed);
}

void AnimatorTransition::Describe(Fields<AnimatorTransition>& InFields)
{
    InFields.Add("From", &AnimatorTransition::From)
        .Add("To", &AnimatorTransition::To)
        .Add("Conditions", &AnimatorTransition::Conditions)
        .Add("ExitTime", &AnimatorTransition::ExitTime)
        .Add("Duration", &AnimatorTransition::Duration)
        .Add("bToSelf", &AnimatorTransition::bToSelf);
}

void AnimatorController::Describe(Fields<AnimatorController>& InFields)
{
    // EntryIndex, Targets, TargetProperties and bPrepared are not read from the file; Prepare
    // fills them in afterwards.
    InFields.Add("Parameters", &AnimatorController::Parameters)
        .Add("Entry", &AnimatorController::Entry)
        .Add("States", &AnimatorController::States)
        .Add("Transitions", &AnimatorController::Transitions)
        .Add("Clips", &AnimatorController::Clips);
}

// A controller that reads well but fails Prepare is thrown away, so a returned one has bPrepared
// set and its names resolved. The reasons for a failure are in OutErrors.
std::optional<AnimatorController> AnimatorController::Parse(std::string_view InText, const std::string& InFile,
                                                            std::vector<std::string>& OutErrors)
{
    std::optional<AnimatorController> Made = ReadContent<AnimatorController>(InText, InFile, OutErrors);
    if (!Made || !Made->Prepare(InFile, OutErrors))
        return std::nullopt;
    return Made;
}

int AnimatorController::KeyOf(std::string_view InName)
{
    // FNV-1a: stable across runs and machines, so keys may be kept in fields.
    std::uint32_t Hash = 2166136261u;
    for (const char C : InName)
    {
        // The cast keeps the hash the same where char is signed: without it a byte such as 0xC3
        // would widen to 0xFFFFFFC3 and change the upper bits too.
        Hash ^= static_cast<unsigned char>(C);
        // Unsigned arithmetic wraps at 32 bits, which the hash relies on.
        Hash *= 16777619u;
    }
    // The upper half of the range becomes negative, so a key below 0 is an ordinary key and not a
    // "none" value. The empty name, for one, gives -2128831035.
    return static_cast<int>(Hash);
}

// Compares the keys PrepareParameters has set; before that pass they all hold their default of 0.
// In a prepared controller no two parameters share a key, so the first match is the only one.
std::optional<std::size_t> AnimatorController::FindParameter(int InKey) const
{
    for (std::size_t I = 0; I < Parameters.size(); ++I)
        if (Parameters[I].Key == InKey)
            return I;
    return std::nullopt;
}

// Gives the first state of that name, which PrepareStates uses to notice a second one.
std::optional<std::size_t> AnimatorController::FindState(std::string_view InName) const
{
    for (std::size_t I = 0; I < States.size(); ++I)
        if (States[I].Name == InName)
            return I;
    return std::nullopt;
}

namespace
{
// Collects errors for one Prepare run and remembers whether there were any. It keeps references to
// the file name and the error list, so it must not outlive the call that made it.
class Checker
{
public:
    Checker(const std::string& InFile, std::vector<std::string>& OutErrors) : File(InFile), Errors(OutErrors) {}

    void Fail(std::string_view InPath, std::string_view InMessage)
    {
        // Gives lines such as "hero.json: /States/2/Name: ...", with the path pointing at the
        // faulty JSON element by index.
        Errors.push_back(fmt::format("{}: {}: {}", File, InPath, InMessage));
        bOk = false;
    }
    bool Ok() const { return bOk; }

private:
    const std::string& File;
    std::vector<std::string>& Errors;
    bool bOk = true;
};

// Gives the first element of that name in any list whose elements have a Name. PrepareClips
// depends on it being the first to tell a duplicate from the original.
template <class T>
std::optional<std::size_t> IndexByName(const std::vector<T>& InList, std::string_view InName)
{
    for (std::size_t I = 0; I < InList.size(); ++I)
        if (InList[I].Name == InName)
            return I;
    return std::nullopt;
}

void PrepareParameters(std::vector<AnimatorParameter>& InOutParameters, Checker& InCheck)
{
    for (std::size_t I = 0; I < InOutParameters.size(); ++I)
    {
        AnimatorParameter& P = InOutParameters[I];
        P.Key = AnimatorController::KeyOf(P.Name);
        // Compares keys rather than names, since lookups see only the key: two different names
        // with the same hash are refused as well. The error goes to the later entry, once for each
        // earlier one it matches.
        for (std::size_t J = 0; J < I; ++J)
            if (InOutParameters[J].Key == P.Key)
                InCheck.Fail(fmt::format("/Parameters/{}", I), fmt::format("\"{}\" is named twice", P.Name));
        if (P.Name.empty())
            InCheck.Fail(fmt::format("/Parameters/{}", I), "a parameter needs a name");
    }
}

void PrepareTrack(AnimationTrack& InOutTrack, const std::string& InPath, Checker& InCheck)
{
    if (InOutTrack.Target.empty())
        InCheck.Fail(InPath + "/Target", "a track needs a target");
    if (InOutTrack.Keys.empty())
        InCheck.Fail(InPath + "/Keys", "a track needs a key");
    // Equal times pass, so two keys may share a moment. Times 0, 0.5, 0.5, 0.3 fail at /Keys/3. A
    // track with one key or none has nothing to compare.
    for (std::size_t K = 1; K < InOutTrack.Keys.size(); ++K)
        if (InOutTrack.Keys[K].Time < InOutTrack.Keys[K - 1].Time)
            InCheck.Fail(fmt::format("{}/Keys/{}", InPath, K), "keys must come in rising time");
    // Cleared first so that a second Prepare does not append to the old list. For a rotation
    // track, Rotations then has one entry per key at the same index; for other properties it stays
    // empty.
    InOutTrack.Rotations.clear();
    if (InOutTrack.Property == EAnimatedProperty::Rotation)
        for (const AnimationKey& Key : InOutTrack.Keys)
            InOutTrack.Rotations.push_back(EulerDegrees(Key.Value));
}

void PrepareClips(AnimatorController& InOut, Checker& InCheck)
{
    for (std::size_t C = 0; C < InOut.Clips.size(); ++C)
    {
        AnimationClip& Clip = InOut.Clips[C];
        const std::string Path = fmt::format("/Clips/{}", C);
        if (Clip.Length <= 0.0f)
            InCheck.Fail(Path + "/Length", "a clip must last longer than 0 seconds");
        // The clip itself is in the list, so a name is always found; an index other than C means
        // an earlier clip has it. With "Idle", "Run", "Idle" the last one finds 0 instead of 2 and
        // fails.
        if (IndexByName(InOut.Clips, Clip.Name) != C)
            InCheck.Fail(Path + "/Name", fmt::format("a second clip named \"{}\"", Clip.Name));
        // Events may be written in any order, unlike keys. The stable sort keeps events of equal
        // time in the order of the file.
        std::stable_sort(Clip.Events.begin(), Clip.Events.end(),
                         [](const AnimationEvent& InA, const AnimationEvent& InB) { return InA.Time < InB.Time; });
        for (std::size_t T = 0; T < Clip.Tracks.size(); ++T)
        {
            AnimationTrack& Track = Clip.Tracks[T];
            PrepareTrack(Track, fmt::format("{}/Tracks/{}", Path, T), InCheck);
            // Targets are shared by all clips: tracks that name the same object get the same
            // index, whichever clip they are in.
            auto Found = std::find(InOut.Targets.begin(), InOut.Targets.end(), Track.Target);
            if (Found == InOut.Targets.end())
            {
                InOut.Targets.push_back(Track.Target);
                // Targets and TargetProperties grow together, so one index serves both.
                InOut.TargetProperties.push_back(0);
                // The push_back may have moved the vector's storage, so the old iterator cannot be
                // used any more.
                Found = InOut.Targets.end() - 1;
            }
            Track.TargetIndex = static_cast<int>(Found - InOut.Targets.begin());
            // Adds this track's property as one bit to what earlier tracks set. An object with a
            // position track (bit 0) and a scale track (bit 2) ends with 1 | 4 = 5.
            InOut.TargetProperties[static_cast<std::size_t>(Track.TargetIndex)] |=
                static_cast<std::uint8_t>(1u << static_cast<unsigned>(Track.Property));
        }
    }
}

void PrepareStates(AnimatorController& InOut, Checker& InCheck)
{
    if (InOut.States.empty())
        InCheck.Fail("/States", "a controller needs a state");
    for (std::size_t S = 0; S < InOut.States.size(); ++S)
    {
        AnimatorState& State = InOut.States[S];
        const std::string Path = fmt::format("/States/{}", S);
        if (State.Name.empty() || InOut.FindState(State.Name) != S)
            InCheck.Fail(Path + "/Name", fmt::format("state names must be there and differ: \"{}\"", State.Name));
        // -1 stays for a state without a clip, which is allowed and no error.
        State.ClipIndex = -1;
        if (State.Clip.empty())
            continue;
        if (const auto Clip = IndexByName(InOut.Clips, State.Clip))
            State.ClipIndex = static_cast<int>(*Clip);
        else
            InCheck.Fail(Path + "/Clip", fmt::format("no clip named \"{}\"", State.Clip));
    }
    // Set before the early return, so that an unnamed entry means the first state. With no states
    // at all the index points at nothing, but Prepare has failed by then.
    InOut.EntryIndex = 0;
    if (InOut.Entry.empty())
        return;
    if (const auto Entry = InOut.FindState(InOut.Entry))
        InOut.EntryIndex = static_cast<int>(*Entry);
    else
        InCheck.Fail("/Entry", fmt::format("no state named \"{}\"", InOut.Entry));
}

void PrepareTransitions(AnimatorController& InOut, Checker& InCheck)
{
    for (std::size_t I = 0; I < InOut.Transitions.size(); ++I)
    {
        AnimatorTransition& T = InOut.Transitions[I];
        const std::string Path = fmt::format("/Transitions/{}", I);
        // -1 stands for "from any state" and is kept when From is empty. To has no such reading:
        // it must name a state.
        T.FromIndex = -1;
        if (!T.From.empty())
        {
            if (const auto From = InOut.FindState(T.From))
                T.FromIndex = static_cast<int>(*From);
            else
                InCheck.Fail(Path + "/From", fmt::format("no state named \"{}\"", T.From));
        }
        if (const auto To = InOut.FindState(T.To))
            T.ToIndex = static_cast<int>(*To);
        else
            InCheck.Fail(Path + "/To", fmt::format("no state named \"{}\"", T.To));
        for (std::size_t C = 0; C < T.Conditions.size(); ++C)
        {
            AnimatorCondition& Condition = T.Conditions[C];
            // Goes through the key, as FindParameter takes no name, so PrepareParameters must have
            // run.
            if (const auto P = InOut.FindParameter(AnimatorController::KeyOf(Condition.Parameter)))
                Condition.ParameterIndex = static_cast<int>(*P);
            else
                InCheck.Fail(fmt::format("{}/Conditions/{}/Parameter", Path, C),
                             fmt::format("no parameter named \"{}\"", Condition.Parameter));
        }
    }
}
} // namespace

bool AnimatorController::Prepare(const std::string& InFile, std::vector<std::string>& OutErrors)
{
    Checker Check(InFile, OutErrors);
    // PrepareClips only appends to these two lists, so they must be empty when it starts, or a
    // second Prepare would keep targets that no clip animates now.
    Targets.clear();
    TargetProperties.clear();
    PrepareParameters(Parameters, Check);
    PrepareClips(*this, Check);
    PrepareStates(*this, Check);
    PrepareTransitions(*this, Check);
    bPrepared = Check.Ok();
    return bPrepared;
}

} // namespace Engine
