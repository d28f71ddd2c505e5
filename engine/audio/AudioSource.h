#pragma once
// A component that plays clips through the world's sound library.
// - Play starts the source's own clip, from its start, looping when bLoop is set; PlayOneShot adds a clip that
//   plays once over whatever else the source plays. Stop ends them all.
// - A clip that is not rendered yet renders at once, except a sequence (music), which renders in the task phase:
//   the source is playing from the call on and is heard once the clip is ready.
// - The volume applies to every voice, those already playing too.
// - Disabling or destroying the source stops it. IsPlaying follows unscaled time, as the speaker does.

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/device/Speaker.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace Engine
{
template <class T>
class Fields;

class AudioSource : public Component
{
public:
    AudioClip Clip;
    bool bLoop = false;
    Device::EChannelGroup Group = Device::EChannelGroup::Effects;

    static void Describe(Fields<AudioSource>& InFields);

    void Play();
    void PlayOneShot(const AudioClip& InClip, float InVolumeScale = 1.0f);
    void Stop();
    /// True while any voice sounds, and while the source's own clip waits for its render.
    bool IsPlaying() const;

    float GetVolume() const { return Volume; }
    /// Clamped to 0 to 1.
    void SetVolume(float InVolume);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice
    {
        Device::SpeakerVoice Id;
        double EndsAt = 0.0; // unscaled seconds; never for a loop
        float Scale = 1.0f;
    };

    std::optional<Voice> Start(const AudioClip& InClip, float InScale, bool bInLoop);
    Routine StartWhenRendered(unsigned InPlay);
    double Now() const;
    void Prune();

    float Volume = 1.0f;
    std::optional<Voice> Main;
    std::vector<Voice> Shots;
    bool bWaiting = false;
    unsigned Plays = 0;
    Routine Waiting;
};

} // namespace Engine
