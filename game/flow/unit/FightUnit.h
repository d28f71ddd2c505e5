#pragma once
// The one object that is a unit everywhere: idle inside a squad on the board, and the very same object in a
// fight. It holds the unit's record, its attribute table (the AttributeSet beside it), its team and its
// state, and owns the loaded visual that carries its look and animations.
// - Refresh sets the record and the team, resets the attributes to the record's and reloads the look. Two
//   refreshes in a row start two loads; the one that finishes last stands, since each replaces the look.
// - A look's load ends with the unit (EndPlay or destruction), not with a change of the game's state, so a
//   squad bought just before a fight still fights with a visible unit.
// - States: IDLE <-> MOVE, anything but DEAD -> DEAD or WIN; nothing leaves DEAD. DEAD ends the unit: the
//   death effect of its team, and its object goes 1.5 s of unscaled time later, or at once when the game
//   state changes.
// - On the board a unit is never begun; BeginPlay is the fight's, and from then on its health changes play
//   the hit effect and a health at or below 0 raises EventOnUnitDead (on every such change).
// - In a fight, BeginFight wakes it (brain on, body simulated). The brain asks for an attack (TryToAttack:
//   face the enemy, play the attack, restart the cooldown); the blow lands at the animation's hit event
//   (ActualAttack), and only on an enemy still in range then.

#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/flow/config/UnitData.h"
#include "game/flow/unit/Attribute.h"

#include <optional>
#include <string>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class AIBrain;
class AttackComponent;
class AttributeSet;
class FightUnitVisual;
class UIFightUnit;

class FightUnit : public Engine::Component
{
public:
    enum class EState
    {
        IDLE = 0,
        MOVE = 1,
        DEAD = 2,
        WIN = 3
    };
    using OnUnitDead = Engine::Event<FightUnit&>;
    using OnStateSwitch = Engine::Event<EState>;

    /// Seconds between a death and the end of the unit's object.
    static constexpr float DeathDestroyDelay = 1.5f;

    OnUnitDead EventOnUnitDead;
    OnStateSwitch EventOnStateSwitch;
    /// Where the loaded look goes.
    Engine::Ref<Engine::Object> VisualParent;
    /// The health bar above the unit.
    Engine::Ref<UIFightUnit> MyUI;
    /// 1 or 2; what the fight tells friend from foe by, and the look's folder.
    int TeamID = 2;
    std::optional<UnitData> MyData;
    /// The look, none until one has loaded.
    Engine::Ref<FightUnitVisual> MyVisual;
    /// Found on the unit's object by BeginPlay.
    Engine::Ref<AttackComponent> MyAttack;
    Engine::Ref<AIBrain> MyBrain;

    static void Describe(Engine::Fields<FightUnit>& InFields);

    AttributeSet* Attributes();
    EState CurrentState() const { return State; }

    void Refresh(std::optional<UnitData> MyUnitData, int InTeamID);
    /// Back to the record's attributes.
    void UpdateAttributes();
    /// Starts loading the look of the record and the team, and returns at once.
    void UpdateVisuals();

    /// For the fight: the attack and the brain are prepared, the health bar shown, and from now on the unit
    /// reacts to its health.
    void BeginPlay();
    /// Brain on, body simulated.
    void BeginFight();
    void ToggleRigidBodySimulation(bool bOn);
    void TogglePause(bool bPause);
    /// Alive and ready: faces the current enemy, plays the attack and restarts the cooldown.
    void TryToAttack();
    /// The blow, at the attack's hit event: lands only when the current enemy is still in range.
    void ActualAttack();
    void SwitchState(EState InNewState);
    /// Ends the unit: its death effect now, its object after InDestroyDelay seconds of unscaled time (at once
    /// when the game state changes meanwhile). Returns at once.
    void EndPlay(float InDestroyDelay);

    float GetAttributeValue(Attribute::EType InType);
    bool ApplyAttributeMF(const AttributeModifier& InModifier);

    std::string UID() const { return MyData ? MyData->UID : std::string(); }
    int Level() const { return MyData ? MyData->Level : 0; }
    bool Alive();
    /// The attack's cooldown is over.
    bool ReadyToAttack() const;
    /// The brain's current enemy.
    FightUnit* CurrentEnemy() const;
    /// Where shots start: the look's muzzle, else the unit itself.
    Engine::Object& MuzzlePoint();
    FightUnitVisual* Visual() const;

private:
    Engine::Task<> LoadVisual();
    void UpdateVisualWithLoadedObject(Engine::Object* InLoaded);
    Engine::Task<> EndPlayRoutine(float InDestroyDelay);
    void ToggleSubsToAttributes(bool bSubs);
    void OnAttributeChange(const Attribute& InAttribute, const AttributeModifier& InModifier);
    /// The pooled effect of that tag at InPosition, unrotated; none without the pool.
    Engine::Object* PlayEffect(std::string_view InTag, glm::vec3 InPosition) const;

    EState State = EState::IDLE;
    Engine::Ref<AttributeSet> MyAttributes;
    Engine::CancelSource VisualLoads;
    bool bSubscribed = false;
};

} // namespace Kelvarn
