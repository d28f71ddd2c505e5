#include "engine/audio/Limiter.h"
#include "engine/audio/Synthesizer.h"
#include "tests/engine/AudioTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using namespace Engine;

float PeakOf(const std::vector<float>& InSamples)
{
    float Peak = 0.0f;
    for (float S : InSamples)
        Peak = std::max(Peak, std::fabs(S));
    return Peak;
}

/// Thirty units swinging at once: every variant of a sound, thirty times, a few milliseconds apart, summed
/// into a stereo stream the way the device's mixer sums its channels.
std::vector<float> ThirtySwings()
{
    const SoundRecipe Pop = AudioTestKit::Shipped("S_Pop");
    std::vector<Pcm> Variants;
    for (int V = 0; V < Pop.VariantCount(); ++V)
        Variants.push_back(Synthesizer::RenderAll(Pop, V));
    std::vector<float> Mix(2 * Pcm::Rate / 2, 0.0f);
    for (int Voice = 0; Voice < 30; ++Voice)
    {
        const Pcm& Clip = Variants[static_cast<std::size_t>(Voice) % Variants.size()];
        const int Start = (Voice * 37) % 240; // within five milliseconds
        for (int F = 0; F < Clip.Frames(); ++F)
            for (int C = 0; C < 2; ++C)
                Mix[static_cast<std::size_t>((Start + F) * 2 + C)] += Clip.Samples[F] / 32767.0f;
    }
    return Mix;
}

TEST(LimiterTest, ThirtyOverlappingVoicesStayBelowFullScale)
{
    std::vector<float> Mix = ThirtySwings();
    ASSERT_GT(PeakOf(Mix), 1.5f) << "the raw sum would clip hard";

    // As the device runs it: on its own buffers, one after another.
    Limiter Live(Pcm::Rate, 2);
    for (std::size_t At = 0; At < Mix.size(); At += 2048)
        Live.Process(std::span<float>(Mix.data() + At, std::min<std::size_t>(2048, Mix.size() - At)));
    EXPECT_LE(PeakOf(Mix), Limiter::DefaultCeiling);
    EXPECT_GT(PeakOf(Mix), 0.8f) << "limited, not silenced";
}

TEST(LimiterTest, QuietSoundPassesUntouchedButLate)
{
    std::vector<float> Tone(2 * 4800);
    for (std::size_t F = 0; F < Tone.size() / 2; ++F)
        Tone[2 * F] = Tone[2 * F + 1] = 0.5f * std::sin(static_cast<float>(F) * 0.07f);
    std::vector<float> Out = Tone;
    Limiter L(Pcm::Rate, 2);
    L.Process(Out);
    const std::size_t Late = static_cast<std::size_t>(L.LatencyFrames()) * 2;
    for (std::size_t I = 0; I < Late; ++I)
        EXPECT_EQ(Out[I], 0.0f);
    for (std::size_t I = Late; I < Out.size(); ++I)
        ASSERT_EQ(Out[I], Tone[I - Late]) << I;
}

TEST(LimiterTest, GainRecoversAfterALoudBurst)
{
    std::vector<float> Signal(Pcm::Rate);
    for (std::size_t F = 0; F < Signal.size(); ++F)
        Signal[F] = (F < 2400 ? 3.0f : 0.5f) * std::sin(static_cast<float>(F) * 0.05f);
    Limiter::ApplyTo(Signal, 1, Pcm::Rate, false);
    EXPECT_LE(PeakOf({Signal.begin(), Signal.begin() + 2400}), Limiter::DefaultCeiling);
    EXPECT_NEAR(PeakOf({Signal.end() - 4800, Signal.end()}), 0.5f, 0.01f) << "back to unity gain";
}

TEST(LimiterTest, AClipLimitedInSlicesIsTheClipLimitedAtOnceInPlace)
{
    // Loud at the start, then quiet long enough for the gain to come back to unity.
    std::vector<float> Signal(2 * Pcm::Rate);
    for (std::size_t F = 0; F < Signal.size() / 2; ++F)
        Signal[2 * F] = Signal[2 * F + 1] = (F < 2400 ? 3.0f : 0.4f) * std::sin(static_cast<float>(F) * 0.05f);
    for (const bool bCyclic : {false, true})
    {
        std::vector<float> Whole = Signal;
        Limiter::ApplyTo(Whole, 2, Pcm::Rate, bCyclic);
        std::vector<float> Sliced = Signal;
        ClipLimiter Slices(Pcm::Rate, 2, bCyclic);
        int Steps = 0;
        for (; !Slices.IsDone(); ++Steps)
            ASSERT_GT(Slices.Step(Sliced, 1000), 0);
        EXPECT_GT(Steps, 2 * Pcm::Rate / 1000) << "cyclic " << bCyclic;
        EXPECT_EQ(Sliced, Whole) << "cyclic " << bCyclic;
        EXPECT_LE(PeakOf(Sliced), Limiter::DefaultCeiling);
        // The latency is taken out: where the gain is back near unity, each sample stands where it stood.
        for (std::size_t I = Signal.size() * 3 / 4; I < Signal.size() - 2000; I += 997)
            EXPECT_NEAR(Sliced[I], Signal[I], 0.004f) << "cyclic " << bCyclic << " at " << I;
    }
}

} // namespace
