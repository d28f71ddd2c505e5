/*
 * Renders sound recipes written as JSON and checks the resulting samples for repeatability,
 * variants, ends, peaks and loop seams. A recipe is parsed into a SoundRecipe and rendered whole
 * by RenderAll, or in slices by calling Render until IsRendered and then Finish, which must give
 * the same samples. Further tests cover the catalogue, note names and the errors of broken
 * recipes. Samples are interleaved 16-bit values at 48,000 frames a second, which the fixed
 * offsets rely on.
 */
#include "engine/audio/Synthesizer.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Numbers.h"
#include "engine/scene/World.h"
#include "tests/engine/AudioTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Engine;
using AudioTestKit::Parse;
using AudioTestKit::PeakOf;
using AudioTestKit::Shipped;

// The noise layer makes the samples depend on the seed. Variants allows the numbers 0 to 2, with
// lengths up to a tenth off, and the tests using this recipe rely on both.
constexpr const char* NoisyRecipe = R"({
  "Seed": 4,
  "Variants": { "Count": 3, "Pitch": 1, "Time": 0.1 },
  "Layers": [
    { "Wave": "Noise", "Envelope": { "Decay": 0.05 }, "Filter": { "Type": "BandPass", "Cutoff": 2000, "To": 500 } },
    { "Wave": "Saw", "Pitch": "A3", "Envelope": { "Decay": 0.08 }, "Sweep": { "Semitones": -7, "Seconds": 0.05 } }
  ]
})";

/// The largest change between neighbouring samples of one channel in [InFrom, InTo).
int LargestStep(const Pcm& InPcm, int InChannel, int InFrom, int InTo)
{
    int Largest = 0;
    // Frame 0 has nothing before it, hence the floor of 1. In a stereo clip, channel 1 of frame 3
    // is sample 7 and is compared with sample 5. InTo must not pass the clip's frame count.
    for (int F = std::max(InFrom, 1); F < InTo; ++F)
        Largest = std::max(Largest, std::abs(InPcm.Samples[F * InPcm.Channels + InChannel] -
                                             InPcm.Samples[(F - 1) * InPcm.Channels + InChannel]));
    return Largest;
}

TEST(SynthesizerTest, SameRecipeAndSeedGiveTheSameSamples)
{
    const SoundRecipe Recipe = Parse(NoisyRecipe);
    for (int Variant = 0; Variant < 3; ++Variant)
        EXPECT_EQ(Synthesizer::RenderAll(Recipe, Variant).Samples, Synthesizer::RenderAll(Recipe, Variant).Samples)
            << "variant " << Variant;

    EXPECT_NE(Synthesizer::RenderAll(Recipe, 0).Samples, Synthesizer::RenderAll(Recipe, 1).Samples)
        << "variants differ";
    SoundRecipe Reseeded = Recipe;
    Reseeded.Seed = 5;
    EXPECT_NE(Synthesizer::RenderAll(Recipe, 0).Samples, Synthesizer::RenderAll(Reseeded, 0).Samples)
        << "the noise follows the seed";
}

TEST(SynthesizerTest, VariantsChangePitchAndLengthWithinTheirBounds)
{
    const SoundRecipe Recipe = Parse(NoisyRecipe);
    const int Written = Synthesizer::RenderAll(Recipe, 0).Frames();
    bool bAnyLengthChanged = false;
    for (int Variant = 1; Variant < 3; ++Variant)
    {
        const int Frames = Synthesizer::RenderAll(Recipe, Variant).Frames();
        // Time 0.1 allows a tenth either way, and 2 more frames cover rounding: 4,800 written
        // frames may become 4,318 to 5,282.
        EXPECT_LE(std::abs(Frames - Written), Written / 10 + 2) << "variant " << Variant;
        bAnyLengthChanged |= Frames != Written;
    }
    EXPECT_TRUE(bAnyLengthChanged);
    // Count is 3, so 2 is the last variant and 7 falls back to it.
    EXPECT_EQ(Synthesizer::RenderAll(Recipe, 7).Samples, Synthesizer::RenderAll(Recipe, 2).Samples)
        << "a variant past the last is the last";
}

