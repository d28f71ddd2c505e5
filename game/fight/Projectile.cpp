/*
 * Flies a shot along a curved path to where its aim stood at launch, then either applies its
 * modifier to the aim or leaves an explosion that carries it. BeginPlay starts the path tween,
 * OnUpdate only turns the model, and the tween's completion leads to OnArrive.
 */
#include "game/fight/Projectile.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "game/fight/ExplosionDamage.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"

#include <glm/geometric.hpp>

#include <array>
#include <limits>
#include <utility>

namespace Kelvarn
{
namespace
{
constexpr int PathResolution = 10;
// A squared length: steps shorter than 0.0001 count as standing still.
constexpr float StillSqr = 1e-8f;
} // namespace

void Projectile::Describe(Engine::Fields<Projectile>& InFields)
{
    InFields.Add("SpawnOnDestroy", &Projectile::SpawnOnDestroy)
        .Add("bOrientToPath", &Projectile::bOrientToPath)
        .Add("MiddlePointZOffset", &Projectile::MiddlePointZOffset)
        .Add("m_BlueTrail", &Projectile::m_BlueTrail)
        .Add("m_RedTrail", &Projectile::m_RedTrail);
}

void Projectile::BeginPlay(float InSpeed, FightUnit* InAim, const AttributeModifier& InAttribMF,
                           bool a_playerProjectile)
{
    if (Engine::Object* Blue = m_BlueTrail.Get())
        Blue->SetActive(a_playerProjectile);
    if (Engine::Object* Red = m_RedTrail.Get())
        Red->SetActive(!a_playerProjectile);

    Aim = InAim;
    if (!InAim)
    {
        Tamblo::CustomDestroy(&Owner());
        return;
    }
    AttribMF = InAttribMF;
    // Kept apart from Aim, because the target may be gone by the time the explosion needs its
    // team.
    AimTeamID = InAim->TeamID;

    const glm::vec3 Start = Owner().Position();
    const glm::vec3 Target = InAim->Owner().Position();
    const std::array<glm::vec3, 2> Points{
        glm::vec3((Start.x + Target.x) * 0.5f, (Start.y + Target.y) * 0.5f, MiddlePointZOffset), Target};
    PrevPos = Start;
    // Straight-line distance over speed: 10 units at speed 5 take 2 seconds. A speed of zero or
    // less avoids the division and gives a practically endless flight.
    const float Duration = InSpeed > 0.0f ? glm::distance(Target, Start) / InSpeed : std::numeric_limits<float>::max();
    Engine::Tween::Path(&Owner(), Points, Duration, Engine::EPath::CatmullRom, PathResolution)
        .Ease(Engine::EEase::Linear)
        .OnComplete([this] { OnArrive(); });
}

void Projectile::OnUpdate(float /*InDelta*/)
{
    if (!bOrientToPath)
        return;
    const glm::vec3 Here = Owner().Position();
    const glm::vec3 Step = Here - PrevPos;
    // PrevPos stays put here, so tiny steps add up until they show a direction.
    if (glm::dot(Step, Step) < StillSqr)
        return;
    // The shot's models point along +y, so its +y takes the direction of flight.
    Owner().LookAlong(Step);
    PrevPos = Here;
}

void Projectile::OnArrive()
{
    // Lets the landing happen once, even if called again.
    if (std::exchange(bArrived, true))
        return;
    if (SpawnOnDestroy.empty())
    {
        if (FightUnit* Target = Aim.Get())
            Target->ApplyAttributeMF(AttribMF);
        Tamblo::CustomDestroy(&Owner());
        return;
    }
    [[maybe_unused]] Engine::Task<> Landing = DestroyProjectileRoutine();
}

Engine::Task<> Projectile::DestroyProjectileRoutine()
{
    const glm::vec3 Where = Owner().Position();
    const Engine::Ref<Engine::Object> Made =
        co_await Engine::Catalogue::Instantiate(SpawnOnDestroy, {}, TheGameMode::GetCancellationToken())
            .At(Where)
            .Reporting();
    if (Engine::Object* Blast = Made.Get())
    {
        if (ExplosionDamage* Harm = Blast->Find<ExplosionDamage>())
        {
            Harm->AttribMF = AttribMF;
            Harm->AimTeamID = AimTeamID;
        }
    }
    // Destroyed only after the await, since the routine still reads the shot's own fields to fill
    // the explosion.
    Tamblo::CustomDestroy(&Owner());
}

} // namespace Kelvarn
