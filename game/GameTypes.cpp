/*
 * Gathers the registrations of the flow, board, fight, consumable and screen component types
 * behind one call, made in that order.
 */
#include "game/GameTypes.h"

#include "game/board/BoardTypes.h"
#include "game/fight/FightTypes.h"
#include "game/fight/consumables/ConsumableTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/screens/ScreenTypes.h"

namespace Kelvarn
{

void RegisterGameTypes()
{
    RegisterFlowTypes();
    RegisterBoardTypes();
    RegisterFightTypes();
    RegisterConsumableTypes();
    RegisterScreenTypes();
}

} // namespace Kelvarn
