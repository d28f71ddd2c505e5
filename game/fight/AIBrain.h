#pragma once
// The mind of a fight unit: every DecisionMakingDelay seconds of game time it picks the nearest enemy anew,
// walks towards it while it is out of range, and strikes it through the unit when it stands in range, alive,
// and the unit's cooldown is over. A walking unit also stops the very frame its target comes in range, and
// picks again the frame its target dies.
// - The unit owns the brain: BeginPlay sets the walking speed from SPEED (once), TurnOn starts the loop with a
//   first decision at once, TogglePause holds the decisions and the walking (the loop ticks on), and OnDead,
//   OnWin and EndPlay stop it for good. A stopped brain never starts again, whoever turns it on.
// - Pausing leaves cooldowns, attack animations and projectiles in flight alone.

#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class AIAgent;
class FightUnit;

class AIBrain : public Engine::Component
{
public:
    /// Seconds of game time between two decisions.
    float DecisionMakingDelay = 0.25f;
    Engine::Ref<AIAgent> MyAgent;
    Engine::Ref<FightUnit> MyUnit;
    /// The last decision was to walk.
    bool bMoving = false;
    bool bMyPause = false;
    /// Cancelled when the brain stops; never renewed.
    Engine::CancelSource CancelToken;

    static void Describe(Engine::Fields<AIBrain>& InFields);

    FightUnit* CurrentEnemy() const;
    void SetCurrentEnemy(FightUnit* InEnemy);

    void BeginPlay();
    void TurnOn();
    void TogglePause(bool bPause);
    void OnDead();
    void OnWin();
    void EndPlay();
    /// RANGE plus half of both units' world x scales reaches the target (equality reaches).
    bool IsCurrentEnemyInRange() const;
    /// The centre of the path grid's cell nearest to the target, or the brain's own position without one.
    glm::vec3 GetMoveToPoint() const;
    /// Stopped for good.
    bool IsStopped() const { return CancelToken.IsCancelled(); }

protected:
    void OnCreate() override;
    void OnUpdate(float InDelta) override;

private:
    Engine::Task<> DecisionLoop(Engine::CancelToken InToken);
    FightUnit* FindNearestEnemy() const;
    /// Picks the target; true when the unit should walk to it.
    bool BrainMove();
    void DecisionMaking();
    void CancelBrainActivity();

    Engine::Ref<FightUnit> Enemy;
};

} // namespace Kelvarn
