#pragma once
// The harm of an explosion a projectile left: every unit of AimTeamID whose collider enters its trigger gets
// AttribMF, once per entry. Its trigger and its lifetime are the template's.

#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Component.h"
#include "game/flow/unit/Attribute.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

class ExplosionDamage : public Engine::Component, public Engine::ITriggerHandler2D
{
public:
    AttributeModifier AttribMF;
    int AimTeamID = 0;

    static void Describe(Engine::Fields<ExplosionDamage>& InFields);

    void BeginPlay(const AttributeModifier& InAttribMF, int InTeamID);
    void OnTriggerEnter2D(Engine::CircleCollider2D& InOther) override;
};

} // namespace Kelvarn
