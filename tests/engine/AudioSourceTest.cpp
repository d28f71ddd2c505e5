/*
 * Plays clips through audio sources in a world stepped by hand and checks what reaches a headless
 * speaker, which keeps a record of every voice with its group, volume, loop flag and stopped
 * state. The fixture ties one speaker, one world and one sound library together; a test looks up a
 * clip, starts it on a source and steps the world so that rendering and playing time move on. The
 * later tests leave playback and cover how clips are read from and written to JSON, how bad
 * recipes are reported and where recipe text is read from.
 */
#include "engine/audio/AudioSource.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/SoundAsset.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessSpeaker.h"
#include "tests/engine/AudioTestKit.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace
{
using namespace Engine;
using Device::EChannelGroup;

constexpr float Frame = 1.0f / 60;

class AudioSourceTest : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse: the speaker exists before the
    // library takes its address, and it is still there while the world and its sources go down.
    Platform::HeadlessSpeaker Speaker;
    World W;
    SoundLibrary& Library = SoundLibrary::Install(W, &Speaker, AudioTestKit::Reader());

    AudioSource& MakeSource(EChannelGroup InGroup = EChannelGroup::Effects)
    {
        AudioSource& Source = W.Create("Source").Add<AudioSource>();
        Source.Group = InGroup;
        return Source;
    }
    // Steps whole frames until at least InSeconds have passed, so the time is rounded up to a
    // frame; zero or less steps nothing.
    void StepFor(float InSeconds)
    {
        for (float T = 0.0f; T < InSeconds; T += Frame)
            W.Step(Frame);
    }
};

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourcesVolumeAndEndWithTheirClips)
{
    AudioSource& Source = MakeSource();
    Source.SetVolume(0.5f);
    const AudioClip Pop = Library.Find("Sounds/S_Pop");
    ASSERT_TRUE(Pop);
    Source.PlayOneShot(Pop);
    // The second argument is a factor for this one voice on top of the source's volume: 0.5 * 0.5
    // gives the 0.25 expected below.
    Source.PlayOneShot(Pop, 0.5f);
    ASSERT_EQ(Speaker.Plays.size(), 2u);
    EXPECT_EQ(Speaker.Plays[0].Group, EChannelGroup::Effects);
    EXPECT_FLOAT_EQ(Speaker.Plays[0].Volume, 0.5f);
    EXPECT_FLOAT_EQ(Speaker.Plays[1].Volume, 0.25f);
    EXPECT_FALSE(Speaker.Plays[0].bLoop);
    EXPECT_EQ(Speaker.Clips.size(), 1u) << "the speaker gets each clip once";
    EXPECT_EQ(Speaker.ClipOf(Speaker.Plays[0])->Samples, Pop.Samples().Samples);

    // Each voice keeps its own factor when the source's volume changes, so the second one goes to
    // 1.0 * 0.5 and not to 1.0.
    Source.SetVolume(1.0f);
    EXPECT_FLOAT_EQ(Speaker.Plays[1].Volume, 0.5f) << "playing voices follow the volume";
    EXPECT_TRUE(Source.IsPlaying());
    // The two extra frames cover the rounding of the clip's length to whole frames.
    StepFor(static_cast<float>(Pop.Length()) + 2 * Frame);
    EXPECT_FALSE(Source.IsPlaying());
}

TEST_F(AudioSourceTest, MusicWaitsForItsRenderThenLoopsUntilStopped)
{
    AudioSource& Music = MakeSource(EChannelGroup::Music);
    Music.Clip = Library.Find("Sounds/M_TestLoop");
    Music.bLoop = true;
    Music.Play();
    EXPECT_TRUE(Music.IsPlaying()) << "playing from the call on";
    EXPECT_TRUE(Speaker.Plays.empty()) << "nothing rendered on the caller's frame";

    int Frames = 0;
    // The cap on frames makes a render that never finishes fail the assertion below instead of
    // hanging the test.
    while (Speaker.Plays.empty() && Frames < 2000)
    {
        W.Step(Frame);
        ++Frames;
    }
    ASSERT_EQ(Speaker.Plays.size(), 1u);
    EXPECT_GT(Frames, 5) << "spread over frames";
    EXPECT_TRUE(Speaker.Plays[0].bLoop);
    EXPECT_EQ(Speaker.Plays[0].Group, EChannelGroup::Music);

    StepFor(30.0f);
    EXPECT_TRUE(Music.IsPlaying()) << "a loop plays on past its length";
    // Volume zero is not a stop: the voice stays in place and can be turned up again.
    Music.SetVolume(0.0f);
    EXPECT_TRUE(Music.IsPlaying()) << "silently";
    EXPECT_FLOAT_EQ(Speaker.Plays[0].Volume, 0.0f);
    Music.Stop();
    EXPECT_FALSE(Music.IsPlaying());
    EXPECT_TRUE(Speaker.Plays[0].bStopped);
}

