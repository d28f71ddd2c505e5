/*
 * Turns the program's arguments into options to run with, or into an exit code once something has
 * been printed. Each value is first bound as plain text; the seed and the window size go through
 * their parser twice, once as a check while CLI11 reads them and once for the value.
 * ReadGameOptions therefore needs the same command and texts that AddGameOptions was given, after
 * a parse that succeeded.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdio>

namespace KelvarnApp
{
namespace
{
std::optional<int> ParseSide(std::string_view InText)
{
    int Value = 0;
    const auto [End, Error] = std::from_chars(InText.data(), InText.data() + InText.size(), Value);
    // from_chars stops at the first character that is no digit, so "540px" leaves End short of the
    // text's end and is refused; an empty side fails with an error.
    if (Error != std::errc() || End != InText.data() + InText.size() || Value < 64 || Value > 16384)
        return std::nullopt;
    return Value;
}

/// CLI11 would take "-3" for a huge unsigned number; only digits make a seed.
std::optional<std::uint64_t> ParseSeed(std::string_view InText)
{
    std::uint64_t Value = 0;
    const auto [End, Error] = std::from_chars(InText.data(), InText.data() + InText.size(), Value);
    if (InText.empty() || Error != std::errc() || End != InText.data() + InText.size())
        return std::nullopt;
    return Value;
}
} // namespace

std::optional<glm::ivec2> ParseWindowSize(const std::string& InText)
{
    // Splits at the first cross: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" as
    // the height, which ParseSide refuses.
    const std::size_t Cross = InText.find('x');
    if (Cross == std::string::npos)
        return std::nullopt;
    const std::optional<int> Width = ParseSide(std::string_view(InText).substr(0, Cross));
    const std::optional<int> Height = ParseSide(std::string_view(InText).substr(Cross + 1));
    if (!Width || !Height)
        return std::nullopt;
    return glm::ivec2(*Width, *Height);
}

// CLI11 holds on to the three texts by reference and fills them during the parse, so OutTexts must
// live until then.
void AddGameOptions(CLI::App& InCommand, GameOptionTexts& OutTexts)
{
    InCommand.add_option("--data-dir", OutTexts.DataDir, "Where the game keeps the player's files");
    InCommand.add_option("--seed", OutTexts.Seed, "Seed of the game's random numbers, a whole number")
        ->check(CLI::Validator([](std::string& InValue)
                               { return ParseSeed(InValue) ? std::string() : "expected a whole number"; },
                               "UINT"));
    InCommand.add_option("--window", OutTexts.Window, "Window size in points, as WIDTHxHEIGHT")
        ->check(CLI::Validator([](std::string& InValue)
                               { return ParseWindowSize(InValue) ? std::string() : "expected WIDTHxHEIGHT"; },
                               "WxH"));
}

AppOptions ReadGameOptions(const CLI::App& InCommand, const GameOptionTexts& InTexts)
{
    AppOptions Options;
    // count tells an option that was given from one left out, which stays none.
    if (InCommand.count("--data-dir"))
        Options.DataDir = InTexts.DataDir;
    if (InCommand.count("--seed"))
        Options.Seed = ParseSeed(InTexts.Seed);
    if (InCommand.count("--window"))
        Options.Window = ParseWindowSize(InTexts.Window);
    return Options;
}

ParsedOptions ParseOptions(const std::vector<std::string>& InArguments, const std::string& InVersion)
{
    CLI::App Command("Kelvarn: buy squads of toys, merge them on the board, send them into battle.", "kelvarn");
    Command.set_version_flag("--version", "kelvarn " + InVersion);
    GameOptionTexts Texts;
    AddGameOptions(Command, Texts);

    // CLI11 reads arguments last to first.
    std::vector<std::string> Reversed(InArguments.rbegin(), InArguments.rend());
    // Help and version are ParseErrors too in CLI11, so their handlers must stand before the
    // general one, or both would end with exit code 2.
    try
    {
        Command.parse(Reversed);
    }
    catch (const CLI::CallForHelp&)
    {
        std::fputs(Command.help().c_str(), stdout);
        return {std::nullopt, 0};
    }
    catch (const CLI::CallForVersion&)
    {
        std::puts(("kelvarn " + InVersion).c_str());
        return {std::nullopt, 0};
    }
    catch (const CLI::ParseError& Error)
    {
        std::fputs(fmt::format("kelvarn: {} (see --help)\n", Error.what()).c_str(), stderr);
        return {std::nullopt, 2};
    }

    return {ReadGameOptions(Command, Texts), 0};
}

} // namespace KelvarnApp
