#pragma once
// The speaker on the desktop: SDL's mixer at 48 kHz, stereo, in float.
// - Channel 0 is the music's, 1 to 7 the interface's, the rest the effects'. A group with every channel busy
//   gives its oldest voice to the new sound.
// - The mixed float stream goes through a limiter before the device converts it, so that thirty effects at
//   once never clip.
// - SDL_AUDIODRIVER=disk records what plays into SDL_DISKAUDIOFILE, as raw 32-bit float stereo frames.
// - No device (none present, or none that opens) leaves a silent speaker that still keeps clip lengths.

#include "engine/audio/Limiter.h"
#include "engine/device/Speaker.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Platform
{

class SdlSpeaker final : public Engine::Device::Speaker
{
public:
    static constexpr int Rate = 48000;
    static constexpr int ChannelCount = 48;

    SdlSpeaker();
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    bool HasDevice() const override { return bOpen; }
    std::optional<Engine::Device::SpeakerClip> Load(const Engine::Device::PcmView& InPcm) override;
    void Unload(Engine::Device::SpeakerClip InClip) override;
    double Length(Engine::Device::SpeakerClip InClip) const override;
    std::optional<Engine::Device::SpeakerVoice> Play(Engine::Device::SpeakerClip InClip,
                                                     Engine::Device::EChannelGroup InGroup, float InVolume,
                                                     bool bInLoop) override;
    void SetVolume(Engine::Device::SpeakerVoice InVoice, float InVolume) override;
    void Stop(Engine::Device::SpeakerVoice InVoice) override;

    /// True while any channel plays.
    bool IsAnyPlaying() const;

private:
    struct Held
    {
        Mix_Chunk* Chunk = nullptr; // none without a device
        double Seconds = 0.0;
    };

    static void LimitMix(void* InSelf, std::uint8_t* InOutStream, int InBytes);
    /// The channel that still plays the voice, or -1.
    int ChannelOf(Engine::Device::SpeakerVoice InVoice) const;

    bool bAudio = false;   // SDL's audio is up
    bool bOpen = false;    // and the device open
    Engine::Limiter Limit; // touched only on the mixer's thread once the device is open
    std::unordered_map<std::uint32_t, Held> Clips;
    std::vector<std::uint32_t> ChannelVoice;
    std::uint32_t LastClip = 0;
    std::uint32_t LastVoice = 0;
};

} // namespace Platform
