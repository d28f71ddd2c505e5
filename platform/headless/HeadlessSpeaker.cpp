#include "platform/headless/HeadlessSpeaker.h"

namespace Platform
{

using namespace Engine::Device;

std::optional<SpeakerClip> HeadlessSpeaker::Load(const PcmView& InPcm)
{
    const bool bRate = InPcm.SampleRate == 48000 || InPcm.SampleRate == 44100;
    const bool bChannels = InPcm.Channels == 1 || InPcm.Channels == 2;
    if (!bRate || !bChannels || InPcm.Samples.size() % static_cast<std::size_t>(InPcm.Channels) != 0)
        return std::nullopt;
    const SpeakerClip Made{++LastClip};
    Clips[Made.Id] = HeldClip{InPcm.SampleRate, InPcm.Channels, {InPcm.Samples.begin(), InPcm.Samples.end()}};
    return Made;
}

double HeadlessSpeaker::Length(SpeakerClip InClip) const
{
    const auto It = Clips.find(InClip.Id);
    if (It == Clips.end())
        return 0.0;
    const HeldClip& C = It->second;
    return static_cast<double>(C.Samples.size() / static_cast<std::size_t>(C.Channels)) / C.SampleRate;
}

std::optional<SpeakerVoice> HeadlessSpeaker::Play(SpeakerClip InClip, EChannelGroup InGroup, float InVolume,
                                                  bool bInLoop)
{
    if (!bDevice || !Clips.contains(InClip.Id))
        return std::nullopt;
    // The music group has one voice: a new play takes it over.
    if (InGroup == EChannelGroup::Music)
        for (Played& P : Plays)
            if (P.Group == EChannelGroup::Music)
                P.bStopped = true;
    const SpeakerVoice Made{++LastVoice};
    Plays.push_back({Made, InClip, InGroup, InVolume, bInLoop, false});
    return Made;
}

HeadlessSpeaker::Played* HeadlessSpeaker::Find(SpeakerVoice InVoice)
{
    for (Played& P : Plays)
        if (P.Voice == InVoice && !P.bStopped)
            return &P;
    return nullptr;
}

void HeadlessSpeaker::SetVolume(SpeakerVoice InVoice, float InVolume)
{
    if (Played* P = Find(InVoice))
        P->Volume = InVolume;
}

void HeadlessSpeaker::Stop(SpeakerVoice InVoice)
{
    if (Played* P = Find(InVoice))
        P->bStopped = true;
}

const HeadlessSpeaker::HeldClip* HeadlessSpeaker::ClipOf(const Played& InPlay) const
{
    const auto It = Clips.find(InPlay.Clip.Id);
    return It == Clips.end() ? nullptr : &It->second;
}

std::vector<HeadlessSpeaker::Played> HeadlessSpeaker::Sounding(EChannelGroup InGroup) const
{
    std::vector<Played> Found;
    for (const Played& P : Plays)
        if (P.Group == InGroup && !P.bStopped)
            Found.push_back(P);
    return Found;
}

} // namespace Platform
