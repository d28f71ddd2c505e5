/*
 * Runs the audio manager on a headless world, from clip recipe to recorded play. A library turns
 * JSON recipes into clips, a SceneAudio lists the clips of a scene, and the manager plays them by
 * id through one of three sources into a speaker that logs what reaches it. The order matters: the
 * manager must be initialised before the SceneAudio starts, and a frame must pass before the first
 * sound, or the manager has no table to look in. Timing comes from stepping the world, so the
 * repeat guard and the delays are tested in game time.
 */
#include "framework/audio/Audio.h"

#include "LogCapture.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/camera/Camera.h"
#include "engine/core/Preferences.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/IClickSource.h"
#include "engine/scene/World.h"
#include "framework/audio/AudioTypes.h"
#include "framework/audio/PlayAudio.h"
#include "framework/audio/SceneAudio.h"
#include "platform/headless/HeadlessSpeaker.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "tests/engine/AudioTestKit.h"

#include <gtest/gtest.h>

namespace
{
using namespace Tamblo;
using Engine::AudioClip;
using Engine::AudioSource;
using Engine::Device::EChannelGroup;
using ESFXType = Audio::ESFXType;

/// Two clicks of different lengths: a short and a long variant of Hit.
std::string Tick(float InDecay)
{
    // std::to_string writes a float with six decimals, so 0.05f becomes 0.050000, which is a valid
    // JSON number.
    return R"({ "Pitch": 900, "Layers": [ { "Wave": "Sine", "Envelope": { "Decay": )" + std::to_string(InDecay) +
           " } } ] }";
}

// The last part of an address becomes the clip's name. S_Hit_small and S_Hit_big therefore share
// the id Hit as two variants, while Explosion lacks the prefix and has no id.
const std::map<std::string, std::string> Recipes = {
    {"Sfx/S_Hit_small", Tick(0.05f)},
    {"Sfx/S_Hit_big", Tick(0.4f)},
    {"Sfx/Explosion", Tick(0.1f)},
    {"Sfx/S_Win", Tick(0.1f)},
    {"Music/M_Short", R"({
        "Instruments": { "Bell": { "Layers": [ { "Wave": "Sine", "Envelope": { "Decay": 0.3 } } ] } },
        "Sequence": { "Tempo": 120, "Beats": 2, "Tracks": [ { "Instrument": "Bell", "Notes": "C5 E5 G5 ." } ] } })"},
};

/// A button stand-in: any component that offers a click.
class FakeButton : public Engine::Component, public Engine::IClickSource
{
public:
    // Public, so that a test can raise the click itself and count who is still listening.
    Engine::Event<> Clicked;
    Engine::Event<>& ClickEvent() override { return Clicked; }
};

// Fixture with a speaker and a preference store in memory. Members are built from top to bottom
// and destroyed in reverse, so the speaker and the store outlive the world whose services point at
// them.
class AudioTest : public ::testing::Test
{
protected:
    static constexpr float Frame = 1.0f / 60;

    Platform::HeadlessSpeaker Speaker;
    Platform::MemoryPreferenceStore Store;
    Engine::World W;
    // Prefs and Library are references to services that W owns, so they must stay declared after
    // it.
    Engine::Preferences& Prefs = W.SetService(std::make_shared<Engine::Preferences>(&Store));
    Engine::SoundLibrary& Library = Engine::SoundLibrary::Install(W, &Speaker, AudioTestKit::Reader(Recipes));
    Audio* Manager = nullptr;

    /// The start-up object: the manager and its three sources.
    Audio& MakeManager(bool bInInit = true)
    {
        // The manager has to survive LoadScene, since the tests keep using the Manager pointer
        // afterwards.
        Engine::Object& Start = W.Create("GameInstance");
        Start.KeepAcrossScenes();
        // Each source sits on its own child object of Start, with the group that later tells the
        // tests which source a sound went through.
        auto Source = [&Start](const char* InName, EChannelGroup InGroup, bool bInLoop)
        {
            AudioSource& Made = Start.GetWorld().Create(InName, &Start).Add<AudioSource>();
            Made.Group = InGroup;
            Made.bLoop = bInLoop;
            return Engine::Ref<AudioSource>(&Made);
        };
        Audio& Made = Start.Add<Audio>();
        Made.SFXSource = Source("Sfx", EChannelGroup::Effects, false);
        Made.UISource = Source("Ui", EChannelGroup::Interface, false);
        Made.MusicSource = Source("Music", EChannelGroup::Music, true);
        // Init comes after the sources are assigned because it applies the stored volumes to them.
        // Without it Audio::I() stays null, which one test relies on.
        if (bInInit)
            Made.Init();
        Manager = &Made;
        return Made;
    }