TEST(SynthesizerTest, OneShotsStartAndEndAtZeroWithoutDc)
{
    for (const char* Name : {"S_Click", "S_Pop"})
    {
        const SoundRecipe Recipe = Shipped(Name);
        for (int Variant = 0; Variant < Recipe.VariantCount(); ++Variant)
        {
            const Pcm Clip = Synthesizer::RenderAll(Recipe, Variant);
            ASSERT_GT(Clip.Frames(), 480) << Name;
            EXPECT_EQ(Clip.Channels, 1);
            EXPECT_EQ(Clip.Samples.front(), 0) << Name << " " << Variant;
            EXPECT_EQ(Clip.Samples.back(), 0) << Name << " " << Variant;
            // The first and last half millisecond rise from and fall to silence: no click at either end.
            const int Edge = 24;
            EXPECT_LT(LargestStep(Clip, 0, 0, Edge), 2500) << Name << " " << Variant;
            EXPECT_LT(LargestStep(Clip, 0, Clip.Frames() - Edge, Clip.Frames()), 200) << Name << " " << Variant;
            double Sum = 0.0;
            for (std::int16_t S : Clip.Samples)
                Sum += S;
            // The mean of the samples is their DC offset; 30 is under a thousandth of full scale.
            EXPECT_LT(std::fabs(Sum / Clip.Samples.size()), 30.0) << Name << " has DC";
            EXPECT_GT(PeakOf(Clip.Samples), 0.2f) << Name << " is audible";
            EXPECT_LE(PeakOf(Clip.Samples), Limiter::DefaultCeiling + 1e-4f);
        }
    }
}

TEST(SynthesizerTest, LoudRecipesAreLimitedBelowTheCeiling)
{
    // Twelve full-scale layers in phase would reach twelve times full scale without the limiter.
    std::string Layers;
    // JSON permits no comma before the first layer, hence the test on I.
    for (int I = 0; I < 12; ++I)
        Layers += std::string(I ? "," : "") + R"({ "Wave": "Sine", "Envelope": { "Decay": 0.2, "Sustain": 1 } })";
    const Pcm Clip = Synthesizer::RenderAll(Parse(R"({ "Pitch": 220, "Layers": [)" + Layers + "]}"), 0);
    EXPECT_LE(PeakOf(Clip.Samples), Limiter::DefaultCeiling + 1e-4f);
    EXPECT_GT(PeakOf(Clip.Samples), 0.8f) << "limited, not silenced";
}

TEST(SynthesizerTest, LoopsLastTheirBeatsAndRunOnFromTheirEndIntoTheirStart)
{
    const SoundRecipe Loop = Shipped("M_TestLoop");
    const Pcm Clip = Synthesizer::RenderAll(Loop, 0);
    EXPECT_EQ(Clip.Channels, 2);
    // A loop is exactly as long as its beats, with no tail added, or its next round would come in
    // late.
    EXPECT_EQ(Clip.Frames(), RoundToInt(static_cast<float>(Loop.Sequence->Seconds()) * Pcm::Rate));
    EXPECT_LE(PeakOf(Clip.Samples), Limiter::DefaultCeiling + 1e-4f);

    // Across the seam the wave moves no more than it does between any two neighbours near it.
    for (int Channel = 0; Channel < 2; ++Channel)
    {
        const int Last = Clip.Frames() - 1;
        // The first frame follows the last when the loop repeats, so their difference is the step
        // at the seam. Music need not be at zero there, which is why the limit comes from the 480
        // frames, or 10 milliseconds, on either side and not from a fixed number.
        const int Seam = std::abs(Clip.Samples[Channel] - Clip.Samples[Last * 2 + Channel]);
        const int Around = std::max(LargestStep(Clip, Channel, 0, 480), LargestStep(Clip, Channel, Last - 480, Last));
        EXPECT_LE(Seam, Around) << "channel " << Channel;
    }
}

