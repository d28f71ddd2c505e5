/*
 * Reads a sound recipe from JSON text and refuses it unless its values can be used. Parse first
 * fills the structs through their Describe functions and the codecs for waves, filters and
 * pitches, then checks ranges and references that field types alone can't express. The checks
 * gather errors in the JsonReader under the path of the field at fault, so one run reports
 * several. Notes are written as text: ParseNotes splits a track into tokens, ParseStep reads one
 * token, and NotePitch::FromName turns a name into hertz.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/core/JsonFields.h"
#include "engine/core/NamedEnum.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Engine
{

namespace
{

// The whole text must be a number: "0.5x" fails, and so does an empty text.
std::optional<float> ParseNumber(std::string_view InText)
{
    float Value = 0.0f;
    const auto [End, Error] = std::from_chars(InText.data(), InText.data() + InText.size(), Value);
    if (Error != std::errc() || End != InText.data() + InText.size())
        return std::nullopt;
    return Value;
}

std::optional<NoteStep> ParseStep(std::string_view InToken, std::string& OutError)
{
    NoteStep Step;
    if (const std::size_t At = InToken.find('@'); At != std::string_view::npos)
    {
        const std::optional<float> Velocity = ParseNumber(InToken.substr(At + 1));
        if (!Velocity || *Velocity < 0.0f)
        {
            OutError = fmt::format("\"{}\" has no velocity after @", InToken);
            return std::nullopt;
        }
        Step.Velocity = *Velocity;
        InToken = InToken.substr(0, At);
    }
    if (const std::size_t Star = InToken.find('*'); Star != std::string_view::npos)
    {
        const std::string_view Count = InToken.substr(Star + 1);
        const auto [End, Error] = std::from_chars(Count.data(), Count.data() + Count.size(), Step.Steps);
        // The end is compared too, so "C4*2x" is refused rather than read as 2.
        if (Error != std::errc() || End != Count.data() + Count.size() || Step.Steps < 1)
        {
            OutError = fmt::format("\"{}\" has no step count after *", InToken);
            return std::nullopt;
        }
        InToken = InToken.substr(0, Star);
    }
    // A rest has no pitches and leaves bOwnPitch alone, but keeps the count and velocity read
    // above, so ".*4" rests for 4 steps.
    if (InToken == ".")
        return Step;
    if (InToken == "x")
    {
        Step.bOwnPitch = true;
        return Step;
    }
    while (!InToken.empty())
    {
        const std::size_t Plus = InToken.find('+');
        const std::optional<NotePitch> Note = NotePitch::FromName(InToken.substr(0, Plus));
        if (!Note)
        {
            OutError = fmt::format("\"{}\" is not a note", InToken.substr(0, Plus));
            return std::nullopt;
        }
        Step.Hertz.push_back(Note->Hertz);
        InToken = Plus == std::string_view::npos ? std::string_view() : InToken.substr(Plus + 1);
    }
    return Step;
}

// Reports InMessage under InField when the condition fails, and returns either way, so that the
// checks after it still run. Scope must live until the error is reported, since it puts the field
// on the path.
void Check(bool bInHolds, std::string_view InField, std::string_view InMessage, JsonReader& InReader)
{
    if (bInHolds)
        return;
    auto Scope = InReader.Enter(InField);
    InReader.Error(InMessage);
}

// Serves the recipe's own layers and those of an instrument; the caller enters the instrument's
// path first. An empty list passes here, and Parse decides whether the recipe may go without
// layers.
void CheckLayers(const std::vector<LayerRecipe>& InLayers, JsonReader& InReader)
{
    auto Scope = InReader.Enter("Layers");
    for (std::size_t I = 0; I < InLayers.size(); ++I)
    {
        auto LayerScope = InReader.Enter(I);
        const LayerRecipe& L = InLayers[I];
        const EnvelopeRecipe& E = L.Envelope;
        Check(L.Ratio > 0.0f, "Ratio", "must be above 0", InReader);
        Check(L.Delay >= 0.0f, "Delay", "must not be negative", InReader);
        Check(E.Attack >= 0.0f && E.Decay >= 0.0f && E.Hold >= 0.0f && E.Release >= 0.0f, "Envelope",
              "times must not be negative", InReader);
        Check(E.Sustain >= 0.0f && E.Sustain <= 1.0f, "Envelope", "Sustain goes from 0 to 1", InReader);
        Check(L.Sweep.Seconds >= 0.0f, "Sweep", "Seconds must not be negative", InReader);
        Check(L.Filter.Cutoff > 0.0f && L.Filter.To >= 0.0f, "Filter", "cutoffs must be above 0", InReader);
        Check(L.Filter.Resonance > 0.0f, "Filter", "Resonance must be above 0", InReader);
    }
}

// Requires InRecipe.Sequence to be set, as it is dereferenced unchecked. It takes the whole recipe
// because tracks name instruments that are stored beside the sequence.
void CheckSequence(const SoundRecipe& InRecipe, JsonReader& InReader)
{
    const SequenceRecipe& S = *InRecipe.Sequence;
    auto Scope = InReader.Enter("Sequence");
    Check(S.Tempo > 0.0f, "Tempo", "must be above 0", InReader);
    Check(S.Beats > 0.0f, "Beats", "must be above 0", InReader);
    Check(S.Step > 0.0f, "Step", "must be above 0", InReader);
    auto TracksScope = InReader.Enter("Tracks");
    for (std::size_t I = 0; I < S.Tracks.size(); ++I)
    {
        auto TrackScope = InReader.Enter(I);
        const TrackRecipe& T = S.Tracks[I];
        Check(InRecipe.Instruments.Contains(T.Instrument), "Instrument",
              fmt::format("no instrument \"{}\" in Instruments", T.Instrument), InReader);
        // A track's Step may be 0, unlike the sequence's own, which must be above 0.
        Check(T.Step >= 0.0f, "Step", "must not be negative", InReader);
        std::string Error;
        // Parsed in a statement of its own so that Error is filled before it is passed to Check;
        // as arguments of one call, their order would not be fixed. The steps themselves are
        // dropped, as only their validity matters here.
        const bool bNotesRead = TrackRecipe::ParseNotes(T.Notes, &Error).has_value();
        Check(bNotesRead, "Notes", Error, InReader);
    }
}
} // namespace

// The unnamed parameter only selects the overload for the enum. The table links names to values by
// position alone, so a value added to or moved in EWave needs the same change here.
inline std::span<const std::string_view> EnumNames(EWave)
{
    static constexpr std::array<std::string_view, 5> Names = {"Sine", "Triangle", "Saw", "Square", "Noise"};
    return Names;
}

// A specialization has to be declared before the first use that would instantiate the general
// template, so it stands above the Describe functions.
template <>
struct JsonCodec<EWave> : NamedEnumCodec<EWave>
{
};

inline std::span<const std::string_view> EnumNames(EFilterType)
{
    static constexpr std::array<std::string_view, 4> Names = {"None", "LowPass", "HighPass", "BandPass"};
    return Names;
}

template <>
struct JsonCodec<EFilterType> : NamedEnumCodec<EFilterType>
{
};

// Content may give a pitch as a note name or as hertz, but it is written back as hertz: "A4" is
// read as 440 and written as 440. A number of 0 or less ends in the same error as an unknown name.
template <>
struct JsonCodec<NotePitch>
{
    static void Write(const NotePitch& InValue, Json& OutJson) { OutJson = InValue.Hertz; }
    static bool Read(const Json& InJson, NotePitch& OutValue, JsonReader& InReader)
    {
        if (InJson.is_number() && InJson.get<float>() > 0.0f)
        {
            OutValue.Hertz = InJson.get<float>();
            return true;
        }
        if (InJson.is_string())
            if (const std::optional<NotePitch> Named = NotePitch::FromName(InJson.get<std::string>()))
            {
                OutValue = *Named;
                return true;
            }
        InReader.Error("expected a note name or hertz above 0");
        return false;
    }
};

// Builds a MIDI note number, where A4 is 69, and converts it in equal temperament. "C#4" has
// semitone 0 + 1 and octave 4, so (4 + 1) * 12 + 1 = 61 and 440 * 2^(-8/12), about 277.2 Hz.
std::optional<NotePitch> NotePitch::FromName(std::string_view InName)
{
    constexpr std::array<int, 7> Semitones = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    // At least two characters are needed, so Rest[0] below exists.
    if (InName.size() < 2 || InName[0] < 'A' || InName[0] > 'G')
        return std::nullopt;
    int Semitone = Semitones[static_cast<std::size_t>(InName[0] - 'A')];
    std::string_view Rest = InName.substr(1);
    // A small b is a flat, while the note B is a capital. The semitone may leave 0 to 11 here,
    // which the sum below carries over: "Cb4" becomes 59, the same as "B3".
    if (Rest[0] == '#' || Rest[0] == 'b')
    {
        Semitone += Rest[0] == '#' ? 1 : -1;
        Rest = Rest.substr(1);
    }
    int Octave = 0;
    const auto [End, Error] = std::from_chars(Rest.data(), Rest.data() + Rest.size(), Octave);
    // Rest is empty for a name such as "C#", which has no octave. Comparing the end refuses
    // trailing text, as in "C4x".
    if (Rest.empty() || Error != std::errc() || End != Rest.data() + Rest.size() || Octave < -1 || Octave > 9)
        return std::nullopt;
    const int Midi = (Octave + 1) * 12 + Semitone;
    return NotePitch{440.0f * std::exp2(static_cast<float>(Midi - 69) / 12.0f)};
}

// Gives either the full list of steps or nothing: the first bad token ends the parse, and its
// message goes to OutError, which may be null.
std::optional<std::vector<NoteStep>> TrackRecipe::ParseNotes(std::string_view InNotes, std::string* OutError)
{
    std::vector<NoteStep> Steps;
    std::string Error;
    while (!InNotes.empty())
    {
        const std::size_t Start = InNotes.find_first_not_of(" \t\n");
        if (Start == std::string_view::npos)
            break;
        InNotes = InNotes.substr(Start);
        const std::size_t End = InNotes.find_first_of(" \t\n");
        // When no blank follows, End is npos and substr takes the rest of the text as the last
        // token.
        const std::optional<NoteStep> Step = ParseStep(InNotes.substr(0, End), Error);
        if (!Step)
        {
            if (OutError)
                *OutError = Error;
            return std::nullopt;
        }
        Steps.push_back(*Step);
        InNotes = End == std::string_view::npos ? std::string_view() : InNotes.substr(End);
    }
    // Reached with no steps when the text is empty or holds only blanks.
    if (Steps.empty())
    {
        if (OutError)
            *OutError = "a track needs at least one step";
        return std::nullopt;
    }
    return Steps;
}

// The names given to Add are the keys that recipes use. The checks above repeat some of them as
// path parts, so a renamed key has to change there as well, or errors would point at a field that
// content does not have.
void EnvelopeRecipe::Describe(Fields<EnvelopeRecipe>& InFields)
{
    InFields.Add("Attack", &EnvelopeRecipe::Attack)
        .Add("Decay", &EnvelopeRecipe::Decay)
        .Add("Sustain", &EnvelopeRecipe::Sustain)
        .Add("Hold", &EnvelopeRecipe::Hold)
        .Add("Release", &EnvelopeRecipe::Release);
}

void SweepRecipe::Describe(Fields<SweepRecipe>& InFields)
{
    InFields.Add("Semitones", &SweepRecipe::Semitones).Add("Seconds", &SweepRecipe::Seconds);
}

void VibratoRecipe::Describe(Fields<VibratoRecipe>& InFields)
{
    InFields.Add("Rate", &VibratoRecipe::Rate).Add("Semitones", &VibratoRecipe::Semitones);
}

void FilterRecipe::Describe(Fields<FilterRecipe>& InFields)
{
    InFields.Add("Type", &FilterRecipe::Type)
        .Add("Cutoff", &FilterRecipe::Cutoff)
        .Add("To", &FilterRecipe::To)
        .Add("Resonance", &FilterRecipe::Resonance);
}

void LayerRecipe::Describe(Fields<LayerRecipe>& InFields)
{
    InFields.Add("Wave", &LayerRecipe::Wave)
        .Add("Ratio", &LayerRecipe::Ratio)
        .Add("Pitch", &LayerRecipe::Pitch)
        .Add("Gain", &LayerRecipe::Gain)
        .Add("Delay", &LayerRecipe::Delay)
        .Add("Envelope", &LayerRecipe::Envelope)
        .Add("Sweep", &LayerRecipe::Sweep)
        .Add("Vibrato", &LayerRecipe::Vibrato)
        .Add("Filter", &LayerRecipe::Filter);
}

void InstrumentRecipe::Describe(Fields<InstrumentRecipe>& InFields)
{
    InFields.Add("Pitch", &InstrumentRecipe::Pitch)
        .Add("Gain", &InstrumentRecipe::Gain)
        .Add("Layers", &InstrumentRecipe::Layers);
}

void VariantRecipe::Describe(Fields<VariantRecipe>& InFields)
{
    InFields.Add("Count", &VariantRecipe::Count).Add("Pitch", &VariantRecipe::Pitch).Add("Time", &VariantRecipe::Time);
}

void TrackRecipe::Describe(Fields<TrackRecipe>& InFields)
{
    InFields.Add("Instrument", &TrackRecipe::Instrument)
        .Add("Notes", &TrackRecipe::Notes)
        .Add("Gain", &TrackRecipe::Gain)
        .Add("Pan", &TrackRecipe::Pan)
        .Add("Step", &TrackRecipe::Step);
}

// Tracks holds the notes as text; CheckSequence parses them once to validate them, after these
// fields are read.
void SequenceRecipe::Describe(Fields<SequenceRecipe>& InFields)
{
    InFields.Add("Tempo", &SequenceRecipe::Tempo)
        .Add("Beats", &SequenceRecipe::Beats)
        .Add("Step", &SequenceRecipe::Step)
        .Add("bLoop", &SequenceRecipe::bLoop)
        .Add("Tracks", &SequenceRecipe::Tracks);
}

// Layers and Sequence may both be given, but Parse refuses a recipe that has neither.
void SoundRecipe::Describe(Fields<SoundRecipe>& InFields)
{
    InFields.Add("Pitch", &SoundRecipe::Pitch)
        .Add("Gain", &SoundRecipe::Gain)
        .Add("Layers", &SoundRecipe::Layers)
        .Add("Seed", &SoundRecipe::Seed)
        .Add("Variants", &SoundRecipe::Variants)
        .Add("Instruments", &SoundRecipe::Instruments)
        .Add("Sequence", &SoundRecipe::Sequence);
}

std::optional<SoundRecipe> SoundRecipe::Parse(std::string_view InText, JsonReader& InReader)
{
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    const Json Parsed = Json::parse(InText.begin(), InText.end(), nullptr, false);
    if (Parsed.is_discarded())
    {
        InReader.Error("the text is not JSON");
        return std::nullopt;
    }
    SoundRecipe Recipe;
    // A recipe that could not be read ends here, so the range checks don't add errors about values
    // that were never filled in.
    if (!ReadJson(Parsed, Recipe, InReader))
        return std::nullopt;
    // The reader may already hold errors when it comes in, so only those added from here on make
    // the recipe fail.
    const std::size_t Before = InReader.ErrorList().size();
    CheckLayers(Recipe.Layers, InReader);
    for (const auto& [Name, Instrument] : Recipe.Instruments)
    {
        // Entered inside the loop, so that an error reads as Instruments, the instrument's name,
        // Layers, the index and then the field.
        auto Scope = InReader.Enter("Instruments");
        auto NameScope = InReader.Enter(Name);
        CheckLayers(Instrument.Layers, InReader);
    }
    if (Recipe.Sequence)
        CheckSequence(Recipe, InReader);
    else
        Check(!Recipe.Layers.empty(), "Layers", "a recipe needs layers or a sequence", InReader);
    Check(Recipe.Variants.Pitch >= 0.0f && Recipe.Variants.Time >= 0.0f && Recipe.Variants.Time < 1.0f, "Variants",
          "changes must not be negative, and Time stays below 1", InReader);
    // Decided only after the last check, so that the caller gets the errors of all these checks
    // together.
    if (InReader.ErrorList().size() != Before)
        return std::nullopt;
    return Recipe;
}

} // namespace Engine
