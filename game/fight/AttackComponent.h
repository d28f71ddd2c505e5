#pragma once
// How a fight unit hurts: the attack cooldown, and at the hit moment of its attack animation either melee
// damage at once or a projectile launched at its current target.
// - The cooldown is 1 / FIRERATE (read once, at BeginPlay; AttackDelay stays as set without a positive
//   FIRERATE). It restarts when the attack animation is asked for, not at the hit, and runs on game time,
//   also while the fight is paused.
// - PROJECTILE's current value, truncated, is the projectile id (0 or below: melee); its minimum is the
//   projectile's speed, except for id 10, which always flies at 75.
// - A projectile takes its aim at the hit and its damage from the attacker once its template has loaded;
//   one whose attacker is gone by then is removed and does nothing.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class FightUnit;

class AttackComponent : public Engine::Component
{
public:
    /// Projectile speed without a unit or an attribute table.
    static constexpr float DefaultProjectileSpeed = 20.0f;
    static constexpr int FastProjectileId = 10;
    static constexpr float FastProjectileSpeed = 75.0f;

    /// Seconds between two attacks.
    float AttackDelay = 1.0f;
    Engine::Ref<FightUnit> MyUnit;
    /// The projectile id of the last hit.
    int m_projectileId = 0;

    static void Describe(Engine::Fields<AttackComponent>& InFields);

    float AttackDelayRemained() const { return DelayRemained; }
    void SetAttackDelayRemained(float InSeconds) { DelayRemained = InSeconds; }

    void BeginPlay(FightUnit& InFightUnit);
    /// Restarts the cooldown.
    void OnAttackAnimRequest();
    /// The hit: melee damage, or a projectile on its way.
    void AttackRoutine();

    /// The flight speed of a projectile id shot by InUnit.
    static float GetProjectileSpeed(int InProjectileId, FightUnit* InUnit);
    /// The template address of a projectile id.
    static std::string ProjectileAddress(int InProjectileId);

protected:
    void OnUpdate(float InDelta) override;

private:
    void InitDataFromAttributes();
    Engine::Task<> RangedAttack(Engine::Ref<FightUnit> InAim, int InProjectileId);

    float DelayRemained = 0.0f;
};

} // namespace Kelvarn
