#pragma once
// Makes the consumable object of an id: "EXPLOSION", "HEAL" or "REINFORCEMENT"; none for any other id.

#include "game/fight/consumables/AConsumableBase.h"

#include <memory>
#include <string_view>

namespace Kelvarn
{

class ConsumableFactory
{
public:
    static std::unique_ptr<AConsumableBase> GetConsumImplementation(std::string_view InUID);
};

} // namespace Kelvarn
