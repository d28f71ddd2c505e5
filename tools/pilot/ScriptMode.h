#pragma once
// The pilot's script mode: reads commands line by line and does each at once, as a player would.
// - Every dump writes one JSON line to Out.
// - A line that cannot be read or done (a bad target, a cell while there is no board, a picture that cannot
//   be written) is answered with one line on Err naming the line, and the script goes on.
// - A failure of the run (a stall, an error in the log, a broken check) ends the script with one line on Err
//   that gives the seed and the frame.
// Returns the exit code: 0 when all went well, 1 when the run failed, 2 when only lines were refused.

#include "tools/pilot/Pilot.h"

#include <istream>
#include <ostream>

namespace KelvarnPilot
{

int RunScript(Pilot& InPilot, std::istream& InScript, std::ostream& Out, std::ostream& Err);

} // namespace KelvarnPilot
