#pragma once
// A sound as data: the recipe that the synthesizer renders to PCM (docs/CONTENT.md has the format).
// - An instrument is a stack of layers, each an oscillator with its own envelope, pitch sweep, vibrato and
//   filter, tuned as a ratio of the note it plays or to a fixed pitch of its own.
// - A one-shot recipe is its own instrument, played once at its pitch; it can ask for variants, each with a
//   small seeded change of pitch and time.
// - A sequence plays named instruments from note tracks at a tempo, and lasts its beats; a looping one wraps the
//   tails of its last notes into its start so that it repeats without a seam, a jingle plays them out.
// Times are seconds, pitches hertz or note names ("C5", "F#3", "Bb4"; A4 is 440 Hz).

#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
class JsonReader;

enum class EWave : std::uint8_t
{
    Sine,
    Triangle,
    Saw,
    Square,
    Noise
};

enum class EFilterType : std::uint8_t
{
    None,
    LowPass,
    HighPass,
    BandPass
};

/// A pitch in hertz; content writes it as a note name or a number.
struct NotePitch
{
    float Hertz = 440.0f;

    /// "C5", "F#3", "Bb4", from octave -1 to 9; none for anything else.
    static std::optional<NotePitch> FromName(std::string_view InName);
};

struct EnvelopeRecipe
{
    float Attack = 0.002f;
    float Decay = 0.2f;
    /// The level held after the decay, 0 to 1.
    float Sustain = 0.0f;
    /// How long the sustain lasts; a note in a sequence holds for its own length instead.
    float Hold = 0.0f;
    float Release = 0.03f;

    static void Describe(Fields<EnvelopeRecipe>& InFields);
};

/// A glide of the pitch by Semitones over Seconds from the layer's start, then held there.
struct SweepRecipe
{
    float Semitones = 0.0f;
    float Seconds = 0.0f;

    static void Describe(Fields<SweepRecipe>& InFields);
};

struct VibratoRecipe
{
    float Rate = 0.0f;      // hertz
    float Semitones = 0.0f; // depth either way

    static void Describe(Fields<VibratoRecipe>& InFields);
};

struct FilterRecipe
{
    EFilterType Type = EFilterType::None;
    float Cutoff = 2000.0f;
    /// The cutoff reached at the end of the layer's sound; 0 keeps Cutoff.
    float To = 0.0f;
    /// 0.5 is soft, 0.707 flat, higher rings.
    float Resonance = 0.707f;

    static void Describe(Fields<FilterRecipe>& InFields);
};

struct LayerRecipe
{
    EWave Wave = EWave::Sine;
    /// The layer's frequency as a multiple of the note's.
    float Ratio = 1.0f;
    /// A fixed pitch that ignores the note (drums, noise bands).
    std::optional<NotePitch> Pitch;
    float Gain = 1.0f;
    float Delay = 0.0f;
    EnvelopeRecipe Envelope;
    SweepRecipe Sweep;
    VibratoRecipe Vibrato;
    FilterRecipe Filter;

    static void Describe(Fields<LayerRecipe>& InFields);
};

struct InstrumentRecipe
{
    NotePitch Pitch;
    float Gain = 1.0f;
    std::vector<LayerRecipe> Layers;

    static void Describe(Fields<InstrumentRecipe>& InFields);
};

struct VariantRecipe
{
    int Count = 1;
    /// The largest change of pitch either way, in semitones.
    float Pitch = 0.0f;
    /// The largest change of length either way, as a fraction.
    float Time = 0.0f;

    static void Describe(Fields<VariantRecipe>& InFields);
};

/// One step of a track: the notes struck together (none for a rest), held for Steps steps.
struct NoteStep
{
    std::vector<float> Hertz;
    int Steps = 1;
    float Velocity = 1.0f;
    /// "x": the instrument's own pitch.
    bool bOwnPitch = false;
};

struct TrackRecipe
{
    std::string Instrument;
    /// Space-separated steps: a note ("C5"), a chord ("C4+E4+G4"), "x" for the instrument's own pitch, or "." for
    /// a rest; "*N" holds it for N steps and "@V" sets its velocity. The steps repeat to fill the sequence.
    std::string Notes;
    float Gain = 1.0f;
    /// -1 left to 1 right.
    float Pan = 0.0f;
    /// The length of a step in beats; 0 takes the sequence's.
    float Step = 0.0f;

    static void Describe(Fields<TrackRecipe>& InFields);
    /// The steps of Notes; none, with the reason, when a step cannot be read.
    static std::optional<std::vector<NoteStep>> ParseNotes(std::string_view InNotes, std::string* OutError = nullptr);
};

struct SequenceRecipe
{
    float Tempo = 100.0f; // beats per minute
    float Beats = 16.0f;
    float Step = 0.5f; // beats
    bool bLoop = true;
    std::vector<TrackRecipe> Tracks;

    static void Describe(Fields<SequenceRecipe>& InFields);
    double Seconds() const { return Beats * 60.0 / Tempo; }
};

struct SoundRecipe
{
    /// The recipe's own instrument, for a one-shot.
    NotePitch Pitch;
    float Gain = 1.0f;
    std::vector<LayerRecipe> Layers;
    std::uint64_t Seed = 1;
    VariantRecipe Variants;
    OrderedMap<std::string, InstrumentRecipe> Instruments;
    std::optional<SequenceRecipe> Sequence;

    static void Describe(Fields<SoundRecipe>& InFields);

    /// Reads a recipe file; none when it has errors, each reported to InReader with its path.
    static std::optional<SoundRecipe> Parse(std::string_view InText, JsonReader& InReader);
    int VariantCount() const { return Variants.Count < 1 ? 1 : Variants.Count; }
};

} // namespace Engine
