#pragma once
// The pilot's check mode: what a run that was killed left behind, read at the next start.
// - It starts the game from the data folder, comes to the board (accepting the terms if they show), and reads
//   the saved profile against the fights that earlier runs of play printed (InFightsFile, their JSON lines;
//   a last line without its end is a line that was being written, and does not count).
// - Every printed fight is saved: as many counted fights, as many wins (the level stands one above them).
//   One fight more than was printed is a fight saved in the moment before its line: it is told, so that the
//   caller can add it to what was printed.
// - No purchase or merge is half-made: the squads on the board are worth (two squads of a level for one of
//   the next) what the start and the squads bought give, and the soft currency is what the start, the fights
//   and the reward road paid less what the squads and cells bought cost. It counts for runs without
//   advertisements, which pay in other ways.
// Prints one JSON line: level, fights, wins, soft, soft_expected, worth, worth_expected and, when there is
// one, unreported (the extra fight as play prints it: level and result). Returns the exit code: 0 when all
// agree, 1 when they do not or the run failed, 2 when the file cannot be read.

#include "tools/pilot/Pilot.h"

#include <ostream>
#include <string>

namespace KelvarnPilot
{

int RunCheck(Pilot& InPilot, const std::string& InFightsFile, std::ostream& Out, std::ostream& Err);

} // namespace KelvarnPilot
