#pragma once
// Two basic units for the player, "U_ONE" then "U_TWO", at the level of the player's best "FE_ONE" squad
// (0 without one), each at a random point within 2 world units of the drop, with the reinforcement sound
// once per unit. Without the game mode, the configuration or a current fight state nothing happens.

#include "game/fight/consumables/AConsumableBase.h"

namespace Kelvarn
{

class ConsumableReinforcement final : public AConsumableBase
{
public:
    /// How far from the drop point a unit may appear.
    static constexpr float SpreadRadius = 2.0f;

    void BeginPlay(glm::vec3 InPos) override;
};

} // namespace Kelvarn
