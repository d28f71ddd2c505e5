#pragma once
// Renders one variant of a recipe to PCM at 48 kHz: one-shots in mono, sequences in stereo.
// - The same recipe and variant always give the same samples: noise and variant changes come from the
//   recipe's seed.
// - The mix loses its DC and goes through the limiter, so it never clips. A one-shot starts and ends at zero;
//   a looping sequence is exactly its beats long and runs from its end into its start without a seam.
// - Rendering can be spread over frames: Render does a slice of the work, Finish what is left. A slice
//   renders notes, stopping inside a long one when the slice is spent, or takes the finished mix a stretch
//   further through one of the passes that follow (its DC, the limiter, the conversion to samples), so that a
//   long clip never costs one frame much.
// The recipe must outlive the synthesizer.

#include "engine/audio/Limiter.h"
#include "engine/audio/Pcm.h"
#include "engine/audio/SoundRecipe.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{

class Synthesizer
{
public:
    Synthesizer(const SoundRecipe& InRecipe, int InVariant);
    ~Synthesizer();
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    /// A pass over the mix costs about this many of its frames for each frame of a voice.
    static constexpr std::int64_t PassFramesPerVoiceFrame = 4;

    /// Renders notes until about InFrameBudget frames of voices are done, or, once they all are, takes the
    /// mix through the same worth of its passes; returns the frames of voices it counts as done, at least one
    /// until the clip is rendered.
    std::int64_t Render(std::int64_t InFrameBudget);
    bool IsRendered() const { return Stage == EStage::Done; }
    /// The finished clip: renders and mixes down what is left first.
    Pcm Finish();

    /// The clip's length, known before rendering.
    int Frames() const { return static_cast<int>(ClipFrames); }
    int Channels() const { return ChannelCount; }

    static Pcm RenderAll(const SoundRecipe& InRecipe, int InVariant);

private:
    /// One layer of one note.
    struct Strike
    {
        const LayerRecipe* Layer = nullptr;
        std::int64_t Start = 0;
        double Hertz = 440.0;
        float Gain = 1.0f;
        float Hold = 0.0f;
        float TimeScale = 1.0f;
        float Left = 1.0f, Right = 1.0f;
        std::uint64_t Seed = 1;
    };

    void PlanOneShot(const SoundRecipe& InRecipe, int InVariant);
    void PlanSequence(const SoundRecipe& InRecipe);
    void AddNote(const InstrumentRecipe& InInstrument, double InStart, double InNoteHertz, bool bInOwnPitch,
                 float InGain, float InGate, float InPan);
    std::int64_t StrikeFrames(const Strike& InStrike) const;

    /// The notes, then the passes over their mix, in order.
    enum class EStage
    {
        Voices,
        Dc,
        Limit,
        Convert,
        Done
    };

    std::int64_t RenderVoices(std::int64_t InFrameBudget);
    /// One pass's slice of up to InFrames frames; returns the frames it took.
    std::int64_t RunPass(std::int64_t InFrames);
    void Wrap();
    std::int64_t RemoveDc(std::int64_t InFrames);
    void FadeEnds();
    std::int64_t Convert(std::int64_t InFrames);

    class Voice;

    std::vector<Strike> Strikes;
    std::size_t Next = 0;
    std::unique_ptr<Voice> Playing; // the strike a slice ended inside
    // Grown as the notes reach further, so that its memory is first touched a slice at a time.
    std::vector<float> Mix;
    std::int64_t MixFrames = 0;
    int ChannelCount = 1;
    std::int64_t ClipFrames = 0;
    bool bLoop = false;
    std::uint64_t Seed = 1;
    EStage Stage = EStage::Voices;
    std::int64_t Cursor = 0;
    int DcPass = 0;
    std::vector<float> DcIn, DcOut;
    std::optional<ClipLimiter> Limiting;
    Pcm Out;
};

} // namespace Engine
