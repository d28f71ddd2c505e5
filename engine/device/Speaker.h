#pragma once
// The device's mixer, as narrow as the game needs it.
// - Clips are 16-bit PCM at 48 kHz or 44.1 kHz, mono or stereo, interleaved; the speaker copies what it loads.
// - A voice is one play of a clip on a channel group. Effects and interface sounds overlap; the music group has
//   one voice, which loops, and a new play there replaces it.
// - Volumes go from 0 to 1.
// - A speaker without a device still takes every call, keeps clip lengths, and plays nothing: no sound is a
//   silent game, never a failure.

#include <cstdint>
#include <optional>
#include <span>

namespace Engine::Device
{

struct PcmView
{
    int SampleRate = 48000;
    int Channels = 1;
    std::span<const std::int16_t> Samples; // frames times channels
};

enum class EChannelGroup : std::uint8_t
{
    Effects,
    Interface,
    Music
};

struct SpeakerClip
{
    std::uint32_t Id = 0;
    bool operator==(const SpeakerClip&) const = default;
};

struct SpeakerVoice
{
    std::uint32_t Id = 0;
    bool operator==(const SpeakerVoice&) const = default;
};

class Speaker
{
public:
    virtual ~Speaker() = default;

    /// False when no audio device could be opened: every call below is then a no-op.
    virtual bool HasDevice() const = 0;

    /// Copies a clip in; none when the format is not one of those above.
    virtual std::optional<SpeakerClip> Load(const PcmView& InPcm) = 0;
    virtual void Unload(SpeakerClip InClip) = 0;
    /// Seconds; 0 for a clip the speaker does not hold.
    virtual double Length(SpeakerClip InClip) const = 0;

    /// Starts the clip on a free voice of the group, or on the group's oldest one when all are busy; looping
    /// when asked. None when nothing plays (no device, an unknown clip).
    virtual std::optional<SpeakerVoice> Play(SpeakerClip InClip, EChannelGroup InGroup, float InVolume,
                                             bool bInLoop) = 0;
    /// Both do nothing once the voice has ended or its channel went to another.
    virtual void SetVolume(SpeakerVoice InVoice, float InVolume) = 0;
    virtual void Stop(SpeakerVoice InVoice) = 0;
};

} // namespace Engine::Device
