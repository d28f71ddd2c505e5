/*
 * Plays PCM clips through SDL_mixer, on channels divided into music, interface and effects. Load
 * wraps the samples as a WAV for the mixer to convert, and Play picks a channel of the group and
 * records a fresh voice number for it in ChannelVoice. SetVolume and Stop look the channel up by
 * that number, so a voice whose channel has been taken over no longer affects it. The finished mix
 * passes through Limit on its way out. Without a device clips still load and report a length, but
 * nothing plays.
 */
#include "platform/desktop/SdlSpeaker.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <span>

namespace Platform
{

using namespace Engine::Device;

namespace
{
constexpr int MusicTag = 2;
constexpr int InterfaceTag = 1;
constexpr int EffectsTag = 0;
// Channel 0 is music's alone, 1 to 7 serve the interface, and those from 8 up the effects.
constexpr int FirstEffectsChannel = 8;

int TagOf(EChannelGroup InGroup)
{
    switch (InGroup)
    {
    case EChannelGroup::Music:
        return MusicTag;
    case EChannelGroup::Interface:
        return InterfaceTag;
    case EChannelGroup::Effects:
        break;
    }
    return EffectsTag;
}

// Writes the lowest byte first, as WAV requires: 0x0102 in two bytes becomes 02 01.
void PutLittle(std::vector<std::uint8_t>& OutBytes, std::uint32_t InValue, int InBytes)
{
    for (int I = 0; I < InBytes; ++I)
        OutBytes.push_back(static_cast<std::uint8_t>(InValue >> (8 * I)));
}

/// The PCM as a WAV file in memory: the mixer's own loader then converts it to the device's format.
std::vector<std::uint8_t> WaveFile(const PcmView& InPcm)
{
    const std::uint32_t DataBytes = static_cast<std::uint32_t>(InPcm.Samples.size() * sizeof(std::int16_t));
    const std::uint32_t Channels = static_cast<std::uint32_t>(InPcm.Channels);
    const std::uint32_t Rate = static_cast<std::uint32_t>(InPcm.SampleRate);
    std::vector<std::uint8_t> Bytes;
    Bytes.reserve(44 + DataBytes);
    auto Tag = [&Bytes](const char* InTag) { Bytes.insert(Bytes.end(), InTag, InTag + 4); };
    Tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 gives 36, plus the
    // samples.
    PutLittle(Bytes, 36 + DataBytes, 4);
    Tag("WAVE");
    Tag("fmt ");
    PutLittle(Bytes, 16, 4);
    PutLittle(Bytes, 1, 2); // integer PCM
    PutLittle(Bytes, Channels, 2);
    PutLittle(Bytes, Rate, 4);
    // Bytes a second, at two bytes a sample: 48000 Hz in stereo gives 192000. The next field is
    // the size of one frame, here 4.
    PutLittle(Bytes, Rate * Channels * 2, 4);
    PutLittle(Bytes, Channels * 2, 2);
    PutLittle(Bytes, 16, 2);
    Tag("data");
    PutLittle(Bytes, DataBytes, 4);
    for (std::int16_t Sample : InPcm.Samples)
        PutLittle(Bytes, static_cast<std::uint16_t>(Sample), 2);
    return Bytes;
}
} // namespace

SdlSpeaker::SdlSpeaker() : Limit(Rate, 2), ChannelVoice(ChannelCount, 0)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Engine::Log::Info(fmt::format("No sound: {}", SDL_GetError()));
        return;
    }
    bAudio = true;
    // Without a device the subsystem stays up till the end: taking it down takes a tenth of a second, on the
    // way to the first frame.
    if (Mix_OpenAudioDevice(Rate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0)
    {
        Engine::Log::Info(fmt::format("No sound: {}", Mix_GetError()));
        return;
    }
    // No format changes were allowed in the call above, so the mix is float stereo at Rate
    // whatever the hardware uses; LimitMix and the length worked out in Load depend on that.
    bOpen = true;
    Mix_AllocateChannels(ChannelCount);
    Mix_GroupChannel(0, MusicTag);
    Mix_GroupChannels(1, FirstEffectsChannel - 1, InterfaceTag);
    Mix_GroupChannels(FirstEffectsChannel, ChannelCount - 1, EffectsTag);
    Mix_SetPostMix(&SdlSpeaker::LimitMix, this);
}

