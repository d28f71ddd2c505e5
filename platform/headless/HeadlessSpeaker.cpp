/*
 * Clips are copied in by Load, each Play appends a record to Plays, and stopping only marks that
 * record with a time, so the whole history stays available. Mixdown replays the history against
 * the clips still held and gives back samples. Ids come from counters that only go up, so an id
 * from an unloaded clip is not handed out again for a new one.
 */
#include "platform/headless/HeadlessSpeaker.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

using namespace Engine::Device;

std::optional<SpeakerClip> HeadlessSpeaker::Load(const PcmView& InPcm)
{
    const bool bRate = InPcm.SampleRate == 48000 || InPcm.SampleRate == 44100;
    const bool bChannels = InPcm.Channels == 1 || InPcm.Channels == 2;
    // Samples are interleaved, so a stereo clip with an odd number of them would end in half a
    // frame and is refused. An empty clip passes.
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
    // A frame is one sample for each channel: 96000 stereo samples are 48000 frames, which is one
    // second at 48 kHz.
    const std::size_t Frames = C.Samples.size() / static_cast<std::size_t>(C.Channels);
    return static_cast<double>(Frames) / C.SampleRate;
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
                End(P);
    const SpeakerVoice Made{++LastVoice};
    Plays.push_back({Made, InClip, InGroup, InVolume, bInLoop, false, Now(), std::nullopt});
    return Made;
}

HeadlessSpeaker::Played* HeadlessSpeaker::Find(SpeakerVoice InVoice)
{
    // A stopped voice is not found, so a late Stop or SetVolume on it does nothing.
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
        End(*P);
}

void HeadlessSpeaker::End(Played& InPlay)
{
    // The time of the first stop is kept; ending the same play again does not move it.
    if (!InPlay.bStopped)
        InPlay.StoppedAt = Now();
    InPlay.bStopped = true;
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

std::vector<float> HeadlessSpeaker::Mixdown(double InFrom, double InTo) const
{
    constexpr int Rate = 48000;
    const auto Frames = static_cast<std::int64_t>(std::max(0.0, InTo - InFrom) * Rate);
    std::vector<float> Mix(static_cast<std::size_t>(Frames) * 2, 0.0f);
    for (const Played& P : Plays)
    {
        const HeldClip* Clip = ClipOf(P);
        // Nothing is resampled here. An empty clip must be skipped as well, because the loop below
        // takes a remainder by ClipFrames. A play whose clip was unloaded is silent.
        if (!Clip || Clip->SampleRate != Rate || Clip->Samples.empty())
            continue;
        const auto Channels = static_cast<std::size_t>(Clip->Channels);
        const std::size_t ClipFrames = Clip->Samples.size() / Channels;
        // Start is the output frame where the play begins and is negative when it began before
        // InFrom. With InFrom 1.0 and StartedAt 0.5 it is -24000, so output frame 0 reads clip
        // frame 24000.
        const auto Start = static_cast<std::int64_t>(std::llround((P.StartedAt - InFrom) * Rate));
        const double Ends = std::min(P.StoppedAt.value_or(InTo), InTo);
        const auto Stop = std::min(Frames, static_cast<std::int64_t>(std::llround((Ends - InFrom) * Rate)));
        for (std::int64_t Out = std::max<std::int64_t>(Start, 0); Out < Stop; ++Out)
        {
            std::size_t In = static_cast<std::size_t>(Out - Start);
            if (P.bLoop)
                In %= ClipFrames;
            else if (In >= ClipFrames)
                break;
            for (std::size_t Side = 0; Side < 2; ++Side)
            {
                // Stereo takes the sample of its own side, mono takes sample 0 for both. The sum
                // is not clamped, so overlapping plays can go past 1.0.
                const std::int16_t Sample = Clip->Samples[In * Channels + (Channels == 2 ? Side : 0)];
                Mix[static_cast<std::size_t>(Out) * 2 + Side] += P.Volume * static_cast<float>(Sample) / 32768.0f;
            }
        }
    }
    return Mix;
}

} // namespace Platform