TEST(SynthesizerTest, ALoopsLastNoteRingsOnAtItsStart)
{
    // One long note on the last step: what would ring past the end is heard at the start instead.
    const SoundRecipe Loop = Parse(R"({
      "Instruments": { "Bell": { "Layers": [ { "Wave": "Sine", "Envelope": { "Decay": 1.0 } } ] } },
      "Sequence": { "Tempo": 120, "Beats": 2, "Step": 1, "Tracks": [ { "Instrument": "Bell", "Notes": ". A4" } ] }
    })");
    // At tempo 120 a beat is half a second, so the clip lasts one second and the note strikes at
    // 0.5, after the rest. Its decay of one second reaches half a second past the end.
    const Pcm Clip = Synthesizer::RenderAll(Loop, 0);
    ASSERT_EQ(Clip.Frames(), Pcm::Rate);
    // With two channels, 4,800 samples are the first 0.05 seconds. Sample 48,000 is frame 24,000,
    // the strike at 0.5 seconds, so the second window is the 0.1 seconds before it, where the
    // wrapped tail is nearly spent.
    const float Start = PeakOf({Clip.Samples.begin(), Clip.Samples.begin() + 4800});
    const float Before = PeakOf({Clip.Samples.begin() + 38400, Clip.Samples.begin() + 48000});
    EXPECT_GT(Start, 0.05f) << "the tail wrapped into the start";
    EXPECT_LT(Before, Start) << "and dies away towards the note's next strike";
    EXPECT_GT(Before, 0.001f);

    SoundRecipe Once = Loop;
    Once.Sequence->bLoop = false;
    const Pcm Jingle = Synthesizer::RenderAll(Once, 0);
    EXPECT_GT(Jingle.Frames(), Pcm::Rate) << "a jingle plays its tail out";
    EXPECT_EQ(Jingle.Samples.front(), 0);
    EXPECT_EQ(Jingle.Samples.back(), 0);
}

TEST(SynthesizerTest, RenderingInSlicesGivesTheSameClip)
{
    const SoundRecipe Loop = Shipped("M_TestLoop");
    Synthesizer Sliced(Loop, 0);
    int Slices = 0;
    while (!Sliced.IsRendered())
    {
        EXPECT_GT(Sliced.Render(20000), 0);
        ++Slices;
    }
    // Shows that the budget really cut the work up; with a single slice the comparison below would
    // prove little.
    EXPECT_GT(Slices, 10);
    EXPECT_EQ(Sliced.Finish().Samples, Synthesizer::RenderAll(Loop, 0).Samples);
}

TEST(SynthesizerTest, ALongNoteIsRenderedOverSeveralSlices)
{
    // One strike of three seconds, swept, filtered and noisy: every part of a voice's state crosses slices.
    const SoundRecipe Drone = Parse(R"({ "Pitch": 110, "Layers": [
        { "Wave": "Saw", "Envelope": { "Attack": 0.1, "Decay": 0.5, "Sustain": 0.6, "Hold": 2, "Release": 0.4 },
          "Sweep": { "Semitones": 5, "Seconds": 2 }, "Filter": { "Type": "LowPass", "Cutoff": 2000, "To": 400 } },
        { "Wave": "Noise", "Gain": 0.2, "Envelope": { "Attack": 0.01, "Hold": 2.5, "Release": 0.3 } } ] })");
    // A strike of three seconds is 144,000 frames, twelve times this budget, so slices have to end
    // inside a note.
    constexpr std::int64_t Budget = 12000;
    Synthesizer Sliced(Drone, 0);
    int Slices = 0;
    while (!Sliced.IsRendered())
    {
        const std::int64_t Taken = Sliced.Render(Budget);
        EXPECT_GT(Taken, 0);
        EXPECT_LE(Taken, Budget);
        ++Slices;
    }
    // 280,000 / 12,000 is a little over 23, so fewer slices would mean that one went over its
    // budget or that frames were left out.
    EXPECT_GE(Slices, 23) << "the two strikes are some 280,000 frames of voices";
    EXPECT_EQ(Sliced.Finish().Samples, Synthesizer::RenderAll(Drone, 0).Samples);
}

