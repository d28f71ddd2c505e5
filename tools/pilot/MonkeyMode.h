#pragma once
// The pilot's monkey mode: a player who presses anything, for a while, and then must still be able to play.
// - For the given minutes of game time it does random things through the pointer and the window alone: taps
//   (mostly on the controls the screen shows, else anywhere), drags (from a control, a squad or anywhere, to a
//   board cell or anywhere), a pause and a resume, and resizes of the window; between them it waits a moment.
// - Then it puts the window back to its size and plays as the play mode does until the current level is won:
//   a game that a random player left in any state must still lead through a fight.
// - It prints one JSON line: events (the things it did) and fights (the fights that ended, both parts).
// Every frame is checked as in the other modes; a stall, an error in the log or a broken invariant fails the
// run with the seed and the frame. Returns the exit code: 0, or 1 when the run failed.

#include "tools/pilot/Pilot.h"

#include <ostream>

namespace KelvarnPilot
{

struct MonkeyOptions
{
    double Minutes = 1.0; // of game time
};

int RunMonkey(Pilot& InPilot, const MonkeyOptions& InOptions, std::ostream& Out, std::ostream& Err);

} // namespace KelvarnPilot
