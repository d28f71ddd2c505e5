/*
 * Carries an attack from request to harm in two separate steps: the request refills the cooldown
 * that OnUpdate drains, and the later hit chooses between direct damage and a projectile.
 * BeginPlay has to come first, since the hit works through MyUnit and does nothing without it. A
 * projectile spans an asynchronous load, so the attacker is looked up once before it and again
 * after it.
 */
#include "game/fight/AttackComponent.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "game/fight/Projectile.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/AttributeSet.h"
#include "game/flow/unit/FightUnit.h"

#include <fmt/format.h>

#include <cmath>

namespace Kelvarn
{

void AttackComponent::Describe(Engine::Fields<AttackComponent>& InFields)
{
    InFields.Add("AttackDelay", &AttackComponent::AttackDelay);
}

void AttackComponent::BeginPlay(FightUnit& InFightUnit)
{
    MyUnit = &InFightUnit;
    InitDataFromAttributes();
}

void AttackComponent::InitDataFromAttributes()
{
    FightUnit* Unit = MyUnit.Get();
    const float FireRate = Unit ? Unit->GetAttributeValue(Attribute::EType::FIRERATE) : 0.0f;
    // The check also guards the division. A FIRERATE of 2 gives a delay of 0.5 seconds, and one of
    // 0.5 gives 2 seconds.
    if (FireRate > 0.0f)
        AttackDelay = 1.0f / FireRate;
}

void AttackComponent::OnUpdate(float InDelta)
{
    // The last step can pass zero: 0.01 left minus a frame of 0.016 leaves -0.006. Code that asks
    // whether the cooldown is over must test for zero or below, not for equality.
    if (DelayRemained > 0.0f)
        DelayRemained -= InDelta;
}

void AttackComponent::OnAttackAnimRequest()
{
    DelayRemained = AttackDelay;
}

void AttackComponent::AttackRoutine()
{
    FightUnit* Unit = MyUnit.Get();
    // The hit comes later than the request, so a unit that died in between deals nothing.
    if (!Unit || !Unit->Alive())
        return;
    const AttributeSet* Table = Unit->Attributes();
    const Attribute Kind = Table ? Table->GetAttribute(Attribute::EType::PROJECTILE) : Attribute();
    // Truncation goes towards zero: 2.9 gives projectile 2, while 0.9 gives 0 and so a melee hit.
    m_projectileId = static_cast<int>(std::trunc(Kind.CurrentValue));
    FightUnit* Aim = Unit->CurrentEnemy();
    if (m_projectileId <= 0)
    {
        KelvarnStatics::ApplyDamage(Unit, Aim);
        return;
    }
    [[maybe_unused]] Engine::Task<> Shot = RangedAttack(Aim, m_projectileId);
}

std::string AttackComponent::ProjectileAddress(int InProjectileId)
{
    return fmt::format("{}{}.prefab", Constants::Prefabs::ProjectilePrefix, InProjectileId);
}

float AttackComponent::GetProjectileSpeed(int InProjectileId, FightUnit* InUnit)
{
    // Tested before the table is read, so this id ignores the unit's attributes, even when there
    // is no unit.
    if (InProjectileId == FastProjectileId)
        return FastProjectileSpeed;
    const AttributeSet* Table = InUnit ? InUnit->Attributes() : nullptr;
    if (!Table)
        return DefaultProjectileSpeed;
    return Table->GetAttribute(Attribute::EType::PROJECTILE).MinValue;
}

Engine::Task<> AttackComponent::RangedAttack(Engine::Ref<FightUnit> InAim, int InProjectileId)
{
    FightUnit* Unit = MyUnit.Get();
    // Taken before the load, so the shot appears where the muzzle was at the hit, even if the unit
    // has moved since.
    const glm::vec3 SpawnPoint = Unit ? Unit->MuzzlePoint().Position() : Owner().Position();
    const Engine::Ref<Engine::Object> Made =
        co_await Engine::Catalogue::Instantiate(ProjectileAddress(InProjectileId), {},
                                                TheGameMode::GetCancellationToken())
            .At(SpawnPoint);
    Engine::Object* Shot = Made.Get();
    if (!Shot)
        co_return;
    Projectile* Flight = Shot->Find<Projectile>();
    // Fetched again because the unit may have been destroyed during the wait; the pointer taken
    // before the load must not be used from here on.
    FightUnit* Attacker = MyUnit.Get();
    // An attacker gone, or going, while the shot loaded has no damage to give: the shot goes too.
    if (!Flight || !Attacker || Attacker->Owner().IsPendingDestroy())
    {
        Tamblo::CustomDestroy(Shot);
        co_return;
    }
    Flight->BeginPlay(GetProjectileSpeed(InProjectileId, Attacker), InAim.Get(),
                      KelvarnStatics::GetDamageAttributeModifier(Attacker),
                      Attacker->TeamID == KelvarnStatics::PlayerTeamID());
}

} // namespace Kelvarn
