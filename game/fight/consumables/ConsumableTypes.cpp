/*
 * Registers the two components under the texts by which scene content asks for them; a text
 * changed here must be changed in that content too.
 */
#include "game/fight/consumables/ConsumableTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "game/fight/consumables/FightConsumableController.h"
#include "game/fight/consumables/UseConsumableIndication.h"

namespace Kelvarn
{

void RegisterConsumableTypes()
{
    Engine::ComponentTypes::Register<FightConsumableController>("FightConsumableController");
    Engine::ComponentTypes::Register<UseConsumableIndication>("UseConsumableIndication");
}

} // namespace Kelvarn
