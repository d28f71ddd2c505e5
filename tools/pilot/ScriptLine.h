#pragma once
// One line of a pilot script, read but not yet done.
//   wait SECONDS | tap TARGET | drag TARGET TARGET | pause | resume | shot FILE | dump
// A target is a pixel "X,Y" (origin bottom-left, y up, as the engine's screen), a board cell "cell:X,Y", or the
// name of an object.

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KelvarnPilot
{

struct Target
{
    enum class EKind
    {
        Pixel,
        Cell,
        Named
    };
    EKind Kind = EKind::Pixel;
    glm::vec2 Pixel{0.0f};
    glm::ivec2 Cell{0};
    std::string Name;

    /// As the script wrote it.
    std::string Text() const;
};

struct ScriptLine
{
    enum class EVerb
    {
        Wait,
        Tap,
        Drag,
        Pause,
        Resume,
        Shot,
        Dump
    };
    EVerb Verb = EVerb::Dump;
    double Seconds = 0.0;
    std::vector<Target> Targets;
    std::string File;
};

/// The longest wait a line may ask for: a day of game time.
constexpr double LongestWait = 24.0 * 60.0 * 60.0;

/// A line as a command; none for a blank line. A line that cannot be read leaves its reason in OutError.
std::optional<ScriptLine> ParseScriptLine(std::string_view InLine, std::string& OutError);

/// A target as written; none when it is not one.
std::optional<Target> ParseTarget(std::string_view InText);

} // namespace KelvarnPilot