SdlSpeaker::~SdlSpeaker()
{
    if (bOpen)
    {
        // Playback stops and the callback is removed before anything is freed, so that the audio
        // thread no longer reaches this object or its chunks. Chunks are freed while the mixer is
        // still open.
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        for (auto& [Id, Clip] : Clips)
            Mix_FreeChunk(Clip.Chunk);
        Clips.clear();
        Mix_CloseAudio();
    }
    if (bAudio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_mixer calls this on the audio thread. The stream holds interleaved floats, so 8192 bytes are
// 2048 samples, or 1024 stereo frames.
void SdlSpeaker::LimitMix(void* InSelf, std::uint8_t* InOutStream, int InBytes)
{
    float* Samples = reinterpret_cast<float*>(InOutStream);
    static_cast<SdlSpeaker*>(InSelf)->Limit.Process(
        std::span<float>(Samples, static_cast<std::size_t>(InBytes) / sizeof(float)));
}

std::optional<SpeakerClip> SdlSpeaker::Load(const PcmView& InPcm)
{
    const bool bRate = InPcm.SampleRate == 48000 || InPcm.SampleRate == 44100;
    const bool bChannels = InPcm.Channels == 1 || InPcm.Channels == 2;
    // The channel count is checked first, which keeps the remainder from dividing by zero; a clip
    // ending in a partial frame is refused.
    if (!bRate || !bChannels || InPcm.Samples.size() % static_cast<std::size_t>(InPcm.Channels) != 0)
        return std::nullopt;
    Held Made;
    const std::size_t Frames = InPcm.Samples.size() / static_cast<std::size_t>(InPcm.Channels);
    Made.Seconds = static_cast<double>(Frames) / InPcm.SampleRate;
    if (bOpen)
    {
        const std::vector<std::uint8_t> File = WaveFile(InPcm);
        // The loader reads and converts everything before it returns, so File may go at the end of
        // this block; the 1 has it free the stream.
        Made.Chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(File.data(), static_cast<int>(File.size())), 1);
        if (!Made.Chunk)
        {
            Engine::Log::Error(fmt::format("The mixer refused a clip: {}", Mix_GetError()));
            return std::nullopt;
        }
        // What the device will play, after conversion to its rate.
        Made.Seconds = static_cast<double>(Made.Chunk->alen) / (sizeof(float) * 2 * Rate);
    }
    const SpeakerClip Id{++LastClip};
    Clips.emplace(Id.Id, Made);
    return Id;
}

void SdlSpeaker::Unload(SpeakerClip InClip)
{
    const auto It = Clips.find(InClip.Id);
    if (It == Clips.end())
        return;
    // A clip loaded without a device has no chunk.
    if (It->second.Chunk)
        Mix_FreeChunk(It->second.Chunk); // halts the channels that play it first
    Clips.erase(It);
}

double SdlSpeaker::Length(SpeakerClip InClip) const
{
    const auto It = Clips.find(InClip.Id);
    return It == Clips.end() ? 0.0 : It->second.Seconds;
}

std::optional<SpeakerVoice> SdlSpeaker::Play(SpeakerClip InClip, EChannelGroup InGroup, float InVolume, bool bInLoop)
{
    const auto It = Clips.find(InClip.Id);
    if (!bOpen || It == Clips.end() || !It->second.Chunk)
        return std::nullopt;
    const int Tag = TagOf(InGroup);
    // When the whole group is busy, its longest-playing channel is taken and its sound cut off.
    // Music has one channel, so a new piece replaces the current one.
    int Channel = Mix_GroupAvailable(Tag);
    if (Channel < 0)
        Channel = Mix_GroupOldest(Tag);
    if (Channel < 0)
        return std::nullopt;
    // Set before playing, so that the clip does not start at the volume the channel's last sound
    // left behind. A volume of 0.5 becomes 64 of 128.
    Mix_Volume(Channel, Engine::RoundToInt(std::clamp(InVolume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(Channel, It->second.Chunk, bInLoop ? -1 : 0) < 0)
        return std::nullopt;
    const SpeakerVoice Voice{++LastVoice};
    // Overwriting the entry is what retires the voice that held this channel before.
    ChannelVoice[static_cast<std::size_t>(Channel)] = Voice.Id;
    return Voice;
}

int SdlSpeaker::ChannelOf(SpeakerVoice InVoice) const
{
    if (!bOpen || InVoice.Id == 0)
        return -1;
    // Entries are not cleared when a sound ends, so a match counts only while the channel still
    // plays.
    for (int C = 0; C < ChannelCount; ++C)
        if (ChannelVoice[static_cast<std::size_t>(C)] == InVoice.Id)
            return Mix_Playing(C) ? C : -1;
    return -1;
}

void SdlSpeaker::SetVolume(SpeakerVoice InVoice, float InVolume)
{
    if (const int Channel = ChannelOf(InVoice); Channel >= 0)
        Mix_Volume(Channel, Engine::RoundToInt(std::clamp(InVolume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlSpeaker::Stop(SpeakerVoice InVoice)
{
    if (const int Channel = ChannelOf(InVoice); Channel >= 0)
        Mix_HaltChannel(Channel);
}

bool SdlSpeaker::IsAnyPlaying() const
{
    return bOpen && Mix_Playing(-1) > 0;
}

} // namespace Platform
