#pragma once
// The record of one fight, made anew at every start of the fight state and shared by the fight state, its
// fight controller and the fight screens.
// - units: the live units by team. It exists from the first registration on; teams keep the order in which
//   each was first registered (the player's first), a team whose last unit died keeps its empty list, and a
//   team's list keeps registration order. Results and the nearest-enemy query depend on both orders.
// - initialUnitsAmount: the player's (x) and the enemy's (y) units handed to the start; later units are not
//   counted.

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace Kelvarn
{
class FightUnit;

/// The live units of one team, in registration order.
struct FightTeamUnits
{
    int TeamID = 0;
    std::vector<Engine::Ref<FightUnit>> Units;
};

/// Teams in the order of their first registration.
using FightTeams = std::vector<FightTeamUnits>;

struct FightStateData
{
    /// From the end of the fight's start to its end.
    bool isRunning = false;
    /// The player left: the result is EXIT.
    bool leaveFlag = false;
    std::optional<FightTeams> units;
    glm::ivec2 initialUnitsAmount{0, 0};
    /// Seconds of game time while the fight runs.
    float ElapsedTime = 0.0f;

    /// The team's list, or none when the team was never registered.
    std::vector<Engine::Ref<FightUnit>>* Team(int InTeamID);
    const std::vector<Engine::Ref<FightUnit>>* Team(int InTeamID) const;
};

} // namespace Kelvarn
