/*
 * BeginPlay stores the modifier and the team to harm, and each trigger entry applies the modifier
 * if the entering collider's object holds a unit of that team.
 */
#include "game/fight/ExplosionDamage.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"
#include "game/flow/unit/FightUnit.h"

namespace Kelvarn
{

void ExplosionDamage::Describe(Engine::Fields<ExplosionDamage>& /*InFields*/)
{
}

void ExplosionDamage::BeginPlay(const AttributeModifier& InAttribMF, int InTeamID)
{
    AttribMF = InAttribMF;
    AimTeamID = InTeamID;
}

void ExplosionDamage::OnTriggerEnter2D(Engine::CircleCollider2D& InOther)
{
    FightUnit* Unit = InOther.Owner().Find<FightUnit>();
    if (Unit && Unit->TeamID == AimTeamID)
        Unit->ApplyAttributeMF(AttribMF);
}

} // namespace Kelvarn
