#pragma once
// Renders one variant of a recipe to PCM at 48 kHz: one-shots in mono, sequences in stereo.
// - The same recipe and variant always give the same samples: noise and variant changes come from the
//   recipe's seed.
// - The mix loses its DC and goes through the limiter, so it never clips. A one-shot starts and ends at zero;
//   a looping sequence is exactly its beats long and runs from its end into its start without a seam.
// - Rendering can be spread over frames: Render does a slice of the work, Finish what is left.
// The recipe must outlive the synthesizer.

#include "engine/audio/Pcm.h"
#include "engine/audio/SoundRecipe.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class Synthesizer
{
public:
    Synthesizer(const SoundRecipe& InRecipe, int InVariant);

    /// Renders notes until about InFrameBudget frames of voices are done, or, once they all are, mixes them
    /// down; returns the frames it worked through.
    std::int64_t Render(std::int64_t InFrameBudget);
    bool IsRendered() const { return bMixed; }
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
    void RenderStrike(const Strike& InStrike);
    void MixDown();

    std::vector<Strike> Strikes;
    std::size_t Next = 0;
    std::vector<float> Mix;
    int ChannelCount = 1;
    std::int64_t ClipFrames = 0;
    bool bLoop = false;
    bool bMixed = false;
    std::uint64_t Seed = 1;
};

} // namespace Engine
