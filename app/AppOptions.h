#pragma once
// The command line of the kelvarn program.

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI
{
class App;
}

namespace KelvarnApp
{

struct AppOptions
{
    std::optional<std::string> DataDir;
    std::optional<std::uint64_t> Seed;
    std::optional<glm::ivec2> Window; // points
};

/// What the command line asks for: options to run with, or an exit code once the help, the version or the
/// one line that says what is wrong has been printed.
struct ParsedOptions
{
    std::optional<AppOptions> Options;
    int ExitCode = 0;
};

ParsedOptions ParseOptions(const std::vector<std::string>& InArguments, const std::string& InVersion);

/// What a command line wrote for the options every program that runs the game takes.
struct GameOptionTexts
{
    std::string DataDir;
    std::string Seed;
    std::string Window;
};

/// Adds --data-dir, --seed and --window, checked as they are read.
void AddGameOptions(CLI::App& InCommand, GameOptionTexts& OutTexts);
/// The options, once InCommand has parsed them.
AppOptions ReadGameOptions(const CLI::App& InCommand, const GameOptionTexts& InTexts);

/// "540x960" as a size; none unless both sides are whole numbers from 64 to 16384.
std::optional<glm::ivec2> ParseWindowSize(const std::string& InText);

} // namespace KelvarnApp
