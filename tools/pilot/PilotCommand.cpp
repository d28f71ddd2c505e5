/*
 * Turns the program's arguments into a PilotCommand, or into an exit code once help or an error
 * has been printed. The constructor of CommandLine declares the shared options and one subcommand
 * per mode, and binds most of them to its own fields, which CLI11 fills during the parse. Values
 * that need converting wait as plain text until Made() turns them into the command. Made() relies
 * on the checks attached to the options, so it runs only after a parse that succeeded.
 */
#include "tools/pilot/PilotCommand.h"

#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace KelvarnPilot
{
namespace
{
// Printed as the footer of the mode's own --help. The parser does not read it, so a change to the
// commands, the targets or the exit codes has to be made here as well.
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

// The promise of a won fight at the end is part of the mode's result, so a change to how the mode
// finishes belongs in this text too.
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
    // The length is tested first, which keeps both indexes valid. The casts matter because
    // std::islower is undefined for a negative char. "en" passes, "EN" and "eng" do not; whether
    // the game has such a language is not asked here.
    return InText.size() == 2 && std::islower(static_cast<unsigned char>(InText[0])) &&
           std::islower(static_cast<unsigned char>(InText[1]));
}

namespace
{
/// The command line as CLI11 reads it: the options of every mode, and the modes' own, each added by one step.
class CommandLine
{
public:
    // The options keep references to this object's fields, so it must stay where it is from here
    // until the parse is over.
    CommandLine()
        : Command("Plays Kelvarn on a stepped clock, as a player would, and reports what it sees.", "kelvarn-pilot")
    {
        // Exactly one mode must be named; none or two is a parse error.
        Command.require_subcommand(1);
        Command.footer(
            "Pixels are the window's drawable pixels, origin at the bottom left, y up. See script --help.\n");
        AddCommonOptions();
        // Parse searches this list to learn whose help was asked for, so a new mode has to be
        // added here as well as declared.
        Modes.push_back(AddScript());
        Modes.push_back(AddPlay());
        Modes.push_back(AddMonkey());
        Modes.push_back(AddCheck());
        Modes.push_back(AddSheet());
    }

    ParsedPilotCommand Parse(const std::vector<std::string>& InArguments);

private:
    void AddCommonOptions();
    CLI::App* AddScript();
    CLI::App* AddPlay();
    CLI::App* AddMonkey();
    CLI::App* AddCheck();
    CLI::App* AddSheet();
    /// What the options read, made into the pilot's command.
    PilotCommand Made() const;

    CLI::App Command;
    // Not owned: the subcommands belong to Command.
    std::vector<CLI::App*> Modes;
    KelvarnApp::GameOptionTexts Texts;
    // Options that need no conversion write straight into this, so its initial values are the
    // defaults of those left out.
    PilotCommand Parsed;
    // Here, as in FrameTimes, Shots and Finger, empty text means that the option was not given.
    std::string Language;
    std::string FrameTimes;
    std::string Ads = "never";
    std::string Shots;
    std::string Finger;
};

void CommandLine::AddCommonOptions()
{
    KelvarnApp::AddGameOptions(Command, Texts);
    // A CLI11 validator answers with an empty string when the value is good and with the complaint
    // when it is not.
    Command.add_option("--lang", Language, "The player's language, as two lower-case letters (en, ru)")
        ->check(CLI::Validator([](std::string& InValue)
                               { return IsLanguageCode(InValue) ? std::string() : "expected a code like en"; },
                               "CODE"));
    Command.add_option("--frame-times", FrameTimes,
                       "A file for each frame's cost: frame, milliseconds of processor time, state, \"scene\" at a "
                       "scene load");
    // Bound to a vector, so repeated options add up instead of replacing one another.
    Command.add_option("--expect-error", Parsed.Settings.ExpectedErrors,
                       "An error line holding this text is expected and does not fail the run (repeatable)");
}

CLI::App* CommandLine::AddScript()
{
    // The fallthrough lets a shared option stand after the mode's name too, as in "script --seed
    // 7"; without it the subcommand would refuse --seed as unknown.
    CLI::App* Script = Command.add_subcommand("script", "Does what standard input says")->fallthrough();
    Script->footer(ScriptHelp);
    // Runs only when this subcommand was parsed, which is how the chosen mode gets into the
    // command.
    Script->parse_complete_callback([this] { Parsed.Mode = EPilotMode::Script; });
    return Script;
}

CLI::App* CommandLine::AddPlay()
{
    CLI::App* Play =
        Command.add_subcommand("play", "Plays from whatever is saved until the given level is won")->fallthrough();
    // The play loop goes on while the profile's level index is at most this number: with 3 it
    // stops once the index is 4. A profile already past it plays no fight.
    Play->add_option("--levels", Parsed.Play.Levels, "The level to win")->required()->check(CLI::Range(1, 100000));
    Play->add_option("--ads", Ads, "Whether to watch the advertisements that the game offers")
        ->check(CLI::IsMember({"never", "always"}));
    Play->add_option("--shots", Shots, "A folder for a few pictures of every fight");
    // Made() tells "follow" and "leave" apart and takes anything else for "restart", so a word
    // added to this list needs its own branch there.
    Play->add_option("--finger", Finger,
                     "follow: do what the tutorial's finger shows; leave: the same, but leave the fight at the first "
                     "throw; restart: follow one gesture, then stop at the next finger (exit code 3)")
        ->check(CLI::IsMember({"follow", "leave", "restart"}));
    Play->footer(PlayHelp);
    Play->parse_complete_callback([this] { Parsed.Mode = EPilotMode::Play; });
    return Play;
}

CLI::App* CommandLine::AddMonkey()
{
    CLI::App* Monkey =
        Command.add_subcommand("monkey", "Does random things, then must still be able to win a fight")->fallthrough();
    // Fractions are accepted, 0.5 for half a minute, and so is 0.
    Monkey->add_option("--minutes", Parsed.Monkey.Minutes, "Game time of random things")
        ->required()
        ->check(CLI::Range(0.0, 100000.0));
    Monkey->footer(MonkeyHelp);
    Monkey->parse_complete_callback([this] { Parsed.Mode = EPilotMode::Monkey; });
    return Monkey;
}

CLI::App* CommandLine::AddCheck()
{
    CLI::App* Check =
        Command.add_subcommand("check", "Checks what a killed run saved against what it printed")->fallthrough();
    // Only the name is taken here; a file that cannot be read is not a parse error.
    Check->add_option("--fights", Parsed.FightsFile, "The lines that play printed")->required();
    Check->footer(CheckHelp);
    Check->parse_complete_callback([this] { Parsed.Mode = EPilotMode::Check; });
    return Check;
}

CLI::App* CommandLine::AddSheet()
{
    CLI::App* Sheet = Command.add_subcommand("sheet", "Draws every unit visual on one picture")->fallthrough();
    // Without leading dashes the name makes this a positional argument: "sheet toys.png --zoom 2".
    Sheet->add_option("FILE", Parsed.SheetFile, "The PNG picture to write")->required();
    Sheet->add_option("--zoom", Parsed.Sheet.Zoom, "How many times the board size")->check(CLI::Range(0.25, 8.0));
    Sheet->add_flag("--backs", Parsed.Sheet.bBacks, "Turns the toys away, as the player sees their own army march");
    Sheet->add_flag("--other-side", Parsed.Sheet.bOtherSide, "Plush in the enemy's red, plastic in the player's blue");
    Sheet->footer(SheetHelp);
    Sheet->parse_complete_callback([this] { Parsed.Mode = EPilotMode::Sheet; });
    return Sheet;
}

PilotCommand CommandLine::Made() const
{
    const KelvarnApp::AppOptions Options = KelvarnApp::ReadGameOptions(Command, Texts);
    // Starts from the values already bound and then fills in what had to be converted, so Parsed
    // itself stays unchanged.
    PilotCommand Out = Parsed;
    // value_or evaluates its argument in either case, so a random number is drawn even with --seed
    // and then dropped.
    Out.Settings.Seed = Options.Seed.value_or(std::random_device{}());
    Out.Settings.DataDir = Options.DataDir;
    // Without --window the default of PilotSettings stays, 540x960.
    Out.Settings.Window = Options.Window.value_or(Out.Settings.Window);
    // Left unset, the pilot keeps the language that the launch found.
    if (!Language.empty())
        Out.Settings.Language = Language;
    if (!FrameTimes.empty())
        Out.Settings.FrameTimesFile = FrameTimes;
    Out.Play.bWatchAds = Ads == "always";
    if (!Shots.empty())
        Out.Play.ShotsDir = Shots;
    // The last branch can only mean "restart", since the option's check let no other word through.
    if (!Finger.empty())
        Out.Play.Finger = Finger == "follow"  ? EFingerRoute::Follow
                          : Finger == "leave" ? EFingerRoute::Leave
                                              : EFingerRoute::Restart;
    return Out;
}

ParsedPilotCommand CommandLine::Parse(const std::vector<std::string>& InArguments)
{
    // CLI11 takes a vector of arguments from its back, so the order is turned round: play,
    // --levels, 3 becomes 3, --levels, play. The program's own name must not be among them.
    std::vector<std::string> Reversed(InArguments.rbegin(), InArguments.rend());
    try
    {
        Command.parse(Reversed);
    }
    catch (const CLI::CallForHelp&)
    {
        // The help request is itself a ParseError in CLI11, so its handler has to come first, or
        // help would end as an error with code 2. "play --help" shows the help of play, a bare
        // --help that of the whole program.
        const auto Asked =
            std::find_if(Modes.begin(), Modes.end(), [](const CLI::App* InMode) { return InMode->parsed(); });
        std::fputs((Asked != Modes.end() ? *Asked : &Command)->help().c_str(), stdout);
        return {std::nullopt, 0};
    }
    catch (const CLI::ParseError& Error)
    {
        // Errors go to standard error, apart from the help on standard output, and give exit code
        // 2.
        std::fputs(fmt::format("kelvarn-pilot: {} (see --help)\n", Error.what()).c_str(), stderr);
        return {std::nullopt, 2};
    }
    return {Made(), 0};
}
} // namespace

ParsedPilotCommand ParsePilotCommand(const std::vector<std::string>& InArguments)
{
    // A new object for each call, so no value is left over from an earlier parse.
    return CommandLine().Parse(InArguments);
}

} // namespace KelvarnPilot
