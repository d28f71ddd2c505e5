/*
 * Each line is parsed, performed and followed by a look at the pilot's failure before the next one
 * is read, so commands take effect in script order. Refusals travel in a string that is fresh for
 * each line and only mark the exit code, while a failure held by the pilot ends the loop.
 */
#include "tools/pilot/ScriptMode.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace KelvarnPilot
{
namespace
{
/// Does one read line; leaves the reason in OutError when it cannot be done. A failed run is not the
/// line's fault: that is read from the pilot afterwards.
void Perform(Pilot& InPilot, const ScriptLine& InLine, std::ostream& Out, std::string& OutError)
{
    // All targets are located before the pointer moves, so a drag whose second target is not found
    // does nothing at all. The parser has checked the argument count, which is why At[0] and At[1]
    // exist below.
    std::vector<glm::vec2> At;
    for (const Target& Each : InLine.Targets)
    {
        const std::optional<glm::vec2> Pixel = InPilot.Locate(Each, OutError);
        if (!Pixel)
            return;
        At.push_back(*Pixel);
    }
    switch (InLine.Verb)
    {
    case ScriptLine::EVerb::Wait:
        InPilot.Run(static_cast<int>(std::lround(InLine.Seconds / Pilot::FrameSeconds)));
        return;
    case ScriptLine::EVerb::Tap:
        InPilot.Tap(At[0]);
        return;
    case ScriptLine::EVerb::Drag:
        InPilot.Drag(At[0], At[1]);
        return;
    case ScriptLine::EVerb::Pause:
        InPilot.Pause();
        return;
    case ScriptLine::EVerb::Resume:
        InPilot.Resume();
        return;
    case ScriptLine::EVerb::Shot:
        InPilot.Shot(InLine.File, OutError);
        return;
    case ScriptLine::EVerb::Dump:
        Out << InPilot.Dump() << '\n' << std::flush;
        return;
    }
}
} // namespace

int RunScript(Pilot& InPilot, std::istream& InScript, std::ostream& Out, std::ostream& Err)
{
    bool bRefused = false;
    int Number = 0;
    for (std::string Text; std::getline(InScript, Text);)
    {
        // Blank lines count too, so the number matches the line in the script.
        ++Number;
        std::string Error;
        const std::optional<ScriptLine> Line = ParseScriptLine(Text, Error);
        if (Line)
            Perform(InPilot, *Line, Out, Error);
        if (!Error.empty())
        {
            bRefused = true;
            Err << fmt::format("kelvarn-pilot: line {}: {}\n", Number, Error) << std::flush;
        }
        // A failed run returns 1 even when earlier lines were refused.
        if (const std::optional<PilotFailure>& Failed = InPilot.Failure())
        {
            Err << Failed->Line() << '\n';
            return 1;
        }
    }
    return bRefused ? 2 : 0;
}

} // namespace KelvarnPilot
