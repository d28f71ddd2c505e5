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

    /// Limits a whole clip in place at once, as a ClipLimiter does.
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

/// Limits a whole clip in place with the latency taken out, a slice at a time, so that a long clip can take
/// several frames. A cyclic clip (a loop) is limited as if it repeated, so that its end runs into its start.
/// A clip that never goes above the ceiling is left as it is.
class ClipLimiter
{
public:
    ClipLimiter(int InSampleRate, int InChannels, bool bInCyclic, float InCeiling = Limiter::DefaultCeiling);

    /// Works through up to InFrames frames of passes over InOutSamples, which must be the same clip at every
    /// call; returns the frames it took, at least one while the clip is not done.
    std::int64_t Step(std::vector<float>& InOutSamples, std::int64_t InFrames);
    bool IsDone() const { return Stage == EStage::Done; }

private:
    // Find the loudest sample; for a loop, run once round it to reach the state its end leaves; then limit.
    enum class EStage
    {
        Measure,
        Prime,
        Limit,
        Done
    };

    void Measure(const std::vector<float>& InSamples, std::int64_t InFrom, std::int64_t InCount);
    /// Feeds frames through the limiter; in the pass that limits, what leaves it goes back into the clip.
    void Run(std::vector<float>& InOutSamples, std::int64_t InFrom, std::int64_t InCount);
    /// Copies the fed frames [InFrom, InFrom + InCount) into the scratch: the clip, then the look-ahead's
    /// worth of what follows its end (its own start for a loop, silence otherwise).
    void Feed(const std::vector<float>& InSamples, std::int64_t InFrom, std::int64_t InCount);
    void NextStage(const std::vector<float>& InSamples);

    Limiter Gain;
    std::size_t Channels;
    bool bCyclic;
    float Ceiling;
    EStage Stage = EStage::Measure;
    std::int64_t Cursor = 0;
    float Loudest = 0.0f;
    std::vector<float> Head;
    std::vector<float> Scratch;
};

} // namespace Engine
