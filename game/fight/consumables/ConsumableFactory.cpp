/*
 * Compares the id with the three known ids in turn and makes a new object for the one that
 * matches; the caller owns it, and an empty or unknown id ends in null.
 */
#include "game/fight/consumables/ConsumableFactory.h"

#include "game/fight/consumables/ConsumableReinforcement.h"
#include "game/fight/consumables/ConsumableSpawnSomething.h"
#include "game/flow/Constants.h"

namespace Kelvarn
{

std::unique_ptr<AConsumableBase> ConsumableFactory::GetConsumImplementation(std::string_view InUID)
{
    if (InUID == Constants::Consumables::EXPLOSION)
        return std::make_unique<ConsumableExplosion>();
    if (InUID == Constants::Consumables::HEAL)
        return std::make_unique<ConsumableHeal>();
    if (InUID == Constants::Consumables::REIFORCEMENT)
        return std::make_unique<ConsumableReinforcement>();
    return nullptr;
}

} // namespace Kelvarn