TEST_F(AudioSourceTest, StoppingBeforeTheRenderEndsMeansItNeverStarts)
{
    AudioSource& Music = MakeSource(EChannelGroup::Music);
    Music.Clip = Library.Find("Sounds/M_TestLoop");
    Music.bLoop = true;
    Music.Play();
    // One frame is not enough to finish this render, which the test before shows to take more than
    // five, so the stop falls in the middle of it.
    W.Step(Frame);
    Music.Stop();
    // Long enough for the render to finish; a pending start that survived Stop would show up as a
    // voice here.
    StepFor(10.0f);
    EXPECT_TRUE(Speaker.Plays.empty());
    EXPECT_TRUE(Music.Clip.IsRendered()) << "the render went on for the next play";
    // No step follows before the check, so the voice has to start inside the call itself.
    Music.Play();
    EXPECT_EQ(Speaker.Plays.size(), 1u) << "a rendered clip starts at once";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt)
{
    AudioSource& Source = MakeSource();
    Source.Clip = Library.Find("Sounds/S_Click");
    Source.Play();
    // The speaker's entries stay in the list after a stop, so the voice can still be looked up by
    // index.
    Source.Owner().SetActive(false);
    ASSERT_EQ(Speaker.Plays.size(), 1u);
    EXPECT_TRUE(Speaker.Plays[0].bStopped);
    EXPECT_FALSE(Source.IsPlaying());
    Source.Play();
    EXPECT_EQ(Speaker.Plays.size(), 1u) << "an inactive source plays nothing";

    Source.Owner().SetActive(true);
    Source.Play();
    // Destruction takes effect at the end of the frame, hence the step before the voice is
    // checked.
    Source.Owner().Destroy();
    W.Step(Frame);
    ASSERT_EQ(Speaker.Plays.size(), 2u);
    EXPECT_TRUE(Speaker.Plays[1].bStopped);
}

TEST(AudioSourceSilentTest, WithoutADeviceNothingIsHeardButTheClockRunsTheSame)
{
    // Passing false gives a speaker that takes no voices, so the playing state has to come from
    // the world's time alone.
    Platform::HeadlessSpeaker Mute(false);
    World W;
    SoundLibrary& Library = SoundLibrary::Install(W, &Mute, AudioTestKit::Reader());
    AudioSource& Source = W.Create("Source").Add<AudioSource>();
    Source.Clip = Library.Find("Sounds/S_Pop");
    Source.Play();
    EXPECT_TRUE(Mute.Plays.empty());
    EXPECT_TRUE(Source.IsPlaying());
    for (float T = 0.0f; T < static_cast<float>(Source.Clip.Length()) + 2 * Frame; T += Frame)
        W.Step(Frame);
    EXPECT_FALSE(Source.IsPlaying());
}

TEST_F(AudioSourceTest, ContentNamesClipsByAddressAndAListTakesEveryVariant)
{
    RegisterAudioComponents();
    const ComponentType* Type = ComponentTypes::Find("AudioSource");
    ASSERT_NE(Type, nullptr);
    AudioSource& Source = MakeSource();
    JsonReader Reader("scene.json", true);
    const Json Fields =
        Json::parse(R"({ "Clip": "Sounds/S_Click", "Volume": 0.4, "bLoop": true, "Group": "Interface" })");
    ASSERT_TRUE(Type->Read(Source, Fields, Reader)) << Reader.FirstError();
    // The address stands for three variants, S_Click_1 to S_Click_3; a field that holds a single
    // clip takes the first.
    EXPECT_EQ(Source.Clip.Name(), "S_Click_1");
    EXPECT_FLOAT_EQ(Source.GetVolume(), 0.4f);
    EXPECT_TRUE(Source.bLoop);
    EXPECT_EQ(Source.Group, EChannelGroup::Interface);
    Json Written;
    Type->Write(Source, Written);
    // What is written is the address the clip was read from, not the variant's name, so reading it
    // back gives the same field.
    EXPECT_EQ(Written["Clip"], "Sounds/S_Click");
    EXPECT_EQ(Written["Group"], "Interface");

    std::vector<AudioClip> Clips;
    JsonReader ListReader("scene.json", true);
    // In a list, one address adds all its variants and null adds an empty clip, so three entries
    // become 3 + 1 + 1 = 5 clips.
    ASSERT_TRUE(ReadJson(Json::parse(R"(["Sounds/S_Click", "Sounds/M_TestLoop", null])"), Clips, ListReader));
    std::vector<std::string> Names;
    for (const AudioClip& C : Clips)
        Names.push_back(C.Name());
    EXPECT_EQ(Names, (std::vector<std::string>{"S_Click_1", "S_Click_2", "S_Click_3", "M_TestLoop", ""}));
    Json List;
    WriteJson(Clips, List);
    // Writing folds the three variants back into the one address they came from, so the list
    // survives a round trip.
    EXPECT_EQ(List, Json::parse(R"(["Sounds/S_Click", "Sounds/M_TestLoop", null])"));
}

