/*
 * Runs a unit from its record to its end. Refresh pushes the record into the attribute table and
 * starts loading a look; BeginPlay caches the attack and brain components, which the fighting
 * methods read, and subscribes to attribute changes. Health changes come back through
 * OnAttributeChange, which plays effects and raises the death event, while DEAD comes in through
 * SwitchState and leads to EndPlay. An attack passes through the look: TryToAttack starts the
 * animation, and the look calls ActualAttack back.
 */
#include "game/flow/unit/FightUnit.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody2D.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "framework/pool/TheObjectPool.h"
#include "game/fight/AIBrain.h"
#include "game/fight/AttackComponent.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/AttributeSet.h"
#include "game/flow/unit/FightUnitVisual.h"
#include "game/screens/fight/UIFightUnit.h"

namespace Kelvarn
{

void FightUnit::Describe(Engine::Fields<FightUnit>& InFields)
{
    InFields.Add("VisualParent", &FightUnit::VisualParent)
        .Add("MyUI", &FightUnit::MyUI)
        .Add("TeamID", &FightUnit::TeamID);
}

AttributeSet* FightUnit::Attributes()
{
    // Looked up on first use, and again for as long as nothing is found, so callers work before
    // BeginPlay too.
    if (!MyAttributes)
        MyAttributes = Owner().Find<AttributeSet>();
    return MyAttributes.Get();
}

void FightUnit::Refresh(std::optional<UnitData> MyUnitData, int InTeamID)
{
    TeamID = InTeamID;
    MyData = std::move(MyUnitData);
    UpdateAttributes();
    UpdateVisuals();
}

void FightUnit::UpdateAttributes()
{
    AttributeSet* Table = Attributes();
    if (!MyData)
    {
        Engine::Log::Error("Unable to update Attributes MyData is null!", &Owner());
        return;
    }
    if (Table)
        Table->Init(MyData->AttributesList);
}

void FightUnit::UpdateVisuals()
{
    static_cast<void>(LoadVisual());
}

Engine::Task<> FightUnit::LoadVisual()
{
    if (!MyData)
    {
        Engine::Log::Error("Unable to update unit visual -> MyData is null!", &Owner());
        co_return;
    }
    std::string Address = KelvarnStatics::GetUnitVisualPrefabPath(TeamID, MyData->UID, MyData->Level);
    if (TeamID == KelvarnStatics::PlayerTeamID())
        PlayEffect(Constants::VFX::UnitAppear, Owner().Position());
    // Created without a parent, so the sweep of old looks in UpdateVisualWithLoadedObject cannot
    // meet the new one.
    const Engine::Ref<Engine::Object> Loaded =
        co_await Engine::Catalogue::Instantiate(std::move(Address), {}, VisualLoads.Token());
    UpdateVisualWithLoadedObject(Loaded.Get());
}

void FightUnit::UpdateVisualWithLoadedObject(Engine::Object* InLoaded)
{
    if (!InLoaded)
        return;
    // Without a designated parent the look goes under the unit itself, and only an older look is replaced.
    Engine::Object& Parent = VisualParent ? *VisualParent : Owner();
    const bool bOwnParent = static_cast<bool>(VisualParent);
    // A copy of the list, since destroying a child may change the parent's own.
    const std::vector<Engine::Object*> Standing = Parent.Children();
    for (Engine::Object* Child : Standing)
    {
        FightUnitVisual* OldLook = Child->Find<FightUnitVisual>();
        // Under the unit itself, children without a look component serve other purposes and must
        // survive; a designated parent is cleared of every child.
        if (!OldLook && !bOwnParent)
            continue;
        // The old look unsubscribes from this unit's state event before its object goes.
        if (OldLook)
            OldLook->EndPlay();
        Tamblo::CustomDestroy(Child);
    }
    MyVisual = InLoaded->Find<FightUnitVisual>();
    if (FightUnitVisual* Look = MyVisual.Get())
        Look->BeginPlay(*this);
    else
        Engine::Log::Error("There is no UnitVisual Component!", InLoaded);
    InLoaded->SetParent(&Parent, false);
}

void FightUnit::BeginPlay()
{
    MyAttack = Owner().Find<AttackComponent>();
    if (AttackComponent* Attack = MyAttack.Get())
        Attack->BeginPlay(*this);
    MyBrain = Owner().Find<AIBrain>();
    if (AIBrain* Brain = MyBrain.Get())
        Brain->BeginPlay();
    // Subscribing here means the attribute events of an earlier Refresh are not heard; a later one
    // reaches OnAttributeChange once for each attribute in the record.
    ToggleSubsToAttributes(true);
    if (UIFightUnit* Bar = MyUI.Get())
        Bar->BeginPlay();
}

void FightUnit::BeginFight()
{
    if (AIBrain* Brain = MyBrain.Get())
        Brain->TurnOn();
    ToggleRigidBodySimulation(true);
}

void FightUnit::ToggleRigidBodySimulation(bool bOn)
{
    if (Engine::RigidBody2D* Body = Owner().Find<Engine::RigidBody2D>())
        Body->SetSimulated(bOn);
}

void FightUnit::TogglePause(bool bPause)
{
    if (AIBrain* Brain = MyBrain.Get())
        Brain->TogglePause(bPause);
}

void FightUnit::TryToAttack()
{
    if (!Alive() || !ReadyToAttack())
        return;
    // The direction is target minus own position: from (1, 0, 0) to (4, 2, 0) it is (3, 2, 0).
    if (const FightUnit* Enemy = CurrentEnemy())
        Owner().SetFacing(Enemy->Owner().Position() - Owner().Position());
    // A look without an animator calls ActualAttack from inside this call, so the blow then comes
    // before the attack request below.
    if (FightUnitVisual* Look = MyVisual.Get())
        Look->PlayAttackAnim();
    if (AttackComponent* Attack = MyAttack.Get())
        Attack->OnAttackAnimRequest();
}

void FightUnit::ActualAttack()
{
    const AIBrain* Brain = MyBrain.Get();
    AttackComponent* Attack = MyAttack.Get();
    if (Brain && Attack && Brain->IsCurrentEnemyInRange())
        Attack->AttackRoutine();
}

void FightUnit::ToggleSubsToAttributes(bool bSubs)
{
    AttributeSet* Table = Attributes();
    // Without this guard a second call would add the handler twice. It also lets EndPlay
    // unsubscribe a unit that was never begun.
    if (!Table || bSubs == bSubscribed)
        return;
    bSubscribed = bSubs;
    if (bSubs)
        Table->EventOnAttributeChange.Add(this, &FightUnit::OnAttributeChange);
    else
        Table->EventOnAttributeChange.Remove(this, &FightUnit::OnAttributeChange);
}

void FightUnit::OnAttributeChange(const Attribute& InAttribute, const AttributeModifier& InModifier)
{
    if (InAttribute.UID != Attribute::EType::HEALTH)
        return;
    // When a negative modifier takes health from 10 to 6 the hit effect plays; when it goes from 3
    // to -1 only the death event below is raised. The effect's z offset follows the unit's scale:
    // at 1.5 it is -3.
    if (InModifier.Value < 0.0f && InAttribute.CurrentValue > 0.0f)
        PlayEffect(Constants::VFX::Hit, Owner().Position() + glm::vec3(0.0f, 0.0f, -2.0f * Owner().LocalScale.x));
    if (InAttribute.CurrentValue <= 0.0f)
        EventOnUnitDead.Raise(*this);
}

void FightUnit::SwitchState(EState InNewState)
{
    if (State == EState::DEAD || InNewState == State)
        return;
    // State is set before the event, so a listener that asks CurrentState sees the new one.
    State = InNewState;
    EventOnStateSwitch.Raise(InNewState);
    AIBrain* Brain = MyBrain.Get();
    if (State == EState::DEAD)
    {
        if (Brain)
            Brain->OnDead();
        EndPlay(DeathDestroyDelay);
    }
    else if (State == EState::WIN && Brain)
        Brain->OnWin();
}

void FightUnit::EndPlay(float InDestroyDelay)
{
    static_cast<void>(EndPlayRoutine(InDestroyDelay));
}

Engine::Task<> FightUnit::EndPlayRoutine(float InDestroyDelay)
{
    // A look still loading would arrive on a unit that is going.
    VisualLoads.Cancel();
    if (UIFightUnit* Bar = MyUI.Get())
        Bar->EndPlay();
    if (AIBrain* Brain = MyBrain.Get())
        Brain->EndPlay();
    // From here on a further health change plays no hit effect and raises no death event from this
    // unit.
    ToggleSubsToAttributes(false);
    const std::string_view Effect =
        TeamID == Constants::Teams::TEAM_1_ID ? Constants::VFX::PlasticPartsBlow : Constants::VFX::PlushyPoof;
    if (Engine::Object* Remains = PlayEffect(Effect, Owner().Position()))
        Remains->LocalScale = Owner().LocalScale;
    // A change of game state cancels the wait, not the routine: the destroy below still runs.
    co_await Engine::DelayUnscaled(InDestroyDelay, TheGameMode::GetCancellationToken()).Reporting();
    Tamblo::CustomDestroy(&Owner());
}

float FightUnit::GetAttributeValue(Attribute::EType InType)
{
    const AttributeSet* Table = Attributes();
    return Table ? Table->GetAttributeValue(InType) : 0.0f;
}

bool FightUnit::ApplyAttributeMF(const AttributeModifier& InModifier)
{
    AttributeSet* Table = Attributes();
    return Table && Table->ApplyAttributeModifier(InModifier);
}

bool FightUnit::Alive()
{
    // A missing table or a missing HEALTH entry reads as 0, so such a unit counts as not alive and
    // TryToAttack does nothing for it.
    return GetAttributeValue(Attribute::EType::HEALTH) > 0.0f;
}

bool FightUnit::ReadyToAttack() const
{
    const AttackComponent* Attack = MyAttack.Get();
    return Attack && Attack->AttackDelayRemained() <= 0.0f;
}

FightUnit* FightUnit::CurrentEnemy() const
{
    const AIBrain* Brain = MyBrain.Get();
    return Brain ? Brain->CurrentEnemy() : nullptr;
}

FightUnitVisual* FightUnit::Visual() const
{
    return MyVisual.Get();
}

Engine::Object& FightUnit::MuzzlePoint()
{
    if (const FightUnitVisual* Look = MyVisual.Get(); Look && Look->MuzzlePoint)
        return *Look->MuzzlePoint;
    return Owner();
}

Engine::Object* FightUnit::PlayEffect(std::string_view InTag, glm::vec3 InPosition) const
{
    // In glm's argument order w comes first, so 1, 0, 0, 0 is the identity rotation.
    return Tamblo::TheObjectPool::Get(std::string(InTag), InPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace Kelvarn