TEST(SynthesizerTest, ChordsVelocitiesAndHeldNotesShapeTheSequence)
{
    auto Render = [](const std::string& InNotes)
    {
        // Tempo 60 with a step of one beat gives a step one second and the sequence two. bLoop is
        // off so that no tail wraps round into the windows measured below.
        return Synthesizer::RenderAll(Parse(R"({ "Gain": 0.5,
          "Instruments": { "Organ": { "Layers": [ { "Wave": "Sine",
              "Envelope": { "Attack": 0.01, "Decay": 0.01, "Sustain": 1, "Release": 0.01 } } ] } },
          "Sequence": { "Tempo": 60, "Beats": 2, "Step": 1, "bLoop": false,
                        "Tracks": [ { "Instrument": "Organ", "Notes": ")" +
                                            InNotes + R"(" } ] } })"),
                                      0);
    };
    const Pcm Single = Render("A4 .");
    const Pcm Soft = Render("A4@0.25 .");
    const Pcm Held = Render("A4*2");
    const auto PeakBetween = [](const Pcm& InPcm, double InFrom, double InTo)
    {
        // Rounding to a frame first and doubling after keeps the index on the first channel: 0.2
        // seconds is frame 9,600 and sample 19,200.
        return PeakOf({InPcm.Samples.begin() + RoundToInt(static_cast<float>(InFrom * Pcm::Rate)) * 2,
                       InPcm.Samples.begin() + RoundToInt(static_cast<float>(InTo * Pcm::Rate)) * 2});
    };
    // The window stays clear of the attack and release of 0.01 seconds, so only the sustain is
    // measured, and a velocity of 0.25 has to give a quarter of the peak.
    EXPECT_NEAR(PeakBetween(Soft, 0.2, 0.8) / PeakBetween(Single, 0.2, 0.8), 0.25f, 0.02f);
    // This window lies in the second step, well past a release of 0.01 seconds, so sound here can
    // only come from a note held over.
    EXPECT_LT(PeakBetween(Single, 1.2, 1.8), 0.01f) << "a one-step note ends with its step";
    EXPECT_GT(PeakBetween(Held, 1.2, 1.8), PeakBetween(Held, 0.2, 0.8) * 0.9f) << "a two-step note sustains";
}

TEST(SynthesizerTest, EveryShippedSoundReadsAndRendersThroughTheCatalogue)
{
    World W;
    Catalogue& Assets = Catalogue::Install(W, KELVARN_ASSETS);
    SoundLibrary& Library = SoundLibrary::Install(W, nullptr);
    const Json Listed = Json::parse(*AudioTestKit::ReadShipped("../catalogue"));
    int Sounds = 0;
    for (auto It = Listed.begin(); It != Listed.end(); ++It)
    {
        if (!It.value().get<std::string>().starts_with("sounds/"))
            continue;
        ASSERT_TRUE(Assets.Has(It.key()));
        const AudioClip Clip = Library.Find(It.key());
        ASSERT_TRUE(Clip) << It.key();
        for (const AudioClip& Variant : Clip.Variants())
        {
            EXPECT_GT(Variant.Length(), 0.01) << Variant.Name();
            EXPECT_LE(PeakOf(Variant.Samples().Samples), Limiter::DefaultCeiling + 1e-4f) << Variant.Name();
        }
        ++Sounds;
    }
    // Without this the test would pass on a catalogue in which the loop finds no sound.
    EXPECT_GE(Sounds, 3);
}

