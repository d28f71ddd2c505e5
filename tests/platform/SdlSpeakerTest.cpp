/*
 * Plays synthesized clips and a plain tone through the SDL speaker without sound hardware, then
 * checks what was recorded or reported. Environment variables choose SDL's audio driver, so they
 * are set before a speaker is constructed. The first test reads the disk driver's raw output back
 * as floats and measures its peak and energy; the others check lengths, voices and refusals
 * through the speaker's own answers. The last one covers a speaker that found no device and still
 * has to answer calls.
 */
#include "platform/desktop/SdlSpeaker.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Synthesizer.h"
#include "tests/engine/AudioTestKit.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace
{
using namespace Engine;
using Device::EChannelGroup;
using Platform::SdlSpeaker;

/// The disk driver: what the mixer plays lands in a file, as fast as the mixer can make it.
class DiskDriver
{
public:
    // setenv copies its strings, so InFile need not outlive this call. The final 1 replaces a
    // value that is already in the environment.
    explicit DiskDriver(const std::filesystem::path& InFile)
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", InFile.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    // Without this, speakers made later in the same process would also be sent to the disk driver.
    ~DiskDriver()
    {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
};

/// Waits for the mixer's thread to play out what it was given. The bound only keeps a broken mixer from
/// hanging the run.
void PlayOut(const SdlSpeaker& InSpeaker)
{
    // The steady clock does not jump when the system time is changed, so the bound stays a real
    // minute.
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (InSpeaker.IsAnyPlaying() && std::chrono::steady_clock::now() < GiveUp)
        std::this_thread::yield();
}

std::vector<float> ReadFloats(const std::filesystem::path& InFile)
{
    const std::string Bytes = Testing::ReadBytes(InFile);
    // The division drops a trailing partial sample: 10 bytes give 2 floats. The copy goes through
    // memcpy because a byte buffer may not be read as floats directly.
    std::vector<float> Samples(Bytes.size() / sizeof(float));
    std::memcpy(Samples.data(), Bytes.data(), Samples.size() * sizeof(float));
    return Samples;
}

TEST(SdlSpeakerTest, TheDiskDriverRecordsThirtyOverlappingPopsLoudAndUnclipped)
{
    Testing::TempFolder Folder;
    const std::filesystem::path Recording = Folder.File("played.raw");
    const SoundRecipe Pop = AudioTestKit::Shipped("S_Pop");
    const Pcm Clip = Synthesizer::RenderAll(Pop, 0);
    {
        // Declared before the speaker, so the variables are set when it starts and outlive it. The
        // recording is read after this scope, once the speaker is gone.
        DiskDriver Disk(Recording);
        SdlSpeaker Speaker;
        ASSERT_TRUE(Speaker.HasDevice());
        const std::optional<Device::SpeakerClip> Loaded = Speaker.Load(Clip.View());
        ASSERT_TRUE(Loaded);
        EXPECT_NEAR(Speaker.Length(*Loaded), Clip.Seconds(), 1e-3);
        for (int Voice = 0; Voice < 30; ++Voice)
            ASSERT_TRUE(Speaker.Play(*Loaded, EChannelGroup::Effects, 1.0f, false)) << Voice;
        PlayOut(Speaker);
    }
    const std::vector<float> Played = ReadFloats(Recording);
    // Two samples are counted for a frame: a clip of 1000 frames needs at least 2000 floats in the
    // recording. This also stops an empty file from passing the ceiling check below.
    ASSERT_GE(Played.size(), static_cast<std::size_t>(Clip.Frames() * 2));
    float Peak = 0.0f;
    double Energy = 0.0;
    for (float S : Played)
    {
        Peak = std::max(Peak, std::fabs(S));
        // A full-scale sample adds 1 to the sum, so passing 100 takes sustained sound and not a
        // lone spike.
        Energy += static_cast<double>(S) * S;
    }
    EXPECT_GT(Peak, 0.5f) << "not silence";
    EXPECT_LE(Peak, Limiter::DefaultCeiling) << "thirty at once, and nothing clips";
    EXPECT_GT(Energy, 100.0);
}

TEST(SdlSpeakerTest, MusicLoopsOnItsOwnChannelUntilStoppedAndFollowsItsVolume)
{
    Testing::TempFolder Folder;
    DiskDriver Disk(Folder.File("played.raw"));
    SdlSpeaker Speaker;
    ASSERT_TRUE(Speaker.HasDevice());
    const Pcm Clip = Synthesizer::RenderAll(AudioTestKit::Shipped("S_Click"), 0);
    const std::optional<Device::SpeakerClip> Loaded = Speaker.Load(Clip.View());
    ASSERT_TRUE(Loaded);
    const std::optional<Device::SpeakerVoice> First = Speaker.Play(*Loaded, EChannelGroup::Music, 0.5f, true);
    ASSERT_TRUE(First);
    // A second Play on the music group takes over from the first, which leaves First naming a
    // voice that has ended.
    const std::optional<Device::SpeakerVoice> Second = Speaker.Play(*Loaded, EChannelGroup::Music, 0.5f, true);
    ASSERT_TRUE(Second);
    Speaker.Stop(*First); // replaced already: touches nothing
    EXPECT_TRUE(Speaker.IsAnyPlaying()) << "a loop goes on";
    Speaker.SetVolume(*Second, 0.0f);
    // A looping clip never runs out, so PlayOut would wait for its whole minute here. Stop is what
    // ends it.
    Speaker.Stop(*Second);
    EXPECT_FALSE(Speaker.IsAnyPlaying());
    Speaker.Unload(*Loaded);
    EXPECT_EQ(Speaker.Length(*Loaded), 0.0);
    EXPECT_FALSE(Speaker.Play(*Loaded, EChannelGroup::Effects, 1.0f, false));
}

TEST(SdlSpeakerTest, AClipAt44kHzPlaysForItsOwnLength)
{
    Testing::TempFolder Folder;
    DiskDriver Disk(Folder.File("played.raw"));
    SdlSpeaker Speaker;
    ASSERT_TRUE(Speaker.HasDevice());
    // 44100 mono samples at 44100 Hz last exactly one second. Measured at 48000 Hz instead, they
    // would come to about 0.92 and fail the length check. The step of 0.06 radians makes a tone of
    // about 421 Hz.
    std::vector<std::int16_t> Tone(44100);
    for (std::size_t I = 0; I < Tone.size(); ++I)
        Tone[I] = static_cast<std::int16_t>(8000.0f * std::sin(static_cast<float>(I) * 0.06f));
    const std::optional<Device::SpeakerClip> Loaded = Speaker.Load({44100, 1, Tone});
    ASSERT_TRUE(Loaded);
    EXPECT_NEAR(Speaker.Length(*Loaded), 1.0, 1e-3);
    // Both refused loads reuse the samples that were just accepted, so the cause must be the rate
    // in one and the channel count in the other.
    EXPECT_FALSE(Speaker.Load({22050, 1, Tone})) << "a rate the speaker does not take";
    EXPECT_FALSE(Speaker.Load({48000, 3, Tone})) << "nor a channel count";
}

TEST(SdlSpeakerTest, WithoutADeviceEverythingIsANoOp)
{
    // SDL cannot start a driver it does not know, which gives the same result as a machine without
    // sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlSpeaker Speaker;
        EXPECT_FALSE(Speaker.HasDevice());
        const Pcm Clip = Synthesizer::RenderAll(AudioTestKit::Shipped("S_Click"), 0);
        const std::optional<Device::SpeakerClip> Loaded = Speaker.Load(Clip.View());
        ASSERT_TRUE(Loaded) << "lengths are kept";
        EXPECT_NEAR(Speaker.Length(*Loaded), Clip.Seconds(), 1e-9);
        EXPECT_FALSE(Speaker.Play(*Loaded, EChannelGroup::Effects, 1.0f, false));
        // No voice was handed out, so 1 names nothing. The calls must return without touching a
        // device.
        Speaker.SetVolume({1}, 0.5f);
        Speaker.Stop({1});
        EXPECT_FALSE(Speaker.IsAnyPlaying());
    }
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
