#pragma once
// A shot on its way: it flies on an arc from where it was made to the point where its aim stood at launch,
// in |target - start| / speed seconds, and there either hurts its aim directly (even if the aim has died or
// walked away meanwhile; nothing when the aim is gone) or leaves the explosion of SpawnOnDestroy, which hurts
// the aim's team inside its trigger. It shows the blue trail for the player's side and the red one otherwise.
// A projectile launched at no aim is removed at once.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/flow/unit/Attribute.h"

#include <glm/vec3.hpp>

#include <string>

namespace Engine
{
template <class T>
class Fields;
class Object;
} // namespace Engine

namespace Kelvarn
{
class FightUnit;

class Projectile : public Engine::Component
{
public:
    /// The template left where it lands; empty for a direct hit.
    std::string SpawnOnDestroy;
    /// Turn along the flight.
    bool bOrientToPath = false;
    /// The height of the arc's middle point (up is -z).
    float MiddlePointZOffset = -3.0f;
    Engine::Ref<Engine::Object> m_BlueTrail;
    Engine::Ref<Engine::Object> m_RedTrail;
    Engine::Ref<FightUnit> Aim;
    AttributeModifier AttribMF;
    int AimTeamID = 0;
    glm::vec3 PrevPos{0.0f};

    static void Describe(Engine::Fields<Projectile>& InFields);

    void BeginPlay(float InSpeed, FightUnit* InAim, const AttributeModifier& InAttribMF, bool a_playerProjectile);

protected:
    void OnUpdate(float InDelta) override;

private:
    void OnArrive();
    Engine::Task<> DestroyProjectileRoutine();

    bool bArrived = false;
};

} // namespace Kelvarn