TEST(SynthesizerTest, NoteNames)
{
    struct Case
    {
        const char* Name;
        float Hertz; // 0: not a note
    };
    // Pitches are equal-tempered from A4 = 440: C4 is nine semitones down, 440 * 2^(-9/12) =
    // 261.626. C-1 and G9 are the ends of the MIDI range, and C10 lies beyond it. The other
    // refused names lack an octave, use H or a lower-case letter, or run on after the octave.
    const Case Cases[] = {{"A4", 440.0f},  {"C4", 261.626f}, {"F#3", 184.997f}, {"Bb4", 466.164f},
                          {"C-1", 8.176f}, {"G9", 12543.9f}, {"H4", 0},         {"C10", 0},
                          {"A", 0},        {"a4", 0},        {"C#", 0},         {"E4x", 0}};
    for (const Case& C : Cases)
    {
        const std::optional<NotePitch> Pitch = NotePitch::FromName(C.Name);
        ASSERT_EQ(Pitch.has_value(), C.Hertz > 0) << C.Name;
        if (Pitch)
        {
            EXPECT_NEAR(Pitch->Hertz, C.Hertz, C.Hertz * 1e-4f) << C.Name;
        }
    }
}

TEST(SynthesizerTest, BrokenRecipesNameTheirFaultAndWhereItIs)
{
    struct Case
    {
        const char* Text;
        const char* Error;
    };
    // An error gives the reader's name, the JSON path of the fault with list entries by index,
    // then the message. One case has two faults, a Ratio of 0 and a Tempo of 0, and expects the
    // one under Instruments to be reported first.
    const Case Cases[] = {
        {R"({ "Layers": [ { "Wave": "Beep" } ] })", "test: /Layers/0/Wave: unknown name \"Beep\", expected one of"},
        {R"({ "Layers": [ { "Waves": "Sine" } ] })", "test: /Layers/0/Waves: unknown field"},
        {R"({ "Pitch": "Q4", "Layers": [ {} ] })", "test: /Pitch: expected a note name or hertz above 0"},
        {R"({ "Layers": [ { "Envelope": { "Sustain": 2 } } ] })", "test: /Layers/0/Envelope: Sustain goes from 0 to 1"},
        {R"({ })", "test: /Layers: a recipe needs layers or a sequence"},
        {R"({ "Sequence": { "Tracks": [ { "Instrument": "Kazoo", "Notes": "C4" } ] } })",
         "test: /Sequence/Tracks/0/Instrument: no instrument \"Kazoo\" in Instruments"},
        {R"({ "Instruments": { "I": { "Layers": [ {} ] } },
              "Sequence": { "Tracks": [ { "Instrument": "I", "Notes": "C4 X9 ." } ] } })",
         "test: /Sequence/Tracks/0/Notes: \"X9\" is not a note"},
        {R"({ "Instruments": { "I": { "Layers": [ {} ] } },
              "Sequence": { "Tracks": [ { "Instrument": "I", "Notes": "C4*0" } ] } })",
         "test: /Sequence/Tracks/0/Notes: \"C4*0\" has no step count after *"},
        {R"({ "Instruments": { "I": { "Layers": [ { "Ratio": 0 } ] } }, "Sequence": { "Tempo": 0, "Tracks": [] } })",
         "test: /Instruments/I/Layers/0/Ratio: must be above 0"},
        {"not json", "test: /: the text is not JSON"},
    };
    for (const Case& C : Cases)
    {
        // A new reader for each case keeps one case's error from being taken as the first of the
        // next.
        JsonReader Reader("test", true);
        EXPECT_FALSE(SoundRecipe::Parse(C.Text, Reader)) << C.Text;
        // Only the beginning is compared, so a message may go on, as with the names that follow
        // "expected one of".
        EXPECT_TRUE(Reader.FirstError().starts_with(C.Error)) << Reader.FirstError();
    }
}

} // namespace
