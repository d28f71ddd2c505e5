#pragma once
// The pilot's play mode: a sensible player, from whatever is saved, until a level is won.
// - It reads the game's state to choose, and acts only through the pointer: it buys squads while they are
//   affordable and the board has room, merges every pair by dragging one onto the other, unlocks a cell when
//   the board is full, presses Fight (declining the consumable offer it may open), drags each consumable it
//   holds onto the field (the explosion onto the enemy, the heal and the reinforcement onto its own army), and
//   presses Next on the result panel.
// - It answers the panels that open a moment after a new squad: OK on the new-unit panel; the squad offer is
//   closed, or taken once a run when advertisements are watched.
// - With advertisements it also takes the squad level-up, the bonus squad, the free consumable, the
//   consumable offer before a fight, the fight help and the reward multiplier, a squad (with room on the
//   board) or a cell for an advertisement when it cannot pay, and once a run the other team's look as soon as
//   the team button shows; it watches each advertisement to its end.
// - With pictures asked for, it also takes one of each panel the first time it sees it.
// - Every fight prints one JSON line once its result is saved.
// - A game that stops going on (a state that does not change, a fight that does not end, a panel that does not
//   open in time) is a stall, and fails the run like any other failure of the pilot.
// - Without a finger route, a fight that stands still under the tutorial's finger is let go on once through
//   the settings, as a player who does not follow the finger would find.
// - With a finger route it does what the finger shows whenever one shows (see FingerFollower.h), and throws
//   no consumable of its own; on the Follow route a run that ends with the tutorial unfinished has failed.
// Returns the exit code: 0 once the level is won, 1 when the run failed, StoppedAtAHint.

#include "tools/pilot/FingerFollower.h"
#include "tools/pilot/Pilot.h"

#include <optional>
#include <ostream>
#include <string>

namespace KelvarnPilot
{

struct PlayOptions
{
    int Levels = 1; // the level to win
    bool bWatchAds = false;
    std::optional<std::string> ShotsDir; // a few pictures of every fight go here
    /// What it does with the tutorial's finger; none: it plays its own way, and a blocker that stands over
    /// what it wants only sends it to its next choice.
    std::optional<EFingerRoute> Finger;
};

/// The exit code of a run that stopped at a hint, on the Restart route, to be run again.
constexpr int StoppedAtAHint = 3;

int RunPlay(Pilot& InPilot, const PlayOptions& InOptions, std::ostream& Out, std::ostream& Err);

} // namespace KelvarnPilot
