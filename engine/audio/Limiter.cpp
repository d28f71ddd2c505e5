/*
 * Turns down peaks above a ceiling by delaying the sound and lowering the gain before the peak
 * leaves the delay. For a stream, Process asks NextGain for the leaving frame's gain, then puts
 * the arriving frame in its place in the delay. ClipLimiter drives one Limiter over a whole clip,
 * measuring first, then priming if it loops, then limiting, while Cursor marks how far the current
 * pass has come. The limiter is not reset between passes, since a loop's last pass starts from the
 * state that priming leaves.
 */
#include "engine/audio/Limiter.h"

#include "engine/core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{

namespace
{
/// Frames the clip limiter feeds through at a time.
constexpr std::int64_t ScratchFrames = 4096;
} // namespace

// At 48000 Hz the default look-ahead is 120 frames, and ReleaseStep is 1 - exp(-1/7200), about
// 0.00014 of the remaining gap per frame. Wanted and MinQueue have one slot more than the
// look-ahead because the window spans both the leaving and the arriving frame. The buffer sizes
// read Lookahead and Channels, which must stay declared before the buffers.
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
    // Must equal the sum of Smooth: NextGain only adds differences to it, so a wrong start would
    // never go away.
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
    // Overwrites the gain of frame Position - Lookahead - 1, which has just left the window; the
    // loop below drops its index before the queue is used.
    Wanted[static_cast<std::size_t>(Position) % Window] = Want;

    auto At = [&](std::size_t InIndex) -> std::int64_t& { return MinQueue[(MinHead + InIndex) % Window]; };
    while (MinCount > 0 && At(0) < Position - Lookahead)
    {
        MinHead = (MinHead + 1) % Window;
        --MinCount;
    }
    // An older gain that is no lower than the new one can't become the minimum again, as it leaves
    // the window first. What stays rises from front to back, so the front is the minimum.
    while (MinCount > 0 && Wanted[static_cast<std::size_t>(At(MinCount - 1)) % Window] >= Want)
        --MinCount;
    At(MinCount++) = Position;
    const float WindowMin = Wanted[static_cast<std::size_t>(At(0)) % Window];

    // Falls at once but recovers by a fraction of the gap, so it never rises above WindowMin.
    Envelope = WindowMin < Envelope ? WindowMin : Envelope + (WindowMin - Envelope) * ReleaseStep;

    // Swaps the oldest envelope out of the sum instead of adding up the window again. From a gain
    // of 1, a peak that wants 0.5 lowers the mean by 0.5 / 120 a frame with a look-ahead of 120,
    // reaching 0.5 one frame before the peak leaves.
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
        // NextGain has already advanced Position, hence the - 1. The slot holds the frame fed
        // Lookahead frames ago.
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
    ClipLimiter Whole(InSampleRate, InChannels, bInCyclic, InCeiling);
    while (!Whole.IsDone())
        Whole.Step(InOutSamples, std::numeric_limits<std::int64_t>::max());
}

ClipLimiter::ClipLimiter(int InSampleRate, int InChannels, bool bInCyclic, float InCeiling)
    : Gain(InSampleRate, std::max(InChannels, 1), InCeiling),
      Channels(static_cast<std::size_t>(std::max(InChannels, 1))), bCyclic(bInCyclic), Ceiling(InCeiling)
{
}

// A call stays within one pass, so it can take fewer frames than InFrames with work still left. An
// empty clip goes straight to Done and still returns 1, so that a caller's budget shrinks.
std::int64_t ClipLimiter::Step(std::vector<float>& InOutSamples, std::int64_t InFrames)
{
    if (Stage == EStage::Done)
        return 0;
    const std::int64_t Frames = static_cast<std::int64_t>(InOutSamples.size() / Channels);
    // The limiter's output lags its input: the clip is fed on past its end by the look-ahead.
    const std::int64_t End = Stage == EStage::Limit ? Frames + Gain.LatencyFrames() : Frames;
    const std::int64_t Count = std::min(std::max<std::int64_t>(InFrames, 1), End - Cursor);
    if (Stage == EStage::Measure)
        Measure(InOutSamples, Cursor, Count);
    else
        Run(InOutSamples, Cursor, Count);
    Cursor += Count;
    if (Cursor == End)
        NextStage(InOutSamples);
    return std::max<std::int64_t>(Count, 1);
}

