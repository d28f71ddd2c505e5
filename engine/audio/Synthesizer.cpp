/*
 * Turns a recipe into a flat list of strikes, one for each layer of each note, adds them into one
 * float mix and takes that mix through its finishing passes to 16-bit samples. The constructor
 * does the planning: it settles the strikes' starts, pitches, gains and noise seeds, and from them
 * the clip's length. Render then moves through the stages in one direction, with Next, Playing,
 * Cursor, DcPass, Limiting and Out marking where the last slice stopped. Voice joins the envelope,
 * oscillator and filter helpers, whose state advances frame by frame, so the slicing does not
 * change how a strike sounds.
 */
#include "engine/audio/Synthesizer.h"

#include "engine/audio/Limiter.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Engine
{

namespace
{
constexpr double Rate = Pcm::Rate;
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
// Envelope edges shorter than these click.
constexpr float ShortestAttack = 0.0005f;
constexpr float ShortestRelease = 0.001f;
constexpr float EndFadeSeconds = 0.002f;
constexpr int FilterRefresh = 32;

/// An envelope walked one frame at a time: a straight rise, then falls that slow as they go, the way a
/// struck thing dies away, each landing exactly on its target at the end of its segment.
class EnvelopeSteps
{
public:
    // The two edges keep a minimum length even when the recipe asks for zero: at 48000 frames a
    // second the rise takes at least 24 frames and the release at least 48. InHold is used as
    // given, so the caller applies the time scale to it first.
    EnvelopeSteps(const EnvelopeRecipe& InEnvelope, float InHold, float InTimeScale)
        : Sustain(InEnvelope.Sustain), Lengths{Frames(std::max(InEnvelope.Attack * InTimeScale, ShortestAttack)),
                                               Frames(InEnvelope.Decay * InTimeScale), Frames(InHold),
                                               Frames(std::max(InEnvelope.Release * InTimeScale, ShortestRelease))}
    {
        Enter(0);
    }

    std::int64_t TotalFrames() const { return Lengths[0] + Lengths[1] + Lengths[2] + Lengths[3]; }

    float Next()
    {
        // Segments of zero length, such as a decay or hold of 0, are passed over here without
        // using up a frame.
        while (Segment < 4 && Left == 0)
            Enter(Segment + 1);
        if (Segment >= 4)
            return 0.0f;
        --Left;
        float Level = 0.0f;
        switch (Segment)
        {
        case 0:
            // The rise stops one step short of 1: over four frames it gives 0, 0.25, 0.5 and 0.75,
            // and a decay then opens at exactly 1.
            Level = Rise;
            Rise += RiseStep;
            break;
        case 1:
            Level = Sustain + (1.0f - Sustain) * FallNow();
            break;
        case 2:
            Level = Sustain;
            break;
        default:
            // The release falls from Sustain, so with a sustain of 0 the hold and release are
            // silent but still count in TotalFrames.
            Level = Sustain * FallNow();
            break;
        }
        return Level;
    }

private:
    static constexpr float Steep = 5.0f;

    static std::int64_t Frames(float InSeconds)
    {
        return static_cast<std::int64_t>(RoundToInt(InSeconds * static_cast<float>(Rate)));
    }
    void Enter(int InSegment)
    {
        Segment = InSegment;
        if (Segment >= 4)
            return;
        Left = Lengths[Segment];
        // An empty segment counts as one frame here so that the divisions below stay defined.
        const float Count = static_cast<float>(std::max<std::int64_t>(Left, 1));
        RiseStep = 1.0f / Count;
        Rise = 0.0f;
        Curve = 1.0f;
        // Multiplied in Count times, this takes Curve from 1 down to exp(-Steep), which is Floor.
        CurveStep = std::exp(-Steep / Count);
    }
    float FallNow()
    {
        // Stretches the range from Floor to 1 onto 0 to 1. Without it a fall would end about
        // 0.0067 of its height above the target and jump the rest; the max below absorbs rounding
        // under zero.
        const float Value = (Curve - Floor) / (1.0f - Floor);
        Curve *= CurveStep;
        return std::max(Value, 0.0f);
    }

    float Sustain;
    float Floor = std::exp(-Steep);
    std::int64_t Lengths[4];
    int Segment = 0;
    std::int64_t Left = 0;
    float Rise = 0.0f, RiseStep = 0.0f;
    float Curve = 1.0f, CurveStep = 1.0f;
};

/// The step of a band-limited edge: removes most of the aliasing of saws and squares.
float PolyBlep(float InPhase, float InStep)
{
    // Only phases within one step of the wrap are corrected: -1 right after it, fading to 0 a step
    // away, and rising towards 1 right before it. A step of 0 enters neither branch, so nothing is
    // divided by zero.
    if (InPhase < InStep)
    {
        const float X = InPhase / InStep;
        return X + X - X * X - 1.0f;
    }
    if (InPhase > 1.0f - InStep)
    {
        const float X = (InPhase - 1.0f) / InStep;
        return X * X + X + X + 1.0f;
    }
    return 0.0f;
}

// InPhase is the place in the cycle, from 0 up to but not including 1, and InStep the part of a
// cycle that one frame covers. Noise ignores both and takes one draw from InNoise per call.
float Wave(EWave InWave, float InPhase, float InStep, Random& InNoise)
{
    switch (InWave)
    {
    case EWave::Sine:
        return std::sin(TwoPi * InPhase);
    case EWave::Triangle:
    {
        // The quarter-cycle shift makes the triangle start at zero and rise, as the sine does:
        // phase 0 gives 0, 0.25 gives 1 and 0.75 gives -1.
        const float Shifted = InPhase + 0.25f;
        return 1.0f - 4.0f * std::fabs(Shifted - std::floor(Shifted) - 0.5f);
    }
    case EWave::Saw:
        // At phase 0 the plain saw is -1 and the correction is -1 too, which leaves 0, the middle
        // of the jump.
        return 2.0f * InPhase - 1.0f - PolyBlep(InPhase, InStep);
    case EWave::Square:
    {
        // Half is the phase measured from the falling edge in the middle of the cycle, which needs
        // the same correction with the opposite sign.
        const float Half = InPhase < 0.5f ? InPhase + 0.5f : InPhase - 0.5f;
        return (InPhase < 0.5f ? 1.0f : -1.0f) + PolyBlep(InPhase, InStep) - PolyBlep(Half, InStep);
    }
    case EWave::Noise:
        return InNoise.Range(-1.0f, 1.0f);
    }
    return 0.0f;
}

/// A state-variable filter in its trapezoidal form: stable under a moving cutoff.
class Filter
{
public:
    explicit Filter(const FilterRecipe& InRecipe) : Recipe(InRecipe), Damping(1.0f / InRecipe.Resonance) {}

    // Has to run before the first Run, since the coefficients start at zero; Voice does so on
    // frame 0 of a strike.
    void Tune(float InCutoff)
    {
        // The upper bound, 21600 Hz at this rate, keeps the tangent away from half the sample
        // rate, where it grows without limit.
        const float Cutoff = std::clamp(InCutoff, 10.0f, static_cast<float>(Rate) * 0.45f);
        const float G = std::tan(std::numbers::pi_v<float> * Cutoff / static_cast<float>(Rate));
        A1 = 1.0f / (1.0f + G * (G + Damping));
        A2 = G * A1;
        A3 = G * A2;
    }
    float Run(float InSample)
    {
        const float V3 = InSample - Ic2;
        const float V1 = A1 * Ic1 + A2 * V3;
        const float V2 = Ic2 + A2 * Ic1 + A3 * V3;
        // These two states carry over to the next call, so samples must come in order and each
        // strike needs a filter of its own.
        Ic1 = 2.0f * V1 - Ic1;
        Ic2 = 2.0f * V2 - Ic2;
        switch (Recipe.Type)
        {
        case EFilterType::LowPass:
            return V2;
        case EFilterType::HighPass:
            return InSample - Damping * V1 - V2;
        case EFilterType::BandPass:
            return Damping * V1; // unity at the centre
        case EFilterType::None:
            break;
        }
        return InSample;
    }

private:
    const FilterRecipe& Recipe;
    float Damping;
    float A1 = 0.0f, A2 = 0.0f, A3 = 0.0f;
    float Ic1 = 0.0f, Ic2 = 0.0f;
};

std::int64_t ToFrames(double InSeconds)
{
    return static_cast<std::int64_t>(RoundToInt(static_cast<float>(InSeconds * Rate)));
}
} // namespace

/// A strike being rendered: a slice of the work may end inside a long one.
class Synthesizer::Voice
{
public:
    explicit Voice(const Strike& InStrike)
        : S(InStrike), L(*InStrike.Layer), Envelope(L.Envelope, S.Hold, S.TimeScale), Frames(Envelope.TotalFrames()),
          SweepSeconds(L.Sweep.Seconds * S.TimeScale), CutoffEnd(L.Filter.To > 0.0f ? L.Filter.To : L.Filter.Cutoff),
          BaseStep(static_cast<float>(S.Hertz / Rate)), Noise(S.Seed), Shape(L.Filter)
    {
    }

    bool IsDone() const { return N == Frames; }

    /// Adds up to InMost more of the strike's frames into InOutMix, growing it as far as they reach; returns
    /// how many it added.
    std::int64_t Render(std::vector<float>& InOutMix, int InChannels, std::int64_t InMost)
    {
        const std::int64_t Until = N + std::min(InMost, Frames - N);
        // Start and Until are in frames, but the mix is interleaved, so a stereo strike ending at
        // frame 100 needs 200 floats. New room is filled with zeros, ready to be added to.
        const std::size_t Reach = static_cast<std::size_t>((S.Start + Until) * InChannels);
        if (InOutMix.size() < Reach)
            InOutMix.resize(Reach);
        float* Into = InOutMix.data() + S.Start * InChannels;
        const bool bSweeps = L.Sweep.Semitones != 0.0f && SweepSeconds > 0.0f;
        const bool bVibrato = L.Vibrato.Rate > 0.0f && L.Vibrato.Semitones != 0.0f;
        const bool bFilters = L.Filter.Type != EFilterType::None;
        const std::int64_t From = N;
        for (; N < Until; ++N)
        {
            const float T = static_cast<float>(N) * FrameSeconds;
            float Step = BaseStep;
            // The glide is even in semitones: -12 over 0.1 s gives about 0.707 of the base step at
            // 0.05 s, and half of it from 0.1 s on.
            if (bSweeps)
                Step *= std::exp2(L.Sweep.Semitones / 12.0f * std::min(T / SweepSeconds, 1.0f));
            if (bVibrato)
                Step *= std::exp2(L.Vibrato.Semitones / 12.0f * std::sin(TwoPi * L.Vibrato.Rate * T));
            // Staying under half a cycle per frame keeps the pitch below half the sample rate,
            // keeps PolyBlep's two windows apart and lets a single subtraction wrap Phase.
            Step = std::min(Step, 0.49f);
            float Sample = Wave(L.Wave, Phase, Step, Noise);
            Phase += Step;
            if (Phase >= 1.0f)
                Phase -= 1.0f;
            if (bFilters)
            {
                // The cutoff moves by equal ratios: from 2000 to 500 Hz it passes 1000 halfway. N
                // counts from the strike's start, not the slice's, so the costly retuning falls on
                // the same frames however the work is cut.
                if (N % FilterRefresh == 0)
                    Shape.Tune(L.Filter.Cutoff * std::pow(CutoffEnd / L.Filter.Cutoff,
                                                          static_cast<float>(N) / static_cast<float>(Frames)));
                Sample = Shape.Run(Sample);
            }
            // Next must be called exactly once per frame, because the envelope keeps its own count
            // and has to run out together with N.
            const float Value = Sample * Envelope.Next() * S.Gain;
            if (InChannels == 1)
                Into[N] += Value;
            else
            {
                Into[2 * N] += Value * S.Left;
                Into[2 * N + 1] += Value * S.Right;
            }
        }
        return Until - From;
    }

private:
    static constexpr float FrameSeconds = static_cast<float>(1.0 / Rate);

    // The constructor relies on this order of declaration: Envelope reads S and L, Frames asks
    // Envelope, and Shape keeps a reference to the filter inside L.
    Strike S;
    const LayerRecipe& L;
    EnvelopeSteps Envelope;
    std::int64_t Frames;
    float SweepSeconds;
    float CutoffEnd;
    float BaseStep;
    Random Noise;
    Filter Shape;
    float Phase = 0.0f;
    std::int64_t N = 0; // frames done
};

Synthesizer::Synthesizer(const SoundRecipe& InRecipe, int InVariant) : Seed(InRecipe.Seed)
{
    // InVariant matters to one-shots only, where a number out of range becomes the nearest valid
    // one.
    if (InRecipe.Sequence)
        PlanSequence(InRecipe);
    else
        PlanOneShot(InRecipe, std::clamp(InVariant, 0, InRecipe.VariantCount() - 1));
    // A sequence lasts at least its beats, rests at its end included; what rings on past them is kept too,
    // or, in a loop, wrapped into its start.
    std::int64_t End = ClipFrames;
    for (const Strike& S : Strikes)
        End = std::max(End, S.Start + StrikeFrames(S));
    // A one-shot enters here with ClipFrames at 0, so its length is the end of its last-sounding
    // strike. A loop keeps the length of its beats, and only MixFrames covers its tails.
    if (!bLoop)
        ClipFrames = End;
    MixFrames = End;
    // Reserving the furthest reach now means that the mix never has to move while voices make it
    // grow.
    Mix.reserve(static_cast<std::size_t>(End * ChannelCount));
}

// Defined here because the unique_ptr to Voice needs the complete class to destroy it.
Synthesizer::~Synthesizer() = default;

void Synthesizer::PlanOneShot(const SoundRecipe& InRecipe, int InVariant)
{
    float PitchScale = 1.0f;
    float TimeScale = 1.0f;
    if (InVariant > 0)
    {
        // The first variant is the recipe as written; the others move a little from it.
        Random Change(InRecipe.Seed * 7919u + static_cast<std::uint64_t>(InVariant));
        // Pitch is drawn before time; swapping the two draws would change how existing variants
        // sound. A Pitch of 12 allows half to double the frequency, and a Time of 0.1 allows 0.9
        // to 1.1 of the length.
        PitchScale = std::exp2(Change.Range(-InRecipe.Variants.Pitch, InRecipe.Variants.Pitch) / 12.0f);
        TimeScale = 1.0f + Change.Range(-InRecipe.Variants.Time, InRecipe.Variants.Time);
        Seed = InRecipe.Seed + static_cast<std::uint64_t>(InVariant) * 104729u;
    }
    for (const LayerRecipe& L : InRecipe.Layers)
    {
        Strike S;
        S.Layer = &L;
        S.Start = ToFrames(L.Delay * TimeScale);
        // The variant's change of pitch reaches layers with a fixed pitch too, though Ratio does
        // not.
        S.Hertz = static_cast<double>(L.Pitch ? L.Pitch->Hertz : InRecipe.Pitch.Hertz * L.Ratio) * PitchScale;
        S.Gain = L.Gain * InRecipe.Gain;
        S.Hold = L.Envelope.Hold * TimeScale;
        S.TimeScale = TimeScale;
        // Each strike gets its own seed; with a shared one, two noise layers would draw the same
        // samples and merge into a single louder one.
        S.Seed = Seed + Strikes.size();
        Strikes.push_back(S);
    }
}

void Synthesizer::PlanSequence(const SoundRecipe& InRecipe)
{
    const SequenceRecipe& Seq = *InRecipe.Sequence;
    ChannelCount = 2;
    bLoop = Seq.bLoop;
    ClipFrames = ToFrames(Seq.Seconds());
    const double SecondsPerBeat = 60.0 / Seq.Tempo;
    for (const TrackRecipe& Track : Seq.Tracks)
    {
        const InstrumentRecipe* Instrument = InRecipe.Instruments.Find(Track.Instrument);
        const std::optional<std::vector<NoteStep>> Steps = TrackRecipe::ParseNotes(Track.Notes);
        if (!Instrument || !Steps)
            continue; // the recipe was checked when it was read
        const double StepBeats = Track.Step > 0.0f ? Track.Step : Seq.Step;
        double Beat = 0.0;
        // The steps repeat until the beats are filled. The small margin stops a sum of fractions
        // that lands just short of the end from starting one more step. Beat must grow on each
        // turn for the loop to end.
        for (std::size_t I = 0; Beat < Seq.Beats - 1e-6; ++I)
        {
            const NoteStep& Step = (*Steps)[I % Steps->size()];
            const double Start = Beat * SecondsPerBeat;
            // At tempo 100 a beat is 0.6 s, so a step of half a beat held for 2 steps gives a gate
            // of 0.6 s. The gate is not cut at the sequence's end.
            const float Gate = static_cast<float>(Step.Steps * StepBeats * SecondsPerBeat);
            const float Gain = InRecipe.Gain * Track.Gain * Step.Velocity;
            if (Step.bOwnPitch)
                AddNote(*Instrument, Start, Instrument->Pitch.Hertz, true, Gain, Gate, Track.Pan);
            // A chord adds a note per pitch, each with all the layers: three pitches on two layers
            // make six strikes. A rest adds none and only moves Beat on.
            for (float Hertz : Step.Hertz)
                AddNote(*Instrument, Start, Hertz, false, Gain, Gate, Track.Pan);
            Beat += Step.Steps * StepBeats;
        }
    }
}

void Synthesizer::AddNote(const InstrumentRecipe& InInstrument, double InStart, double InNoteHertz, bool bInOwnPitch,
                          float InGain, float InGate, float InPan)
{
    // An equal-power pan: the angle runs from 0 at the left to a quarter turn at the right. With
    // the factor of root two below, the centre gives 1 on both sides and hard left gives about
    // 1.414 and 0.
    const float Angle = (std::clamp(InPan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    for (const LayerRecipe& L : InInstrument.Layers)
    {
        Strike S;
        S.Layer = &L;
        S.Start = ToFrames(InStart + L.Delay);
        const double Note = bInOwnPitch ? InInstrument.Pitch.Hertz : InNoteHertz;
        S.Hertz = L.Pitch ? L.Pitch->Hertz : Note * L.Ratio;
        S.Gain = L.Gain * InInstrument.Gain * InGain;
        // The gate replaces the layer's own Hold. A gate of 0.3 s with an attack of 0.002 and a
        // decay of 0.2 holds for 0.098 s; a gate shorter than attack and decay still plays both in
        // full, then releases.
        S.Hold = std::max(InGate - L.Envelope.Attack - L.Envelope.Decay, 0.0f);
        S.Left = std::cos(Angle) * std::numbers::sqrt2_v<float>;
        S.Right = std::sin(Angle) * std::numbers::sqrt2_v<float>;
        S.Seed = Seed + Strikes.size();
        Strikes.push_back(S);
    }
}

std::int64_t Synthesizer::StrikeFrames(const Strike& InStrike) const
{
    // Must build the envelope from the same values as Voice does, or a strike could reach past the
    // MixFrames planned for it.
    return EnvelopeSteps(InStrike.Layer->Envelope, InStrike.Hold, InStrike.TimeScale).TotalFrames();
}

std::int64_t Synthesizer::Render(std::int64_t InFrameBudget)
{
    if (Stage == EStage::Voices)
        return RenderVoices(InFrameBudget);
    if (Stage == EStage::Done)
        return 0;
    // Finish passes the largest 64-bit value, which would overflow when multiplied by the pass
    // factor.
    constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max() / PassFramesPerVoiceFrame;
    const std::int64_t Budget = std::clamp<std::int64_t>(InFrameBudget, 1, Most);
    const std::int64_t Taken = RunPass(Budget * PassFramesPerVoiceFrame);
    // Converts back to voice frames, rounding up: a budget of 100 allows 400 mix frames, and a
    // last stretch of 10 counts as 3.
    return std::max<std::int64_t>((Taken + PassFramesPerVoiceFrame - 1) / PassFramesPerVoiceFrame, 1);
}

std::int64_t Synthesizer::RenderVoices(std::int64_t InFrameBudget)
{
    std::int64_t Done = 0;
    // At least one frame is rendered even on a budget of zero or less, so repeated calls always
    // get further.
    while (Done == 0 || Done < InFrameBudget)
    {
        if (!Playing)
        {
            if (Next == Strikes.size())
                break;
            Playing = std::make_unique<Voice>(Strikes[Next++]);
        }
        Done += Playing->Render(Mix, ChannelCount, std::max<std::int64_t>(InFrameBudget - Done, 1));
        if (Playing->IsDone())
            Playing.reset();
    }
    // Wrap runs in the same slice that finishes the last strike, and also right away for a recipe
    // without strikes.
    if (!Playing && Next == Strikes.size())
        Wrap();
    return std::max<std::int64_t>(Done, 1);
}

std::int64_t Synthesizer::RunPass(std::int64_t InFrames)
{
    switch (Stage)
    {
    case EStage::Dc:
        return RemoveDc(InFrames);
    case EStage::Limit:
    {
        const std::int64_t Taken = Limiting->Step(Mix, InFrames);
        if (!Limiting->IsDone())
            return Taken;
        Limiting.reset();
        // The fade comes after the limiter so that no later gain change touches the ends.
        FadeEnds();
        Stage = EStage::Convert;
        Out.Channels = ChannelCount;
        Out.Samples.reserve(Mix.size());
        return Taken;
    }
    case EStage::Convert:
        return Convert(InFrames);
    case EStage::Voices:
    case EStage::Done:
        break;
    }
    return 0;
}

void Synthesizer::Wrap()
{
    // Notes may stop before the planned end, for example ahead of a closing rest, so the mix is
    // first filled up with silence.
    Mix.resize(static_cast<std::size_t>(MixFrames * ChannelCount));
    const std::size_t Length = static_cast<std::size_t>(ClipFrames * ChannelCount);
    if (bLoop && Length > 0)
    {
        // What rings on past the loop's end sounds again at its start, as it will when the loop repeats.
        for (std::size_t I = Length; I < Mix.size(); ++I)
            Mix[I % Length] += Mix[I];
    }
    Mix.resize(Length);
    Stage = EStage::Dc;
    Cursor = 0;
    // A loop is filtered twice so that its start continues from its own end.
    DcPass = bLoop ? 0 : 1;
    DcIn.assign(static_cast<std::size_t>(ChannelCount), 0.0f);
    DcOut.assign(static_cast<std::size_t>(ChannelCount), 0.0f);
}

/// Removes DC with a gentle high-pass well below anything a toy plays.
std::int64_t Synthesizer::RemoveDc(std::int64_t InFrames)
{
    // A corner of 10 Hz, which gives a pole of about 0.9987.
    const float Pole = 1.0f - TwoPi * 10.0f / static_cast<float>(Rate);
    const std::size_t Channels = static_cast<std::size_t>(ChannelCount);
    const std::int64_t Count = std::min(InFrames, ClipFrames - Cursor);
    const std::size_t End = static_cast<std::size_t>(Cursor + Count) * Channels;
    for (std::size_t I = static_cast<std::size_t>(Cursor) * Channels; I < End; ++I)
    {
        const std::size_t C = I % Channels;
        const float Filtered = Mix[I] - DcIn[C] + Pole * DcOut[C];
        DcIn[C] = Mix[I];
        DcOut[C] = Filtered;
        // A loop's first pass only charges DcIn and DcOut and leaves the mix as it was, so that
        // the second filters the original samples with the state the loop's end left behind.
        if (DcPass == 1)
            Mix[I] = Filtered;
    }
    Cursor += Count;
    if (Cursor < ClipFrames)
        return Count;
    Cursor = 0;
    if (++DcPass == 2)
    {
        Stage = EStage::Limit;
        Limiting.emplace(Pcm::Rate, ChannelCount, bLoop);
    }
    return Count;
}

void Synthesizer::FadeEnds()
{
    // A fade would break a loop's seam, and an empty clip has no first frame to clear below.
    if (bLoop || ClipFrames == 0)
        return;
    const std::size_t Channels = static_cast<std::size_t>(ChannelCount);
    const std::size_t Length = Mix.size();
    // 96 frames at this rate, or the whole clip when it is shorter.
    const std::size_t Fade = std::min(static_cast<std::size_t>(ToFrames(EndFadeSeconds)), Length / Channels);
    for (std::size_t F = 0; F < Fade; ++F)
    {
        // Half a cosine, from 1 on the first faded frame to exactly 0 on the last. A fade of one
        // frame is simply 0, as Fade - 1 would divide by zero.
        const float Gain = Fade > 1 ? 0.5f * (1.0f + std::cos(std::numbers::pi_v<float> * static_cast<float>(F) /
                                                              static_cast<float>(Fade - 1)))
                                    : 0.0f;
        for (std::size_t C = 0; C < Channels; ++C)
            Mix[(Length / Channels - Fade + F) * Channels + C] *= Gain;
    }
    for (std::size_t C = 0; C < Channels; ++C)
        Mix[C] = 0.0f;
}

std::int64_t Synthesizer::Convert(std::int64_t InFrames)
{
    const std::size_t Channels = static_cast<std::size_t>(ChannelCount);
    // The samples already written mark the place, so this pass needs no cursor.
    const std::size_t From = Out.Samples.size();
    const std::int64_t Count = std::min(InFrames, static_cast<std::int64_t>((Mix.size() - From) / Channels));
    const std::size_t To = From + static_cast<std::size_t>(Count) * Channels;
    // Scaling by 32767 keeps both signs alike: 1 gives 32767 and -1 gives -32767. The clamp
    // catches anything beyond before the narrowing cast.
    for (std::size_t I = From; I < To; ++I)
        Out.Samples.push_back(static_cast<std::int16_t>(std::clamp(RoundToInt(Mix[I] * 32767.0f), -32767, 32767)));
    if (Out.Samples.size() < Mix.size())
        return Count;
    Mix = {};
    Stage = EStage::Done;
    return Count;
}

Pcm Synthesizer::Finish()
{
    // Each stage takes its whole remainder in one call, so this loops about once per stage.
    while (!IsRendered())
        Render(std::numeric_limits<std::int64_t>::max());
    // The clip is moved out, so Finish is meant to be called once.
    return std::move(Out);
}

Pcm Synthesizer::RenderAll(const SoundRecipe& InRecipe, int InVariant)
{
    return Synthesizer(InRecipe, InVariant).Finish();
}

} // namespace Engine
