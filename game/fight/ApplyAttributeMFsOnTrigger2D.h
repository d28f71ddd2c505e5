#pragma once
// A zone on the field that applies its modifiers, in order, to every unit of one team whose collider enters
// its trigger. The team is resolved at Init: the player's when applyOnPlayer, else the enemy's; Init also
// scales the zone to its radius.

#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Component.h"
#include "game/flow/unit/Attribute.h"

#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

class ApplyAttributeMFsOnTrigger2D : public Engine::Component, public Engine::ITriggerHandler2D
{
public:
    bool applyOnPlayer = true;
    int ApplyOnlyOnTeamID = 0;
    std::vector<AttributeModifier> ApplyMFs;

    static void Describe(Engine::Fields<ApplyAttributeMFsOnTrigger2D>& InFields);

    void Init(float InRadius, std::vector<AttributeModifier> InApplyMFS);
    void OnTriggerEnter2D(Engine::CircleCollider2D& InOther) override;
};

} // namespace Kelvarn