void ClipLimiter::NextStage(const std::vector<float>& InSamples)
{
    Cursor = 0;
    // Below the ceiling the limiter would only delay the clip.
    if (Stage == EStage::Limit || (Stage == EStage::Measure && (Loudest <= Ceiling || InSamples.empty())))
    {
        Stage = EStage::Done;
        return;
    }
    if (Stage == EStage::Measure && bCyclic)
    {
        Stage = EStage::Prime;
        return;
    }
    Stage = EStage::Limit;
    // The loop's start is fed again past its end, and is overwritten before then.
    if (bCyclic)
        for (std::size_t I = 0; I < static_cast<std::size_t>(Gain.LatencyFrames()) * Channels; ++I)
            Head.push_back(InSamples[I % InSamples.size()]);
    Scratch.reserve(static_cast<std::size_t>(ScratchFrames) * Channels);
}

void ClipLimiter::Measure(const std::vector<float>& InSamples, std::int64_t InFrom, std::int64_t InCount)
{
    const std::size_t To = static_cast<std::size_t>(InFrom + InCount) * Channels;
    for (std::size_t I = static_cast<std::size_t>(InFrom) * Channels; I < To; ++I)
        Loudest = std::max(Loudest, std::fabs(InSamples[I]));
}

void ClipLimiter::Run(std::vector<float>& InOutSamples, std::int64_t InFrom, std::int64_t InCount)
{
    const std::int64_t Latency = Gain.LatencyFrames();
    for (std::int64_t From = InFrom; From < InFrom + InCount; From += ScratchFrames)
    {
        Feed(InOutSamples, From, std::min(ScratchFrames, InFrom + InCount - From));
        Gain.Process(Scratch);
        // The frame fed at F leaves at F + latency: frames behind the feed, which are read already.
        const std::int64_t Skip = std::max<std::int64_t>(Latency - From, 0);
        const std::size_t Kept = static_cast<std::size_t>(Skip) * Channels;
        // Priming runs only for the limiter's state, and a slice that lies wholly within the
        // latency has no output to keep.
        if (Stage != EStage::Limit || Kept >= Scratch.size())
            continue;
        // With a latency of 120, a first slice of 4096 frames skips 120 and writes 3976 from frame
        // 0; the next, fed from 4096, skips none and writes from 3976.
        const std::size_t Into = static_cast<std::size_t>(From + Skip - Latency) * Channels;
        std::copy(Scratch.begin() + static_cast<std::ptrdiff_t>(Kept), Scratch.end(),
                  InOutSamples.begin() + static_cast<std::ptrdiff_t>(Into));
    }
}

void ClipLimiter::Feed(const std::vector<float>& InSamples, std::int64_t InFrom, std::int64_t InCount)
{
    const std::size_t Size = InSamples.size() / Channels * Channels;
    const std::size_t From = static_cast<std::size_t>(InFrom) * Channels;
    const std::size_t To = From + static_cast<std::size_t>(InCount) * Channels;
    Scratch.assign(InSamples.begin() + static_cast<std::ptrdiff_t>(std::min(From, Size)),
                   InSamples.begin() + static_cast<std::ptrdiff_t>(std::min(To, Size)));
    // Only the limiting pass feeds past the end, by at most the latency, which is also the length
    // of Head for a loop.
    for (std::size_t I = std::max(From, Size); I < To; ++I)
        Scratch.push_back(Head.empty() ? 0.0f : Head[I - Size]);
}

} // namespace Engine
