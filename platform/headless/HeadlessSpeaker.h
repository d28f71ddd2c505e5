#pragma once
// A speaker with no sound: it keeps what it was given and records every play, for tests and the pilot.
// Voices end only when stopped or replaced; the recording says what was asked, and when on its clock. Mixdown
// sums it the way a device's mixer would, before the device limits it.

#include "engine/device/Speaker.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Platform
{

class HeadlessSpeaker final : public Engine::Device::Speaker
{
public:
    struct HeldClip
    {
        int SampleRate = 0;
        int Channels = 0;
        std::vector<std::int16_t> Samples;
    };

    struct Played
    {
        Engine::Device::SpeakerVoice Voice;
        Engine::Device::SpeakerClip Clip;
        Engine::Device::EChannelGroup Group = Engine::Device::EChannelGroup::Effects;
        float Volume = 0.0f; // the latest volume
        bool bLoop = false;
        bool bStopped = false;
        double StartedAt = 0.0;
        std::optional<double> StoppedAt;
    };

    /// False makes it a speaker whose device could not be opened.
    explicit HeadlessSpeaker(bool bInHasDevice = true) : bDevice(bInHasDevice) {}

    bool HasDevice() const override { return bDevice; }
    std::optional<Engine::Device::SpeakerClip> Load(const Engine::Device::PcmView& InPcm) override;
    void Unload(Engine::Device::SpeakerClip InClip) override { Clips.erase(InClip.Id); }
    double Length(Engine::Device::SpeakerClip InClip) const override;
    std::optional<Engine::Device::SpeakerVoice> Play(Engine::Device::SpeakerClip InClip,
                                                     Engine::Device::EChannelGroup InGroup, float InVolume,
                                                     bool bInLoop) override;
    void SetVolume(Engine::Device::SpeakerVoice InVoice, float InVolume) override;
    void Stop(Engine::Device::SpeakerVoice InVoice) override;

    /// The time that plays and stops are recorded at; without one everything happens at 0.
    std::function<double()> Clock;

    /// The clips held now, by id.
    std::map<std::uint32_t, HeldClip> Clips;
    /// Every play, in order.
    std::vector<Played> Plays;

    const HeldClip* ClipOf(const Played& InPlay) const;
    /// The plays not stopped, in one group.
    std::vector<Played> Sounding(Engine::Device::EChannelGroup InGroup) const;
    /// What the recording puts out from InFrom to InTo on the clock, as 48 kHz stereo, interleaved: every 48 kHz
    /// clip held now, at its voice's latest volume, mono on both sides, a loop repeated until it stopped.
    std::vector<float> Mixdown(double InFrom, double InTo) const;

private:
    Played* Find(Engine::Device::SpeakerVoice InVoice);
    double Now() const { return Clock ? Clock() : 0.0; }
    void End(Played& InPlay);

    bool bDevice;
    std::uint32_t LastClip = 0;
    std::uint32_t LastVoice = 0;
};

} // namespace Platform
