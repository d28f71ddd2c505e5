#pragma once
// What must hold in every frame of a played game, whatever the player did: no two saved squads share a cell,
// the board shows the saved squads where the record says, no amount in the inventory is negative, and the
// currency counter settles on the real balance. Each check names what it found broken, or gives none.

#include "tools/pilot/Pilot.h"

namespace KelvarnPilot
{

/// Adds the game's invariants to InPilot's per-frame checks.
void AddGameInvariants(Pilot& InPilot);

} // namespace KelvarnPilot