    // The order of InClips decides the variant numbers: with small before big, index 0 of Hit is
    // the small one and index 1 the big one. The table is not ready until a frame has started the
    // component, so callers step first.
    SceneAudio& MakeScene(std::vector<std::string> InClips, std::string InMusic = {}, bool bInMusicAtStart = true)
    {
        SceneAudio& Scene = W.Create("SceneAudio").Add<SceneAudio>();
        for (const std::string& Address : InClips)
            for (const AudioClip& Variant : Library.Find(Address).Variants())
                Scene.AllClips.push_back(Variant);
        // An empty address leaves BGMusic unset, which stands for a scene without music of its
        // own.
        if (!InMusic.empty())
            Scene.BGMusic = Library.Find(InMusic);
        Scene.bSetBGMusicAtStart = bInMusicAtStart;
        return Scene;
    }

    void Step(float InSeconds = Frame) { W.Step(InSeconds); }
    /// Game time in frames of 0.05 s and a last, shorter one: a frame is never longer than 0.1 s.
    void Wait(float InSeconds)
    {
        // For a positive time the strict comparison leaves a remainder above zero for the last
        // step: 0.12 s runs as 0.05, 0.05 and 0.02.
        for (; InSeconds > 0.05f; InSeconds -= 0.05f)
            W.Step(0.05f);
        W.Step(InSeconds);
    }
    /// Frames until the music has been rendered and handed to the speaker.
    void StepUntilMusicSounds()
    {
        // The limit of 600 frames, 10 s of game time, ends the loop even if no music arrives; the
        // caller's own assertion then reports it.
        for (int I = 0; I < 600 && Speaker.Sounding(EChannelGroup::Music).empty(); ++I)
            Step();
    }
    // Counts every play recorded so far, stopped ones included, whereas Sounding lists what is
    // audible now. Comparing the two tells a restart from music that simply ran on.
    std::size_t Played(EChannelGroup InGroup) const
    {
        return static_cast<std::size_t>(std::count_if(Speaker.Plays.begin(), Speaker.Plays.end(),
                                                      [InGroup](const auto& P) { return P.Group == InGroup; }));
    }
};

TEST(AudioNamingTest, AClipsNameGivesItsSoundId)
{
    // The id runs from after a leading "S_" to the next underscore, and that underscore must
    // follow at least one character: S_A_B_C gives A, but S__Odd gives _Odd. The prefix is
    // case-sensitive, and a name without it gives an empty id.
    const std::pair<const char*, const char*> Cases[] = {
        {"S_Click", "Click"},
        {"S_Click_2", "Click"},
        {"S_Hit_big", "Hit"},
        {"S_Hit_small", "Hit"},
        {"S_A_B_C", "A"},
        {"S__Odd", "_Odd"},
        {"S_", ""},
        {"Explosion", ""},
        {"s_Click", ""},
        {"SClick", ""},
        {"", ""},
        {"S_Click_", "Click"},
    };
    for (const auto& [Name, Id] : Cases)
        EXPECT_EQ(Audio::SoundIdOf(Name), Id) << Name;
}

TEST_F(AudioTest, TheRepeatGuardKeepsOneIdApartButNotTwo)
{
    MakeManager();
    MakeScene({"Sfx/S_Hit_small", "Sfx/S_Win"});
    Step();

    // The guard keeps time per id, so Win is free to play in the very frame in which Hit did.
    EXPECT_TRUE(Manager->PlaySound("Hit", -1, ESFXType::INGAME));
    EXPECT_TRUE(Manager->PlaySound("Win", -1, ESFXType::INGAME)) << "another id in the same frame";
    Wait(0.05f);
    EXPECT_FALSE(Manager->PlaySound("Hit", -1, ESFXType::INGAME)) << "0.05 s later";
    Wait(0.1f);
    EXPECT_TRUE(Manager->PlaySound("Hit", -1, ESFXType::INGAME)) << "0.15 s after the first";
    // Three of the four calls were accepted; the refused one must not reach the speaker.
    EXPECT_EQ(Played(EChannelGroup::Effects), 3u);
}

