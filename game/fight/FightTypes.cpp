/*
 * Registers the fight's component classes with the engine under fixed string names, all in one
 * call.
 */
#include "game/fight/FightTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "game/fight/AIAgent.h"
#include "game/fight/AIBrain.h"
#include "game/fight/ApplyAttributeMFsOnTrigger2D.h"
#include "game/fight/AttackComponent.h"
#include "game/fight/EnemyPreset.h"
#include "game/fight/ExplosionDamage.h"
#include "game/fight/FightController.h"
#include "game/fight/FightGameStateController.h"
#include "game/fight/FightLevel.h"
#include "game/fight/Lifetime.h"
#include "game/fight/Projectile.h"

namespace Kelvarn
{

// The strings are the link to content: a class can be renamed freely as long as its string stays,
// but changing a string cuts off content that uses it. A new fight component needs its header
// included above and its own line here to be found by name.
void RegisterFightTypes()
{
    Engine::ComponentTypes::Register<AIAgent>("AIAgent");
    Engine::ComponentTypes::Register<AIBrain>("AIBrain");
    Engine::ComponentTypes::Register<ApplyAttributeMFsOnTrigger2D>("ApplyAttributeMFsOnTrigger2D");
    Engine::ComponentTypes::Register<AttackComponent>("AttackComponent");
    Engine::ComponentTypes::Register<EnemyPreset>("EnemyPreset");
    Engine::ComponentTypes::Register<ExplosionDamage>("ExplosionDamage");
    Engine::ComponentTypes::Register<FightController>("FightController");
    Engine::ComponentTypes::Register<FightGameStateController>("FightGameStateController");
    Engine::ComponentTypes::Register<FightLevel>("FightLevel");
    Engine::ComponentTypes::Register<Lifetime>("Lifetime");
    Engine::ComponentTypes::Register<Projectile>("Projectile");
}

} // namespace Kelvarn
