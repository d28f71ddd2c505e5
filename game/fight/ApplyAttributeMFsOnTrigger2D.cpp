/*
 * Init fixes the team, size and modifiers of the zone, and each trigger entry then checks the
 * entering collider's unit against them; until Init has supplied modifiers, an entry does nothing.
 */
#include "game/fight/ApplyAttributeMFsOnTrigger2D.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/unit/FightUnit.h"

namespace Kelvarn
{

void ApplyAttributeMFsOnTrigger2D::Describe(Engine::Fields<ApplyAttributeMFsOnTrigger2D>& InFields)
{
    InFields.Add("applyOnPlayer", &ApplyAttributeMFsOnTrigger2D::applyOnPlayer);
}

void ApplyAttributeMFsOnTrigger2D::Init(float InRadius, std::vector<AttributeModifier> InApplyMFS)
{
    // applyOnPlayer is read here only, so changing it afterwards has no effect until Init runs
    // again.
    ApplyOnlyOnTeamID = applyOnPlayer ? KelvarnStatics::PlayerTeamID() : KelvarnStatics::EnemyTeamID();
    Owner().LocalScale = glm::vec3(InRadius);
    ApplyMFs = std::move(InApplyMFS);
}

void ApplyAttributeMFsOnTrigger2D::OnTriggerEnter2D(Engine::CircleCollider2D& InOther)
{
    if (ApplyMFs.empty())
        return;
    // A collider without a unit on its own object is passed over.
    FightUnit* Unit = InOther.Owner().Find<FightUnit>();
    if (!Unit || Unit->TeamID != ApplyOnlyOnTeamID)
        return;
    for (const AttributeModifier& Modifier : ApplyMFs)
        Unit->ApplyAttributeMF(Modifier);
}

} // namespace Kelvarn
