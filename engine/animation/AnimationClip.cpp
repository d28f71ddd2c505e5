/*
 * Lists the JSON fields of clips and samples their keys. A sampler asks Locate for a key and an
 * eased fraction of the way to the next one, then mixes the two values; a fraction of zero returns
 * the first key alone, which is how the ends of a track hold. LocalTime turns seconds played into
 * the time the samplers take.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationJson.h"

namespace Engine
{

void AnimationKey::Describe(Fields<AnimationKey>& InFields)
{
    InFields.Add("Time", &AnimationKey::Time).Add("Value", &AnimationKey::Value);
}

void AnimationTrack::Describe(Fields<AnimationTrack>& InFields)
{
    InFields.Add("Target", &AnimationTrack::Target)
        .Add("Property", &AnimationTrack::Property)
        .Add("Blend", &AnimationTrack::Blend)
        .Add("Keys", &AnimationTrack::Keys);
}

void AnimationEvent::Describe(Fields<AnimationEvent>& InFields)
{
    InFields.Add("Time", &AnimationEvent::Time).Add("Method", &AnimationEvent::Method);
}

void AnimationClip::Describe(Fields<AnimationClip>& InFields)
{
    InFields.Add("Name", &AnimationClip::Name)
        .Add("Length", &AnimationClip::Length)
        .Add("bLoop", &AnimationClip::bLoop)
        .Add("Tracks", &AnimationClip::Tracks)
        .Add("Events", &AnimationClip::Events);
}

// Keys must not be empty and must rise in time, since the search is binary. With smooth keys at 0,
// 1 and 3 seconds, time 1.5 gives key 1 and a raw fraction of 0.25, eased to 0.15625.
std::pair<std::size_t, float> AnimationTrack::Locate(float InTime) const
{
    // Finds the first key strictly later than InTime, so a time that falls exactly on a key starts
    // from that key.
    const auto Next = std::upper_bound(Keys.begin(), Keys.end(), InTime,
                                       [](float InT, const AnimationKey& InKey) { return InT < InKey.Time; });
    if (Next == Keys.begin())
        return {0, 0.0f};
    // The zero fraction also keeps the samplers from reading a key past the last one.
    if (Next == Keys.end())
        return {Keys.size() - 1, 0.0f};
    const std::size_t Before = static_cast<std::size_t>(Next - Keys.begin()) - 1;
    const float Span = Next->Time - Keys[Before].Time;
    float Alpha = Span > 0.0f ? (InTime - Keys[Before].Time) / Span : 1.0f;
    if (Blend == EKeyBlend::Smooth)
        Alpha = Alpha * Alpha * (3.0f - 2.0f * Alpha);
    else if (Blend == EKeyBlend::Step)
        Alpha = 0.0f;
    return {Before, Alpha};
}

glm::vec3 AnimationTrack::SampleVector(float InTime) const
{
    if (Keys.empty())
        return glm::vec3(0.0f);
    const auto [Before, Alpha] = Locate(InTime);
    if (Alpha <= 0.0f)
        return Keys[Before].Value;
    return glm::mix(Keys[Before].Value, Keys[Before + 1].Value, Alpha);
}

// Interpolates the prepared quaternions rather than the Euler keys; Locate's index comes from
// Keys, so Rotations must run parallel to it.
glm::quat AnimationTrack::SampleRotation(float InTime) const
{
    if (Rotations.empty())
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const auto [Before, Alpha] = Locate(InTime);
    if (Alpha <= 0.0f)
        return Rotations[Before];
    return glm::slerp(Rotations[Before], Rotations[Before + 1], Alpha);
}

// With a Length of 2, 5 seconds played gives 1 in a looping clip and 2 in one that holds. A
// looping clip at exactly 2 is back at 0.
float AnimationClip::LocalTime(double InPlayed) const
{
    if (Length <= 0.0f)
        return 0.0f;
    if (!bLoop)
        return static_cast<float>(std::min(InPlayed, static_cast<double>(Length)));
    return static_cast<float>(std::fmod(InPlayed, static_cast<double>(Length)));
}

} // namespace Engine
