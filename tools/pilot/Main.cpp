// kelvarn-pilot: the game driven from outside, as a player would drive it.

#include "tools/pilot/CheckMode.h"
#include "tools/pilot/MonkeyMode.h"
#include "tools/pilot/PilotCommand.h"
#include "tools/pilot/PlayMode.h"
#include "tools/pilot/ScriptMode.h"
#include "tools/pilot/ToySheet.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

// Parses the arguments after the program's name and hands over to one mode, whose return value
// becomes the exit code. When parsing yields no command, its own exit code is returned. The sheet
// mode is handled before Pilot::Start because it needs no running game; the others share the one
// pilot, which lives until main returns. Script mode has no test of its own: it takes what the
// earlier branches leave and reads its lines from standard input.
int main(int InCount, char** InArguments)
{
    const std::vector<std::string> Arguments(InArguments + 1, InArguments + InCount);
    const KelvarnPilot::ParsedPilotCommand Parsed = KelvarnPilot::ParsePilotCommand(Arguments);
    if (!Parsed.Command)
        return Parsed.ExitCode;
    if (Parsed.Command->Mode == KelvarnPilot::EPilotMode::Sheet)
        return KelvarnPilot::RunSheet(Parsed.Command->Sheet, Parsed.Command->SheetFile, std::cerr);
    std::string Error;
    std::unique_ptr<KelvarnPilot::Pilot> Pilot = KelvarnPilot::Pilot::Start(Parsed.Command->Settings, Error);
    if (!Pilot)
    {
        std::fputs(("kelvarn-pilot: " + Error + "\n").c_str(), stderr);
        return 1;
    }
    if (Parsed.Command->Mode == KelvarnPilot::EPilotMode::Play)
        return KelvarnPilot::RunPlay(*Pilot, Parsed.Command->Play, std::cout, std::cerr);
    if (Parsed.Command->Mode == KelvarnPilot::EPilotMode::Check)
        return KelvarnPilot::RunCheck(*Pilot, Parsed.Command->FightsFile, std::cout, std::cerr);
    if (Parsed.Command->Mode == KelvarnPilot::EPilotMode::Monkey)
        return KelvarnPilot::RunMonkey(*Pilot, Parsed.Command->Monkey, std::cout, std::cerr);
    return KelvarnPilot::RunScript(*Pilot, std::cin, std::cout, std::cerr);
}
