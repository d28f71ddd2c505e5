#pragma once
// A look-ahead peak limiter: below the ceiling it passes the sound untouched (delayed by the look-ahead),
// above it the gain comes down smoothly over the look-ahead so that no sample leaves above the ceiling, and
// recovers over the release time. It never clips and never allocates after construction, so the device's
// mixer can run it on its own thread on every buffer.

#include <cstdint>
#include <span>
#include <vector>

namespace Engine
{

class Limiter
{
public:
    /// -1 dBFS: headroom for the converter after us.
    static constexpr float DefaultCeiling = 0.89f;

    Limiter(int InSampleRate, int InChannels, float InCeiling = DefaultCeiling, float InLookaheadSeconds = 0.0025f,
            float InReleaseSeconds = 0.15f);

    /// Limits interleaved frames in place; the output lags the input by LatencyFrames().
    void Process(std::span<float> InOutSamples);
    int LatencyFrames() const { return Lookahead; }
    void Reset();

    /// Limits a whole clip in place with the latency taken out. A cyclic clip (a loop) is limited as if it
    /// repeated, so that its end runs into its start.
    static void ApplyTo(std::vector<float>& InOutSamples, int InChannels, int InSampleRate, bool bInCyclic,
                        float InCeiling = DefaultCeiling);

private:
    float NextGain(float InPeak);

    int Channels;
    int Lookahead;
    float Ceiling;
    float ReleaseStep;
    // The delayed samples, and the gains each frame asks for over the look-ahead window.
    std::vector<float> Delay;
    std::vector<float> Wanted;
    // A sliding minimum of the wanted gains (a ring of indices) and a running mean that smooths it.
    std::vector<std::int64_t> MinQueue;
    std::size_t MinHead = 0, MinCount = 0;
    std::vector<float> Smooth;
    double SmoothSum = 0.0;
    float Envelope = 1.0f;
    std::int64_t Position = 0;
};

} // namespace Engine
