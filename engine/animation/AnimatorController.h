#pragma once
// The state machine an animator plays, as content: parameters, clips, states that play a clip, and
// transitions between states. One controller is shared by every animator that names it.
//
//   { "Parameters": [ { "Name": "CurrentState", "Type": "Int" }, { "Name": "Attack", "Type": "Trigger" } ],
//     "Entry": "Idle",
//     "States": [ { "Name": "Idle", "Clip": "Idle" }, { "Name": "Attack", "Clip": "Swing", "Speed": 1.2 } ],
//     "Transitions": [
//       { "To": "Attack", "Conditions": [ { "Parameter": "Attack" } ], "Duration": 0.05 },
//       { "From": "Attack", "To": "Idle", "ExitTime": 1, "Duration": 0.15 } ],
//     "Clips": [ { "Name": "Swing", "Length": 0.6, "bLoop": false, "Tracks": [ ... ],
//                  "Events": [ { "Time": 0.3, "Method": "AnimNotifyHit" } ] } ] }
//
// Rules, checked in this order once a frame, before time moves on; the first transition that may go, goes:
// - Transitions with no From come from any state, and are checked first; they never lead to the state that
//   plays already unless bToSelf says so.
// - A transition may go when all its conditions hold, and, with an ExitTime of 0 or more, once the state has
//   played that many lengths of its clip (1: to its end).
// - An int condition compares the parameter with Value; a trigger condition holds while the trigger is set,
//   and taking the transition resets it. A trigger that no transition takes stays set.
// - Duration is the cross-fade in seconds from the pose shown to the new state's; 0 cuts.
// - The entry state is Entry, or the first state when none is named.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class EParameterType : std::uint8_t
{
    Int,
    Trigger
};

enum class ECompare : std::uint8_t
{
    Equals,
    NotEquals,
    Greater,
    Less
};

struct AnimatorParameter
{
    std::string Name;
    EParameterType Type = EParameterType::Int;
    int Default = 0;

    static void Describe(Fields<AnimatorParameter>& InFields);

    int Key = 0;
};

struct AnimatorCondition
{
    std::string Parameter;
    ECompare Compare = ECompare::Equals;
    int Value = 0;

    static void Describe(Fields<AnimatorCondition>& InFields);

    int ParameterIndex = -1;
};

struct AnimatorState
{
    std::string Name;
    /// The clip it plays; empty: it holds the rest pose.
    std::string Clip;
    float Speed = 1.0f;

    static void Describe(Fields<AnimatorState>& InFields);

    int ClipIndex = -1;
};

struct AnimatorTransition
{
    /// Empty: from any state.
    std::string From;
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    /// In lengths of the state's clip; below 0: none.
    float ExitTime = -1.0f;
    float Duration = 0.1f;
    bool bToSelf = false;

    static void Describe(Fields<AnimatorTransition>& InFields);

    int FromIndex = -1;
    int ToIndex = -1;
};

struct AnimatorController
{
    std::vector<AnimatorParameter> Parameters;
    std::string Entry;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    std::vector<AnimationClip> Clips;

    static void Describe(Fields<AnimatorController>& InFields);
    /// Reads a controller and prepares it (below).
    static std::optional<AnimatorController> Parse(std::string_view InText, const std::string& InFile,
                                                   std::vector<std::string>& OutErrors);

    /// Resolves every name to its index, finds the animated objects' names, and checks that the whole holds
    /// together: known states, clips and parameters, keys in rising time. Errors name InFile and the path.
    bool Prepare(const std::string& InFile, std::vector<std::string>& OutErrors);

    /// A parameter's key for a name; the same for every controller.
    static int KeyOf(std::string_view InName);
    std::optional<std::size_t> FindParameter(int InKey) const;
    std::optional<std::size_t> FindState(std::string_view InName) const;

    // Made by Prepare.
    bool bPrepared = false;
    int EntryIndex = 0;
    /// The names of the objects the clips animate, and for each a mask of the properties animated
    /// (bit 0 position, 1 rotation, 2 scale).
    std::vector<std::string> Targets;
    std::vector<std::uint8_t> TargetProperties;
};

} // namespace Engine
