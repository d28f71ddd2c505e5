#include "tools/pilot/PilotCommand.h"

#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <random>

namespace KelvarnPilot
{
namespace
{
constexpr const char* ScriptHelp =
    "Reads commands from standard input, one a line, and does each at once:\n"
    "  wait SECONDS        lets game time pass, 1/60 s a frame\n"
    "  tap TARGET          presses and releases the pointer there\n"
    "  drag TARGET TARGET  presses at the first, moves to the second and releases\n"
    "  pause, resume       what minimising and restoring the window do\n"
    "  shot FILE           writes the last frame as a PNG picture\n"
    "  dump                prints one JSON line: state, labels and controls\n"
    "A TARGET is a pixel X,Y (origin at the bottom left of the window, y up), a board cell cell:X,Y, or the\n"
    "name of a control or object (its centre on the screen).\n"
    "Exit code 0; 1 on a stall, an error in the log or a broken invariant (with the seed and the frame);\n"
    "2 when a line was refused.\n";

constexpr const char* PlayHelp =
    "Plays as a player would, through the pointer alone: buys squads while they are affordable and the board\n"
    "has room, merges pairs, unlocks cells when the board is full, fights, drags consumables onto the field,\n"
    "and presses Next. With --ads always it also takes every offer that an advertisement pays for.\n"
    "Prints one JSON line per fight once its result is saved: level, result, seconds (game time),\n"
    "player_units and enemy_units (at the start of the fight), reward, bought (squads since the last fight).\n"
    "Without --finger it plays its own way past the tutorial's finger; with it, it does what the finger shows.\n"
    "Exit code 0 once the level is won; 1 on a stall, an error in the log or a broken invariant (with the seed\n"
    "and the frame); 3 when --finger restart stopped at a hint.\n";

constexpr const char* MonkeyHelp =
    "Does random things through the pointer and the window for the given minutes of game time: taps, mostly on\n"
    "the controls the screen shows, drags, pauses and resizes. Then it closes what is open, comes back to the\n"
    "board and plays as play does until the current level is won.\n"
    "Prints one JSON line: events (the random things done) and fights (the fights that ended).\n"
    "Exit code 0; 1 on a stall, a dead end, an error in the log or a broken invariant (with the seed and the\n"
    "frame).\n";

constexpr const char* CheckHelp =
    "Starts the game from what a killed run left, comes to the board, and checks the saved profile against the\n"
    "fights that runs of play printed (FILE, their JSON lines, without advertisements): every printed fight is\n"
    "saved, and no purchase or merge is half-made (the squads and the soft currency are what the start, the\n"
    "fights and the purchases give). One saved fight more than was printed is told as unreported.\n"
    "Prints one JSON line: level, fights, wins, soft, soft_expected, worth, worth_expected[, unreported].\n"
    "Exit code 0 when all agree; 1 when they do not or the run failed; 2 when FILE cannot be read.\n";

constexpr const char* SheetHelp =
    "Draws every unit visual into one PNG picture, as the board shows it: a row per look and unit (Plastic, then\n"
    "Plushy; U_ONE, U_TWO, U_THREE, U_FOUR, U_BOSS), the visual levels side by side from level 0, each toy on a\n"
    "patch of board cell at the size it stands on a 540x960 board (the boss, too tall for a tile, a little smaller).\n"
    "Toys wear the side a new player meets them on: plush the player's blue, plastic the enemy's red. It starts no\n"
    "game and needs no data folder.\n"
    "Exit code 0; 1 when a visual cannot be made or the picture cannot be drawn or written.\n";
} // namespace

bool IsLanguageCode(const std::string& InText)
{
    return InText.size() == 2 && std::islower(static_cast<unsigned char>(InText[0])) &&
           std::islower(static_cast<unsigned char>(InText[1]));
}

ParsedPilotCommand ParsePilotCommand(const std::vector<std::string>& InArguments)
{
    CLI::App Command("Plays Kelvarn on a stepped clock, as a player would, and reports what it sees.", "kelvarn-pilot");
    Command.require_subcommand(1);
    Command.footer("Pixels are the window's drawable pixels, origin at the bottom left, y up. See script --help.\n");
    KelvarnApp::GameOptionTexts Texts;
    KelvarnApp::AddGameOptions(Command, Texts);
    std::string Language;
    Command.add_option("--lang", Language, "The player's language, as two lower-case letters (en, ru)")
        ->check(CLI::Validator([](std::string& InValue)
                               { return IsLanguageCode(InValue) ? std::string() : "expected a code like en"; },
                               "CODE"));
    std::string FrameTimes;
    Command.add_option("--frame-times", FrameTimes,
                       "A file for each frame's cost: frame, milliseconds of processor time, state, \"scene\" at a "
                       "scene load");
    std::vector<std::string> ExpectedErrors;
    Command.add_option("--expect-error", ExpectedErrors,
                       "An error line holding this text is expected and does not fail the run (repeatable)");
    CLI::App* Script = Command.add_subcommand("script", "Does what standard input says")->fallthrough();
    Script->footer(ScriptHelp);
    PlayOptions Play;
    std::string Ads = "never";
    std::string Shots;
    CLI::App* PlayCommand =
        Command.add_subcommand("play", "Plays from whatever is saved until the given level is won")->fallthrough();
    PlayCommand->add_option("--levels", Play.Levels, "The level to win")->required()->check(CLI::Range(1, 100000));
    PlayCommand->add_option("--ads", Ads, "Whether to watch the advertisements that the game offers")
        ->check(CLI::IsMember({"never", "always"}));
    PlayCommand->add_option("--shots", Shots, "A folder for a few pictures of every fight");
    std::string Finger;
    PlayCommand
        ->add_option("--finger", Finger,
                     "follow: do what the tutorial's finger shows; leave: the same, but leave the fight at the first "
                     "throw; restart: follow one gesture, then stop at the next finger (exit code 3)")
        ->check(CLI::IsMember({"follow", "leave", "restart"}));
    PlayCommand->footer(PlayHelp);
    MonkeyOptions Monkey;
    CLI::App* MonkeyCommand =
        Command.add_subcommand("monkey", "Does random things, then must still be able to win a fight")->fallthrough();
    MonkeyCommand->add_option("--minutes", Monkey.Minutes, "Game time of random things")
        ->required()
        ->check(CLI::Range(0.0, 100000.0));
    MonkeyCommand->footer(MonkeyHelp);
    std::string FightsFile;
    CLI::App* CheckCommand =
        Command.add_subcommand("check", "Checks what a killed run saved against what it printed")->fallthrough();
    CheckCommand->add_option("--fights", FightsFile, "The lines that play printed")->required();
    CheckCommand->footer(CheckHelp);
    ToySheetOptions Sheet;
    std::string SheetFile;
    CLI::App* SheetCommand = Command.add_subcommand("sheet", "Draws every unit visual on one picture")->fallthrough();
    SheetCommand->add_option("FILE", SheetFile, "The PNG picture to write")->required();
    SheetCommand->add_option("--zoom", Sheet.Zoom, "How many times the board size")->check(CLI::Range(0.25, 8.0));
    SheetCommand->add_flag("--backs", Sheet.bBacks, "Turns the toys away, as the player sees their own army march");
    SheetCommand->add_flag("--other-side", Sheet.bOtherSide, "Plush in the enemy's red, plastic in the player's blue");
    SheetCommand->footer(SheetHelp);

    std::vector<std::string> Reversed(InArguments.rbegin(), InArguments.rend());
    try
    {
        Command.parse(Reversed);
    }
    catch (const CLI::CallForHelp&)
    {
        const CLI::App* Asked = Script->parsed()          ? Script
                                : PlayCommand->parsed()   ? PlayCommand
                                : MonkeyCommand->parsed() ? MonkeyCommand
                                : CheckCommand->parsed()  ? CheckCommand
                                : SheetCommand->parsed()  ? SheetCommand
                                                          : &Command;
        std::fputs(Asked->help().c_str(), stdout);
        return {std::nullopt, 0};
    }
    catch (const CLI::ParseError& Error)
    {
        std::fputs(fmt::format("kelvarn-pilot: {} (see --help)\n", Error.what()).c_str(), stderr);
        return {std::nullopt, 2};
    }

    const KelvarnApp::AppOptions Options = KelvarnApp::ReadGameOptions(Command, Texts);
    PilotCommand Made;
    Made.Settings.Seed = Options.Seed.value_or(std::random_device{}());
    Made.Settings.DataDir = Options.DataDir;
    Made.Settings.Window = Options.Window.value_or(Made.Settings.Window);
    if (!Language.empty())
        Made.Settings.Language = Language;
    if (!FrameTimes.empty())
        Made.Settings.FrameTimesFile = FrameTimes;
    Made.Settings.ExpectedErrors = ExpectedErrors;
    if (PlayCommand->parsed())
    {
        Made.Mode = EPilotMode::Play;
        Made.Play = Play;
        Made.Play.bWatchAds = Ads == "always";
        if (!Shots.empty())
            Made.Play.ShotsDir = Shots;
        if (!Finger.empty())
            Made.Play.Finger = Finger == "follow"  ? EFingerRoute::Follow
                               : Finger == "leave" ? EFingerRoute::Leave
                                                   : EFingerRoute::Restart;
    }
    if (MonkeyCommand->parsed())
    {
        Made.Mode = EPilotMode::Monkey;
        Made.Monkey = Monkey;
    }
    if (CheckCommand->parsed())
    {
        Made.Mode = EPilotMode::Check;
        Made.FightsFile = FightsFile;
    }
    if (SheetCommand->parsed())
    {
        Made.Mode = EPilotMode::Sheet;
        Made.Sheet = Sheet;
        Made.SheetFile = SheetFile;
    }
    return {Made, 0};
}

} // namespace KelvarnPilot