TEST_F(AudioSourceTest, AMissingOrBrokenRecipeIsAnErrorAtThePathThatNamesIt)
{
    std::vector<std::string> Logged;
    const int Sink = Log::AddSink([&](const LogLine& InLine) { Logged.push_back(InLine.Text); });
    // Installing again makes this library the current one, and from here the test goes through
    // Current() instead of the fixture's reference. The inline recipe has a number where the
    // wave's name belongs.
    SoundLibrary::Install(W, &Speaker, AudioTestKit::Reader({{"Bad", R"({ "Layers": [ { "Wave": 3 } ] })"}}));
    SoundLibrary& Current = *SoundLibrary::Current();

    JsonReader Reader("scene.json", true);
    AudioClip Clip;
    {
        // While Scope lives, the reader puts /Clip in front of the errors it collects.
        auto Scope = Reader.Enter("Clip");
        EXPECT_FALSE(ReadJson(Json("Sounds/S_Nothing"), Clip, Reader));
        EXPECT_FALSE(ReadJson(Json("Bad"), Clip, Reader));
    }
    ASSERT_EQ(Reader.ErrorList().size(), 2u);
    EXPECT_EQ(Reader.ErrorList()[0], "scene.json: /Clip: no sound at \"Sounds/S_Nothing\"");
    EXPECT_EQ(Reader.ErrorList()[1], "scene.json: /Clip: the sound \"Bad\" has errors");
    // The fault inside the recipe goes to the log, while the reader gets the error about the field
    // that names it; the sound that does not exist logs nothing.
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_TRUE(Logged[0].starts_with("Bad: /Layers/0/Wave: expected a name")) << Logged[0];

    // Asked for from code there is no reader to take the error, so the first call logs it. The
    // second call adds no line, and neither call logs the recipe's own fault again.
    EXPECT_FALSE(Current.Find("Bad"));
    EXPECT_FALSE(Current.Find("Bad"));
    ASSERT_EQ(Logged.size(), 2u) << "code is told once, and the recipe is read once";
    EXPECT_EQ(Logged[1], "the sound \"Bad\" has errors");
    Log::RemoveSink(Sink);
}

TEST(AudioClipTest, RecipesComeFromTheCatalogueUnlessToldOtherwise)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("kelvarn-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder / "sounds");
    std::ofstream(Folder / "catalogue.json") << R"({ "Sounds/S_Tick.sound": "sounds/S_Tick.json" })";
    // The text is that of S_Click under another file name, so the name checked below can only come
    // from the address. Each stream is a temporary that closes at the end of its statement, so the
    // files are complete before they are read.
    std::ofstream(Folder / "sounds" / "S_Tick.json") << *AudioTestKit::ReadShipped("S_Click");
    {
        // The inner scope takes the world and its catalogue down before the folder is removed.
        Platform::HeadlessSpeaker Speaker;
        World W;
        Catalogue::Install(W, Folder);
        // No reader is passed, so recipe text is read through the catalogue installed just before.
        SoundLibrary& Library = SoundLibrary::Install(W, &Speaker);
        const AudioClip Tick = Library.Find("Sounds/S_Tick.sound");
        ASSERT_TRUE(Tick);
        EXPECT_EQ(Tick.Name(), "S_Tick_1") << "named after its address";
        EXPECT_GT(Tick.Length(), 0.0);
    }
    std::filesystem::remove_all(Folder);
}

TEST(AudioClipTest, WithoutALibraryContentKeepsTheAddressOnly)
{
    AudioClip Clip;
    JsonReader Reader("scene.json", true);
    // Reading succeeds although no clip can be looked up: the address is kept, so content loaded
    // and saved without sound does not lose its references.
    ASSERT_TRUE(ReadJson(Json("Sounds/S_Click"), Clip, Reader));
    EXPECT_FALSE(Clip);
    EXPECT_EQ(Clip.Address(), "Sounds/S_Click");
    Json Written;
    WriteJson(Clip, Written);
    EXPECT_EQ(Written, "Sounds/S_Click");
}

} // namespace
