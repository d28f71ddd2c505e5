#pragma once
// The command line of the kelvarn program.

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

/// "540x960" as a size; none unless both sides are whole numbers from 64 to 16384.
std::optional<glm::ivec2> ParseWindowSize(const std::string& InText);

} // namespace KelvarnApp
