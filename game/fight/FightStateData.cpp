/*
 * Finds a team's unit list by a linear search through the registry, with one search serving both
 * overloads.
 */
#include "game/fight/FightStateData.h"

#include <algorithm>
#include <utility>

namespace Kelvarn
{

std::vector<Engine::Ref<FightUnit>>* FightStateData::Team(int InTeamID)
{
    // as_const selects the const overload; without it this function would call itself forever.
    return const_cast<std::vector<Engine::Ref<FightUnit>>*>(std::as_const(*this).Team(InTeamID));
}

const std::vector<Engine::Ref<FightUnit>>* FightStateData::Team(int InTeamID) const
{
    if (!units)
        return nullptr;
    const auto Found = std::find_if(units->begin(), units->end(),
                                    [InTeamID](const FightTeamUnits& InTeam) { return InTeam.TeamID == InTeamID; });
    return Found == units->end() ? nullptr : &Found->Units;
}

} // namespace Kelvarn
