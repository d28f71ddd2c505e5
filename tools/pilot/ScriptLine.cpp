/*
 * Reads one line in stages: it is split at white space, the first word is looked up in the verb
 * table, the number of words is checked against that entry, and only then are the arguments
 * converted. An empty result means either a blank line or a refused one, and only the text in
 * OutError tells them apart. Nothing is kept from one call to the next.
 */
#include "tools/pilot/ScriptLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace KelvarnPilot
{
namespace
{
// The whole text has to be the number. std::from_chars stops at the first character it cannot use,
// so "12px" yields 12 with End short of the end, and is refused. It also takes no leading space or
// plus sign.
template <class T>
std::optional<T> ReadNumber(std::string_view InText)
{
    T Value{};
    const auto [End, Error] = std::from_chars(InText.data(), InText.data() + InText.size(), Value);
    if (InText.empty() || Error != std::errc() || End != InText.data() + InText.size())
        return std::nullopt;
    // std::from_chars accepts "inf" and "nan". A NaN would slip through the range check of a wait,
    // because both of its comparisons are false for it.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(Value))
            return std::nullopt;
    return Value;
}

/// "X,Y" as two numbers.
template <class T>
std::optional<glm::vec<2, T>> ReadPair(std::string_view InText)
{
    // The split is at the first comma, so "1,2,3" leaves "2,3" as the second number, which
    // ReadNumber refuses.
    const std::size_t Comma = InText.find(',');
    if (Comma == std::string_view::npos)
        return std::nullopt;
    const std::optional<T> X = ReadNumber<T>(InText.substr(0, Comma));
    const std::optional<T> Y = ReadNumber<T>(InText.substr(Comma + 1));
    if (!X || !Y)
        return std::nullopt;
    return glm::vec<2, T>(*X, *Y);
}

std::vector<std::string> Words(std::string_view InLine)
{
    std::istringstream Stream{std::string(InLine)};
    std::vector<std::string> Found;
    for (std::string Word; Stream >> Word;)
        Found.push_back(Word);
    return Found;
}

bool ReadTargets(const std::vector<std::string>& InWords, ScriptLine& OutLine, std::string& OutError)
{
    // Word 0 is the verb, so the targets start at 1.
    for (std::size_t I = 1; I < InWords.size(); ++I)
    {
        std::optional<Target> Read = ParseTarget(InWords[I]);
        if (!Read)
        {
            OutError = fmt::format("\"{}\" is not a target (X,Y, cell:X,Y or a name)", InWords[I]);
            return false;
        }
        OutLine.Targets.push_back(std::move(*Read));
    }
    return true;
}

// Arguments counts the words after the verb, and must be exact.
struct VerbShape
{
    std::string_view Word;
    ScriptLine::EVerb Verb;
    std::size_t Arguments;
    std::string_view Usage;
};

constexpr VerbShape Verbs[] = {
    {"wait", ScriptLine::EVerb::Wait, 1, "wait SECONDS"},
    {"tap", ScriptLine::EVerb::Tap, 1, "tap TARGET"},
    {"drag", ScriptLine::EVerb::Drag, 2, "drag TARGET TARGET"},
    {"pause", ScriptLine::EVerb::Pause, 0, "pause"},
    {"resume", ScriptLine::EVerb::Resume, 0, "resume"},
    {"shot", ScriptLine::EVerb::Shot, 1, "shot FILE"},
    {"dump", ScriptLine::EVerb::Dump, 0, "dump"},
};
} // namespace

std::string Target::Text() const
{
    switch (Kind)
    {
    case EKind::Pixel:
        return fmt::format("{},{}", Pixel.x, Pixel.y);
    case EKind::Cell:
        return fmt::format("cell:{},{}", Cell.x, Cell.y);
    case EKind::Named:
        break;
    }
    return Name;
}

std::optional<Target> ParseTarget(std::string_view InText)
{
    Target Made;
    // The prefix is tested before the comma, since "cell:3,4" holds a comma too and would
    // otherwise be tried as a pixel and refused.
    if (InText.starts_with("cell:"))
    {
        const std::optional<glm::ivec2> Cell = ReadPair<int>(InText.substr(5));
        if (!Cell)
            return std::nullopt;
        Made.Kind = Target::EKind::Cell;
        Made.Cell = *Cell;
        return Made;
    }
    // Text with a comma is a pixel or nothing; it never falls through to a name. Kind is already
    // Pixel by default.
    if (InText.find(',') != std::string_view::npos)
    {
        const std::optional<glm::vec2> Pixel = ReadPair<float>(InText);
        if (!Pixel)
            return std::nullopt;
        Made.Pixel = *Pixel;
        return Made;
    }
    if (InText.empty())
        return std::nullopt;
    Made.Kind = Target::EKind::Named;
    Made.Name = std::string(InText);
    return Made;
}

std::optional<ScriptLine> ParseScriptLine(std::string_view InLine, std::string& OutError)
{
    OutError.clear();
    const std::vector<std::string> Said = Words(InLine);
    if (Said.empty())
        return std::nullopt;
    const VerbShape* Shape = nullptr;
    for (const VerbShape& V : Verbs)
        if (Said[0] == V.Word)
            Shape = &V;
    if (!Shape)
    {
        OutError = fmt::format("\"{}\" is not a command (wait, tap, drag, pause, resume, shot, dump)", Said[0]);
        return std::nullopt;
    }
    // The cases below index Said[1] without looking at its size, relying on this check. "drag 1,2"
    // has two words where three are needed, so it stops here with the usage.
    if (Said.size() != Shape->Arguments + 1)
    {
        OutError = fmt::format("expected \"{}\"", Shape->Usage);
        return std::nullopt;
    }
    ScriptLine Line;
    Line.Verb = Shape->Verb;
    switch (Line.Verb)
    {
    case ScriptLine::EVerb::Wait:
    {
        const std::optional<double> Seconds = ReadNumber<double>(Said[1]);
        if (!Seconds || *Seconds < 0.0 || *Seconds > LongestWait)
        {
            OutError = fmt::format("\"{}\" is not a number of seconds from 0 to {}", Said[1], LongestWait);
            return std::nullopt;
        }
        Line.Seconds = *Seconds;
        return Line;
    }
    case ScriptLine::EVerb::Tap:
    case ScriptLine::EVerb::Drag:
        if (!ReadTargets(Said, Line, OutError))
            return std::nullopt;
        return Line;
    case ScriptLine::EVerb::Shot:
        Line.File = Said[1];
        return Line;
    default:
        return Line;
    }
}

} // namespace KelvarnPilot