TEST_F(AudioTest, WithNoGlobalGapTheClipAboutToPlaySetsTheGap)
{
    Audio& A = MakeManager();
    // Zero switches from one fixed gap to the length of the chosen clip.
    A.GlobalSoundDelayValue = 0.0f;
    MakeScene({"Sfx/S_Hit_small", "Sfx/S_Hit_big"});
    Step();
    const double Short = Library.Find("Sfx/S_Hit_small").Length();
    const double Long = Library.Find("Sfx/S_Hit_big").Length();
    // The wait below is twice the short length. This margin puts it clearly past the short clip
    // and still inside the long one, even with the last sample or frame rounded.
    ASSERT_LT(Short * 3, Long);

    ASSERT_TRUE(A.PlaySound("Hit", 1, ESFXType::INGAME)) << "the long one";
    Wait(static_cast<float>(Short) * 2);
    EXPECT_FALSE(A.PlaySound("Hit", 1, ESFXType::INGAME)) << "the long one again, within its length";
    EXPECT_TRUE(A.PlaySound("Hit", 0, ESFXType::INGAME)) << "the short one: its own length has passed";
}

TEST_F(AudioTest, ASceneLoadStartsAFreshGuard)
{
    MakeManager();
    MakeScene({"Sfx/S_Win"});
    // The new scene needs its own SceneAudio with the same id, otherwise the last play would fail
    // for want of a clip and say nothing about the guard.
    W.SetSceneBuilder(
        [this](Engine::World&, const std::string&)
        {
            MakeScene({"Sfx/S_Win"});
            return true;
        });
    Step();
    // Starts the guard for Win. The 0.02 s that follow are less than the 0.05 s refused in the
    // repeat test, so a second success shows that the guard was reset.
    ASSERT_TRUE(Manager->PlaySound("Win", -1, ESFXType::INGAME));
    W.LoadScene("Next");
    Step(0.01f); // the scene changes at the end of this frame
    Step(0.01f); // and its SceneAudio starts in this one
    EXPECT_EQ(W.SceneName(), "Next");
    EXPECT_TRUE(Manager->PlaySound("Win", -1, ESFXType::INGAME)) << "0.02 s after the last, in a new scene";
}

TEST_F(AudioTest, OnlyClipsNamedForAnIdPlayAndEveryVariantCanBePicked)
{
    MakeManager();
    MakeScene({"Sfx/Explosion", "Sfx/S_Hit_big", "Sfx/S_Hit_small"});
    Step();
    // Explosion is in the scene's list but has no id, so asking for it by its full name finds
    // nothing.
    EXPECT_FALSE(Manager->PlaySound("Explosion", -1, ESFXType::INGAME));
    EXPECT_FALSE(Manager->PlaySound("Hit", 2, ESFXType::INGAME)) << "no third variant";
    EXPECT_FALSE(Manager->PlaySound("Nothing", -1, ESFXType::INGAME));
    // Big was listed first here, so index 1 is the small variant, and the samples given to the
    // speaker are compared to prove it.
    EXPECT_TRUE(Manager->PlaySound("Hit", 1, ESFXType::INGAME));
    EXPECT_EQ(Speaker.ClipOf(Speaker.Plays.back())->Samples, Library.Find("Sfx/S_Hit_small").Samples().Samples);

    // With two equally likely variants, 40 picks would all hit the same one about once in 2^39
    // runs, so the random choice does not make the test unstable.
    std::set<std::uint32_t> Seen;
    for (int I = 0; I < 40; ++I)
    {
        // Longer than the default gap, so no pick is refused. The length of the big clip plays no
        // part while the global gap is in force.
        Wait(0.2f);
        ASSERT_TRUE(Manager->PlaySound("Hit", -1, ESFXType::INGAME));
        Seen.insert(Speaker.Plays.back().Clip.Id);
    }
    EXPECT_EQ(Seen.size(), 2u) << "random picks reach both variants";
}

TEST_F(AudioTest, InterfaceSoundsGoToTheirSourceAndAMutedEffectVolumeSilencesBoth)
{
    MakeManager();
    MakeScene({"Sfx/S_Win", "Sfx/S_Hit_small"});
    Step();
    EXPECT_TRUE(Manager->PlaySound("Win", -1, ESFXType::UI));
    EXPECT_EQ(Played(EChannelGroup::Interface), 1u);
    // A value outside the enum is refused instead of falling back to one of the sources.
    EXPECT_FALSE(Manager->PlaySound("Hit", -1, static_cast<ESFXType>(7))) << "no such kind";

    Manager->SetSFXVolume(0.0f);
    // A full second rules out the repeat guard as the reason for the refusals that follow.
    Wait(1.0f);
    // The effect volume also decides for interface sounds, although they play through another
    // source with its own volume.
    EXPECT_FALSE(Manager->PlaySound("Win", -1, ESFXType::UI));
    EXPECT_FALSE(Manager->PlaySound("Hit", -1, ESFXType::INGAME));
    EXPECT_EQ(Speaker.Plays.size(), 1u);
    EXPECT_TRUE(Manager->IsMuted());
}

