#pragma once
// A keyframed clip: tracks of the local position, rotation or scale of named objects under an animator, and
// events at keyed times. Keys are in seconds from the clip's start, in rising order; a rotation key is Euler
// degrees (about x, then y, then z). Between keys a value moves linearly, smoothly (easing in and out of each
// key) or in steps; before the first key and after the last it holds.
// A looping clip wraps at Length; any other holds its last pose once it has played through.

#include "engine/core/Json.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

enum class EAnimatedProperty : std::uint8_t
{
    Position,
    Rotation,
    Scale
};

enum class EKeyBlend : std::uint8_t
{
    Linear,
    Smooth,
    Step
};

struct AnimationKey
{
    float Time = 0.0f;
    glm::vec3 Value{0.0f};

    static void Describe(Fields<AnimationKey>& InFields);
};

struct AnimationTrack
{
    /// The name of the animated object: the animator's own, or one of its descendants'.
    std::string Target;
    EAnimatedProperty Property = EAnimatedProperty::Position;
    EKeyBlend Blend = EKeyBlend::Linear;
    std::vector<AnimationKey> Keys;

    static void Describe(Fields<AnimationTrack>& InFields);

    glm::vec3 SampleVector(float InTime) const;
    glm::quat SampleRotation(float InTime) const;

    // Made when the clip is prepared: the keys' rotations, and the target's place in its controller.
    std::vector<glm::quat> Rotations;
    int TargetIndex = -1;

private:
    /// The key before InTime and how far the way to the next one it is, eased.
    std::pair<std::size_t, float> Locate(float InTime) const;
};

/// A named method called on the components of the animator's object when its time is passed.
struct AnimationEvent
{
    float Time = 0.0f;
    std::string Method;

    static void Describe(Fields<AnimationEvent>& InFields);
};

struct AnimationClip
{
    std::string Name;
    /// Seconds.
    float Length = 1.0f;
    bool bLoop = true;
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationEvent> Events;

    static void Describe(Fields<AnimationClip>& InFields);

    /// The clip's own time after InPlayed seconds of playing.
    float LocalTime(double InPlayed) const;

    /// Calls InVisit(index) for each event whose time is passed while playing on from InFrom to InTo seconds,
    /// in order: once per pass, so a looping clip's event comes once for every loop the step covers. An event
    /// at the very start is passed on the first step; one at the end of a clip that holds, on reaching it.
    template <class F>
    void ForEventsPassed(double InFrom, double InTo, F&& InVisit) const
    {
        if (InTo <= InFrom || Events.empty())
            return;
        if (!bLoop || Length <= 0.0f)
        {
            for (std::size_t I = 0; I < Events.size(); ++I)
            {
                const double T = Events[I].Time;
                const bool bInside = InFrom <= T && T < InTo && T < Length;
                const bool bAtEnd = T >= Length && InFrom < Length && InTo >= Length;
                if (bInside || bAtEnd)
                    InVisit(I);
            }
            return;
        }
        // A step never covers more than a few loops; the bound keeps a broken clip from stalling the frame.
        constexpr double MaxLoopsPerStep = 64.0;
        const double First = std::floor(InFrom / Length);
        const double Last = std::min(std::floor(InTo / Length), First + MaxLoopsPerStep);
        for (double Loop = First; Loop <= Last; Loop += 1.0)
            for (std::size_t I = 0; I < Events.size(); ++I)
            {
                const double T = Loop * Length + std::fmod(static_cast<double>(Events[I].Time), Length);
                if (InFrom <= T && T < InTo)
                    InVisit(I);
            }
    }
};

} // namespace Engine
