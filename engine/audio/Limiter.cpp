#include "engine/audio/Limiter.h"

#include "engine/core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

Limiter::Limiter(int InSampleRate, int InChannels, float InCeiling, float InLookaheadSeconds, float InReleaseSeconds)
    : Channels(std::max(InChannels, 1)),
      Lookahead(std::max(RoundToInt(InLookaheadSeconds * static_cast<float>(InSampleRate)), 1)), Ceiling(InCeiling),
      ReleaseStep(1.0f - std::exp(-1.0f / std::max(InReleaseSeconds * static_cast<float>(InSampleRate), 1.0f))),
      Delay(static_cast<std::size_t>(Lookahead * Channels)), Wanted(static_cast<std::size_t>(Lookahead + 1)),
      MinQueue(static_cast<std::size_t>(Lookahead + 1)), Smooth(static_cast<std::size_t>(Lookahead))
{
    Reset();
}

void Limiter::Reset()
{
    std::fill(Delay.begin(), Delay.end(), 0.0f);
    std::fill(Wanted.begin(), Wanted.end(), 1.0f);
    std::fill(Smooth.begin(), Smooth.end(), 1.0f);
    SmoothSum = static_cast<double>(Lookahead);
    MinHead = 0;
    MinCount = 0;
    Envelope = 1.0f;
    Position = 0;
}

// The gain for the frame leaving now, given the peak of the frame arriving. Each smoothed gain averages
// envelopes that are no higher than the least gain wanted within the look-ahead around them, a window that
// always holds the leaving frame: so the leaving frame never exceeds the ceiling.
float Limiter::NextGain(float InPeak)
{
    const std::size_t Window = Wanted.size();
    const float Want = InPeak > Ceiling ? Ceiling / InPeak : 1.0f;
    Wanted[static_cast<std::size_t>(Position) % Window] = Want;

    auto At = [&](std::size_t InIndex) -> std::int64_t& { return MinQueue[(MinHead + InIndex) % Window]; };
    while (MinCount > 0 && At(0) < Position - Lookahead)
    {
        MinHead = (MinHead + 1) % Window;
        --MinCount;
    }
    while (MinCount > 0 && Wanted[static_cast<std::size_t>(At(MinCount - 1)) % Window] >= Want)
        --MinCount;
    At(MinCount++) = Position;
    const float WindowMin = Wanted[static_cast<std::size_t>(At(0)) % Window];

    Envelope = WindowMin < Envelope ? WindowMin : Envelope + (WindowMin - Envelope) * ReleaseStep;

    float& Slot = Smooth[static_cast<std::size_t>(Position) % Smooth.size()];
    SmoothSum += static_cast<double>(Envelope) - static_cast<double>(Slot);
    Slot = Envelope;
    ++Position;
    return static_cast<float>(SmoothSum / static_cast<double>(Lookahead));
}

void Limiter::Process(std::span<float> InOutSamples)
{
    const std::size_t Frames = InOutSamples.size() / static_cast<std::size_t>(Channels);
    for (std::size_t F = 0; F < Frames; ++F)
    {
        float* Frame = InOutSamples.data() + F * static_cast<std::size_t>(Channels);
        float Peak = 0.0f;
        for (int C = 0; C < Channels; ++C)
            Peak = std::max(Peak, std::fabs(Frame[C]));
        const float Gain = NextGain(Peak);
        float* Delayed = Delay.data() + static_cast<std::size_t>((Position - 1) % Lookahead) * Channels;
        for (int C = 0; C < Channels; ++C)
        {
            const float Leaving = Delayed[C];
            Delayed[C] = Frame[C];
            // The clamp only catches rounding in the running mean.
            Frame[C] = std::clamp(Leaving * Gain, -Ceiling, Ceiling);
        }
    }
}

void Limiter::ApplyTo(std::vector<float>& InOutSamples, int InChannels, int InSampleRate, bool bInCyclic,
                      float InCeiling)
{
    const int Channels = std::max(InChannels, 1);
    Limiter L(InSampleRate, Channels, InCeiling);
    const std::size_t Tail = static_cast<std::size_t>(L.LatencyFrames()) * static_cast<std::size_t>(Channels);
    const std::size_t Size = InOutSamples.size();
    float Loudest = 0.0f;
    for (float S : InOutSamples)
        Loudest = std::max(Loudest, std::fabs(S));
    // Below the ceiling the limiter would only delay the clip.
    if (Loudest <= InCeiling)
        return;
    std::vector<float> Work(InOutSamples);
    if (bInCyclic)
    {
        // One pass to reach the state the loop's end leaves, then the pass that counts, fed past the end with
        // the loop's own start.
        L.Process(Work);
        Work = InOutSamples;
        for (std::size_t I = 0; I < Tail; ++I)
            Work.push_back(InOutSamples[I % Size]);
    }
    else
        Work.resize(Size + Tail, 0.0f);
    L.Process(Work);
    std::copy(Work.begin() + static_cast<std::ptrdiff_t>(Tail), Work.end(), InOutSamples.begin());
}

} // namespace Engine
