/*
 * Plays a reward road animation from an index that grows with each press.
 */
#include "game/screens/lobby/UIDEBUG_RefreshTrophyRoad.h"

#include "engine/core/JsonFields.h"
#include "game/screens/lobby/UITrophyRoad.h"

namespace Kelvarn
{

void UIDEBUG_RefreshTrophyRoad::Describe(Engine::Fields<UIDEBUG_RefreshTrophyRoad>& InFields)
{
    InFields.Add("TR", &UIDEBUG_RefreshTrophyRoad::TR).Add("StartIndex", &UIDEBUG_RefreshTrophyRoad::StartIndex);
}

void UIDEBUG_RefreshTrophyRoad::OnButtonClick()
{
    if (UITrophyRoad* Road = TR.Get())
        Road->CombatAnimation(false, StartIndex, 0.0f);
    // Moves on even when no road is set: from 1, three presses leave it at 4.
    ++StartIndex;
}

} // namespace Kelvarn
