#pragma once
// The pilot's command line: the options every mode takes (--seed, --data-dir, --window, --lang), then a mode.

#include "tools/pilot/MonkeyMode.h"
#include "tools/pilot/Pilot.h"
#include "tools/pilot/PlayMode.h"
#include "tools/pilot/ToySheet.h"

#include <optional>
#include <string>
#include <vector>

namespace KelvarnPilot
{

enum class EPilotMode
{
    Script,
    Play,
    Monkey,
    Check,
    Sheet
};

struct PilotCommand
{
    EPilotMode Mode = EPilotMode::Script;
    PilotSettings Settings;
    PlayOptions Play;       // for play
    MonkeyOptions Monkey;   // for monkey
    std::string FightsFile; // for check
    ToySheetOptions Sheet;  // for sheet
    std::string SheetFile;
};

/// What the command line asks for, or an exit code once the help or the one line that says what is wrong has
/// been printed. Without --seed the seed is drawn at random (a failure prints it).
struct ParsedPilotCommand
{
    std::optional<PilotCommand> Command;
    int ExitCode = 0;
};

ParsedPilotCommand ParsePilotCommand(const std::vector<std::string>& InArguments);

/// A language as the game names it: two lower-case letters (ISO 639-1).
bool IsLanguageCode(const std::string& InText);

} // namespace KelvarnPilot