TEST_F(AudioTest, VolumesAreStoredUnderTheirKeysAndReachTheSources)
{
    // Stored before the manager exists, because Init is what reads them. The two values differ, so
    // swapped keys would show.
    Prefs.SetReal("SOUND_VOLUME", 0.25);
    Prefs.SetReal("BG_MUSIC_VOLUME", 0.5);
    Audio& A = MakeManager();
    EXPECT_FLOAT_EQ(A.SFXSource->GetVolume(), 0.25f) << "Init applies what was stored";
    EXPECT_FLOAT_EQ(A.MusicSource->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(A.UISource->GetVolume(), 1.0f) << "the interface source keeps its own";

    A.SetSFXVolume(1.0f);
    A.SetMusicVolume(0.0f);
    Step();
    // Both at() and std::get throw on a missing key or another type, so this also checks that the
    // value is kept as a double.
    EXPECT_EQ(std::get<double>(Store.Stored.at("SOUND_VOLUME")), 1.0);
    EXPECT_EQ(std::get<double>(Store.Stored.at("BG_MUSIC_VOLUME")), 0.0);
    EXPECT_TRUE(A.IsMusicMuted());
    EXPECT_FALSE(A.IsMuted());

    // Muting saves the current volume, 1, under LastActiveSFXVolume and stores 0; unmuting copies
    // the saved value back. It works on the preferences and leaves the source alone.
    Audio::ToggleSFXMute(true);
    EXPECT_EQ(Prefs.GetFloat("SOUND_VOLUME", -1.0f), 0.0f);
    EXPECT_EQ(Prefs.GetFloat("LastActiveSFXVolume", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(A.SFXSource->GetVolume(), 1.0f) << "only the stored value changes";
    // A value other than the original 1 proves that unmuting reads this key.
    Prefs.SetReal("LastActiveSFXVolume", 0.75);
    Audio::ToggleSFXMute(false);
    EXPECT_EQ(Prefs.GetFloat("SOUND_VOLUME", -1.0f), 0.75f);

    A.TemporaryDisableSounds(true);
    EXPECT_FLOAT_EQ(A.SFXSource->GetVolume(), 0.0f);
    A.SetMusicVolume(0.0f);
    // A marker set directly on the source: if re-enabling wrote the music volume, 0.3 would be
    // lost.
    A.MusicSource->SetVolume(0.3f);
    A.TemporaryDisableSounds(false);
    // Back to 1, the last value given to SetSFXVolume, and not the 0.75 that the preferences hold
    // by now.
    EXPECT_FLOAT_EQ(A.SFXSource->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(A.MusicSource->GetVolume(), 0.3f) << "a muted music volume is left alone";
    EXPECT_EQ(A.LastActiveBGVolume(), 1.0f) << "nothing writes it";
}

TEST_F(AudioTest, MutedMusicRunsOnSilentlyAndUnmutingStartsItWhenStopped)
{
    Audio& A = MakeManager();
    MakeScene({}, "Music/M_Short");
    Step();
    EXPECT_TRUE(A.MusicSource->IsPlaying()) << "the scene's music starts";
    // The source counts as playing as soon as it is asked to, but the speaker hears nothing until
    // the music is rendered, hence the extra frames.
    StepUntilMusicSounds();
    ASSERT_EQ(Speaker.Sounding(EChannelGroup::Music).size(), 1u);

    A.SetMusicVolume(0.0f);
    EXPECT_TRUE(A.MusicSource->IsPlaying());
    // Muting lowers the volume of the running play to zero and does not stop it, so the music
    // keeps its position.
    EXPECT_EQ(Speaker.Sounding(EChannelGroup::Music).front().Volume, 0.0f);
    A.PlayBGMusic(true);
    EXPECT_EQ(Played(EChannelGroup::Music), 1u) << "a muted volume starts nothing";

    A.PlayBGMusic(false);
    EXPECT_FALSE(A.MusicSource->IsPlaying());
    // Raising the volume restarts the stopped music. No frames are needed before the speaker has
    // it, since the clip was rendered for the first play.
    A.SetMusicVolume(1.0f);
    EXPECT_TRUE(A.MusicSource->IsPlaying());
    ASSERT_EQ(Speaker.Sounding(EChannelGroup::Music).size(), 1u);
    EXPECT_EQ(Speaker.Sounding(EChannelGroup::Music).front().Volume, 1.0f);
    // Setting the volume again while music plays must leave the count at two: the first start and
    // the one after the stop.
    A.SetMusicVolume(1.0f);
    EXPECT_EQ(Played(EChannelGroup::Music), 2u) << "playing music is not restarted";
}

TEST_F(AudioTest, ASceneCanAskForSilenceAtStartAndMusicCanBeSwapped)
{
    Audio& A = MakeManager();
    // Music is started directly on the source, so that the scene has something to silence.
    A.MusicSource->Clip = Library.Find("Music/M_Short");
    A.MusicSource->Play();
    MakeScene({}, {}, false);
    Step();
    EXPECT_FALSE(A.MusicSource->IsPlaying());
    EXPECT_TRUE(A.MusicSource->Clip) << "no scene music keeps the clip";

    A.SetBGMusic(AudioClip());
    EXPECT_EQ(A.MusicSource->Clip, Library.Find("Music/M_Short")) << "none is ignored";
    // SetBGMusic ignores an empty clip, so the field is cleared directly to reach the case of a
    // source with nothing to play.
    A.MusicSource->Clip = AudioClip();
    A.PlayBGMusic(true);
    EXPECT_FALSE(A.MusicSource->IsPlaying()) << "nothing to play";
}

TEST_F(AudioTest, WithoutASceneTableEverySoundIsSilentAndTheSceneIsNamed)
{
    // Created before the manager so that it catches errors from the start. One entry is expected
    // in total, although two plays are refused.
    Testing::LogCapture Log;
    MakeManager();
    EXPECT_FALSE(Manager->PlaySound("Win", -1, ESFXType::INGAME)) << "no table yet";
    Manager->InitSoundTableForScene(nullptr);
    EXPECT_FALSE(Manager->PlaySound("Win", -1, ESFXType::INGAME));
    ASSERT_EQ(Log.Errors.size(), 1u);
    EXPECT_EQ(Log.Errors[0], "Unable to load sounds for Current Scene! " + W.SceneName());
}

TEST_F(AudioTest, TheManagerIsOnlyThereOnceInitialised)
{
    MakeManager(false);
    EXPECT_EQ(Audio::I(), nullptr);
    MakeScene({"Sfx/S_Win"});
    Step();
    // The SceneAudio started while no manager was available, and Init does not go back for its
    // clips, so the play below is refused.
    Manager->Init();
    EXPECT_EQ(Audio::Get(), Manager);
    EXPECT_FALSE(Manager->PlaySound("Win", -1, ESFXType::INGAME)) << "the scene came before the manager";
    Manager->Owner().Destroy();
    // After this frame the Manager pointer must not be used any more, so the check goes through
    // the static accessor.
    Step();
    EXPECT_EQ(Audio::I(), nullptr);
}

TEST_F(AudioTest, DelayedSoundsWaitTheirGameTime)
{
    MakeManager();
    MakeScene({"Sfx/S_Win"});
    Step();
    // The call takes no sound type, and the play is expected on the effects source. The checks
    // fall at 0.25 s and 0.55 s, either side of the 0.5 s delay.
    Manager->PlaySoundWithDelay("Win", 0, 0.5f);
    Wait(0.25f);
    EXPECT_TRUE(Speaker.Plays.empty());
    Wait(0.3f);
    ASSERT_EQ(Speaker.Plays.size(), 1u);
    EXPECT_EQ(Speaker.Plays[0].Group, EChannelGroup::Effects);
}

TEST_F(AudioTest, PlayAudioSoundsOnEnableDisableAndClick)
{
    MakeManager();
    MakeScene({"Sfx/S_Win", "Sfx/S_Hit_small", "Sfx/S_Hit_big"});
    Step();
    Engine::Object& Holder = W.Create("Button");
    // Kept inactive while the components are added and filled in, so that enabling happens once
    // and with the sound names already set.
    Holder.SetActive(false);
    FakeButton& Button = Holder.Add<FakeButton>();
    PlayAudio& Sounds = Holder.Add<PlayAudio>();
    Sounds.OnEnableSound = "Win";
    Sounds.OnClickSound = "Hit";
    Sounds.Type = ESFXType::UI;

    Holder.SetActive(true);
    ASSERT_EQ(Speaker.Plays.size(), 1u);
    Wait(0.2f);
    Button.Clicked.Raise();
    EXPECT_EQ(Speaker.Plays.size(), 2u);
    EXPECT_EQ(Played(EChannelGroup::Interface), 2u);

    Holder.SetActive(false);
    EXPECT_EQ(Speaker.Plays.size(), 2u) << "no disable sound set";
    // Clears the guard on Hit, so that the silence after the next click can only come from the
    // dropped listener.
    Wait(0.2f);
    Button.Clicked.Raise();
    EXPECT_EQ(Speaker.Plays.size(), 2u) << "no longer listening";
    EXPECT_EQ(Button.Clicked.Count(), 0u);
}

TEST_F(AudioTest, PlayAudioOnScreenOnlyStaysQuietOutOfTheCamerasSight)
{
    MakeManager();
    MakeScene({"Sfx/S_Win"});
    Engine::Object& Eye = W.Create("Camera");
    // The tag marks the main camera, the one the on-screen check is to use.
    Eye.Tags.push_back(std::string(Engine::Camera::MainTag));
    Eye.SetPosition({0.0f, 20.0f, -10.0f});
    Eye.Add<Engine::Camera>().LookAt({0.0f, 0.0f, 0.0f});
    Step();

    // The camera looks down at the origin. The second spot lies 500 units to the side at a depth
    // of only about 22, far outside the view.
    for (const auto& [Where, bHeard] : {std::pair{glm::vec3(0.0f), true}, std::pair{glm::vec3(500.0f, 0, 0), false}})
    {
        Engine::Object& Holder = W.Create("Thing");
        Holder.SetActive(false);
        Holder.SetPosition(Where);
        PlayAudio& Sounds = Holder.Add<PlayAudio>();
        Sounds.OnDisableSound = "Win";
        Sounds.bOnScreenOnly = true;
        Holder.SetActive(true);
        // Counted after enabling, so the difference comes from disabling alone.
        const std::size_t Before = Speaker.Plays.size();
        Holder.SetActive(false);
        EXPECT_EQ(Speaker.Plays.size(), Before + (bHeard ? 1 : 0)) << Where.x;
        // Without this wait the guard could silence the second pass and hide a failing screen
        // check.
        Wait(0.2f);
    }
}

TEST_F(AudioTest, ContentListsTheScenesClipsOncePerRecipe)
{
    RegisterAudioTypes();
    SceneAudio& Scene = W.Create("SceneAudio").Add<SceneAudio>();
    Engine::JsonReader Reader("scene.json", true);
    const Engine::Json Fields = Engine::Json::parse(
        R"({ "AllClips": ["Sfx/S_Hit_big", "Sfx/S_Win"], "BGMusic": "Music/M_Short", "bSetBGMusicAtStart": false })");
    // Clips are written as addresses in the content and resolved while the fields are read, so no
    // frame is needed before they can be checked.
    ASSERT_TRUE(Engine::ComponentTypes::Find("SceneAudio")->Read(Scene, Fields, Reader)) << Reader.FirstError();
    ASSERT_EQ(Scene.AllClips.size(), 2u);
    EXPECT_EQ(Scene.AllClips[0].Name(), "S_Hit_big");
    EXPECT_EQ(Scene.BGMusic.Name(), "M_Short");
    EXPECT_FALSE(Scene.bSetBGMusicAtStart);

    PlayAudio& Sounds = W.Create("Thing").Add<PlayAudio>();
    ASSERT_TRUE(Engine::ComponentTypes::Find("PlayAudio")
                    ->Read(Sounds, Engine::Json::parse(R"({ "OnClickSound": "Click", "Type": "UI" })"), Reader))
        << Reader.FirstError();
    EXPECT_EQ(Sounds.Type, ESFXType::UI);
    // An unknown enum name makes the whole read fail instead of leaving a default.
    EXPECT_FALSE(
        Engine::ComponentTypes::Find("PlayAudio")->Read(Sounds, Engine::Json::parse(R"({ "Type": "LOUD" })"), Reader));
    EXPECT_NE(Engine::ComponentTypes::Find("Audio"), nullptr);
    EXPECT_NE(Engine::ComponentTypes::Find("AudioSource"), nullptr);
}

} // namespace
