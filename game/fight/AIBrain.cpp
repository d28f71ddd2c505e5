/*
 * Drives a fight unit by repeated decisions: choose the nearest enemy, walk towards it, or stand
 * and attack when it is in range. TurnOn starts a loop that decides once per DecisionMakingDelay,
 * and OnUpdate decides early when the walk should end before that. Enemy and bMoving carry the
 * last decision over to OnUpdate, and bMyPause holds decisions back. Death, victory and EndPlay
 * all stop the brain through CancelBrainActivity.
 */
#include "game/fight/AIBrain.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/paths/PathGrid.h"
#include "engine/paths/PathSystem.h"
#include "engine/scene/Object.h"
#include "game/fight/AIAgent.h"
#include "game/fight/FightGameStateController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"

#include <glm/geometric.hpp>

namespace Kelvarn
{

void AIBrain::Describe(Engine::Fields<AIBrain>& InFields)
{
    InFields.Add("DecisionMakingDelay", &AIBrain::DecisionMakingDelay);
}

void AIBrain::OnCreate()
{
    MyAgent = Owner().Find<AIAgent>();
    if (!MyAgent)
        Engine::Log::Error("Brain without agent!", &Owner());
    MyUnit = Owner().Find<FightUnit>();
    if (!MyUnit)
        Engine::Log::Error("Brain without Fight Unit!", &Owner());
}

FightUnit* AIBrain::CurrentEnemy() const
{
    return Enemy.Get();
}

void AIBrain::SetCurrentEnemy(FightUnit* InEnemy)
{
    Enemy = InEnemy;
}

// The speed attribute is copied to the agent once; a later change of the attribute doesn't reach
// the agent through this class.
void AIBrain::BeginPlay()
{
    FightUnit* Unit = MyUnit.Get();
    AIAgent* Agent = MyAgent.Get();
    if (Unit && Agent)
        Agent->UpdateMoveSpeed(Unit->GetAttributeValue(Attribute::EType::SPEED));
}

void AIBrain::TurnOn()
{
    // A brain that has stopped (death, victory, the unit's end) stays stopped, even when its group wakes later.
    if (!MyAgent || IsStopped())
        return;
    [[maybe_unused]] Engine::Task<> Loop = DecisionLoop(CancelToken.Token());
}

Engine::Task<> AIBrain::DecisionLoop(Engine::CancelToken InToken)
{
    while (Owner().IsActiveSelf())
    {
        DecisionMaking();
        const bool bWaited = co_await Engine::Delay(DecisionMakingDelay, InToken).Reporting();
        // A cancelled wait reports false. The loop leaves at once, without looking at the owner or
        // deciding again.
        if (!bWaited)
            co_return;
    }
}

// The loop keeps running during a pause, but DecisionMaking returns early. The unit goes idle on
// both calls; after resuming, the next decision picks the state again.
void AIBrain::TogglePause(bool bPause)
{
    if (AIAgent* Agent = MyAgent.Get())
        Agent->ToggleMovement(!bPause);
    bMyPause = bPause;
    if (FightUnit* Unit = MyUnit.Get())
        Unit->SwitchState(FightUnit::EState::IDLE);
}

void AIBrain::OnDead()
{
    CancelBrainActivity();
}

void AIBrain::OnWin()
{
    CancelBrainActivity();
}

void AIBrain::EndPlay()
{
    CancelBrainActivity();
}

// Cancelling the token ends the decision loop at its wait, and the agent's EndPlay stops the walk
// and takes its collider off.
void AIBrain::CancelBrainActivity()
{
    SetEnabled(false);
    CancelToken.Cancel();
    if (AIAgent* Agent = MyAgent.Get())
        Agent->EndPlay();
}

FightUnit* AIBrain::FindNearestEnemy() const
{
    if (!TheGameMode::Exist())
        return nullptr;
    const FightGameStateController* Fight = TheGameMode::I().FightStateCtr();
    return Fight ? Fight->GetNearestEnemy(MyUnit.Get()) : nullptr;
}

bool AIBrain::IsCurrentEnemyInRange() const
{
    const FightUnit* Target = Enemy.Get();
    FightUnit* Unit = MyUnit.Get();
    if (!Target || !Unit)
        return false;
    // The range is measured from the units' edges by adding half of each x scale. With range 1 and
    // both scales 1 the reach is 2, and a centre distance of exactly 2 still counts as in range.
    const float Range = Unit->GetAttributeValue(Attribute::EType::RANGE);
    const float OwnScale = Owner().LossyScale().x;
    const float TargetScale = Target->Owner().LossyScale().x;
    const float Distance = glm::distance(Target->Owner().Position(), Owner().Position());
    return Range + (OwnScale + TargetScale) * 0.5f >= Distance;
}

glm::vec3 AIBrain::GetMoveToPoint() const
{
    const FightUnit* Target = Enemy.Get();
    if (!Target)
        return Owner().Position();
    const glm::vec3 Aim = Target->Owner().Position();
    const Engine::PathGrid* Grid = Engine::PathSystem::Of(GetWorld()).GridFor(glm::vec2(Aim));
    if (!Grid)
        return Aim;
    // Clamping the cell gives a point on the grid even for an enemy standing outside it. The
    // enemy's own z is kept, as the grid is flat.
    const glm::vec2 Nearest = Grid->CellCenter(Grid->ClampedCellAt(glm::vec2(Aim)));
    return glm::vec3(Nearest, Aim.z);
}

bool AIBrain::BrainMove()
{
    // The enemy is chosen anew at each decision, so the unit turns to a nearer one even while the
    // old one lives. With nobody found, Enemy becomes null.
    SetCurrentEnemy(FindNearestEnemy());
    const FightUnit* Target = Enemy.Get();
    // False means either no enemy or an enemy already in reach, so DecisionMaking has to tell the
    // two apart before attacking.
    if (!Target || IsCurrentEnemyInRange())
        return false;
    if (AIAgent* Agent = MyAgent.Get())
        Agent->SetMoveDestination(Target->Owner().Position());
    return true;
}

void AIBrain::DecisionMaking()
{
    if (bMyPause)
        return;
    bMoving = BrainMove();
    // When BrainMove returns false this also drops the old destination, so the unit stands still
    // while it attacks or has no enemy.
    if (AIAgent* Agent = MyAgent.Get())
        Agent->ToggleMovement(bMoving);
    FightUnit* Unit = MyUnit.Get();
    if (!Unit)
        return;
    if (!bMoving)
    {
        FightUnit* Target = Enemy.Get();
        if (Target && IsCurrentEnemyInRange() && Target->Alive() && Unit->ReadyToAttack())
            Unit->TryToAttack();
    }
    Unit->SwitchState(bMoving ? FightUnit::EState::MOVE : FightUnit::EState::IDLE);
}

// Covers the time between two decisions of a walking unit. Without it the unit could walk on
// towards a dead enemy, or deeper into range, until the delay has passed. A standing unit is left
// to the loop.
void AIBrain::OnUpdate(float /*InDelta*/)
{
    FightUnit* Unit = MyUnit.Get();
    FightUnit* Target = Enemy.Get();
    if (!Unit || !Unit->Alive() || !bMoving || !Target)
        return;
    if (!Target->Alive())
    {
        DecisionMaking();
        return;
    }
    if (!IsCurrentEnemyInRange())
        return;
    // Stops the walk first, because DecisionMaking does nothing during a pause. The decision may
    // start it again if another enemy is now nearer but out of reach.
    if (AIAgent* Agent = MyAgent.Get())
        Agent->ToggleMovement(false);
    DecisionMaking();
}

} // namespace Kelvarn
