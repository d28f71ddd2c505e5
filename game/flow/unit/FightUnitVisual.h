#pragma once
// The root component of a unit's loaded look: it follows its unit's state on the animator ("CurrentState",
// an int), fires the attack ("Attack", a trigger), takes the dead look at DEAD, and shows "+N" over a unit
// whose level is N above the highest level with a look of its own.
// - BeginPlay applies the unit's current state at once, so a look that loads late still shows it, and paints
//   the model's accent in its unit's side: the player's or the enemy's, whichever look each wears.
// - The attack animation's hit event (AnimNotifyHit) is the moment the blow lands; a look without an
//   animator lands it at once.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/visual/Rgba.h"
#include "game/flow/unit/FightUnit.h"

#include <optional>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
class Animator;
class Swappable;
class MeshRenderer;
} // namespace Engine

namespace Kelvarn
{
class UIMaxVisualLevelReachedIndication;

class FightUnitVisual : public Engine::Component
{
public:
    static constexpr std::string_view IndicationAddress =
        "Assets/_Kelvarn/Prefabs/UI/General/UIMaxVisualLevelReachedIndication.prefab";

    Engine::Ref<Engine::Object> MuzzlePoint;
    Engine::Ref<Engine::Animator> MyAnim;
    int AnimKey_Attack = 0;
    int AnimKey_CurrentState = 0;
    Engine::Ref<FightUnit> MyUnit;
    /// The pieces of the rigged model, which follow its bones.
    std::vector<Engine::Ref<Engine::Swappable>> SMRenderers;
    /// Plain meshes of the look.
    std::vector<Engine::Ref<Engine::MeshRenderer>> MRenderers;
    Engine::Ref<UIMaxVisualLevelReachedIndication> VisualLevelLimitIndication;
    /// The accent of the model (when it has accent pieces) on the player's side and on the enemy's; none
    /// keeps the rig's own.
    std::optional<Engine::Rgba> PlayerAccent;
    std::optional<Engine::Rgba> EnemyAccent;

    static void Describe(Engine::Fields<FightUnitVisual>& InFields);

    void BeginPlay(FightUnit& InMyUnit);
    void EndPlay();
    void PlayAttackAnim();
    /// The shared dead look over every collected piece.
    void SetDisableMaterial();
    void MyUnitOnEventOnStateSwitch(FightUnit::EState InNewState);

    /// Animation events.
    void AnimNotifyHit();
    void AnimNotify_VFX();

protected:
    void OnCreate() override;

private:
    Engine::Task<> StarsIndication();
};

} // namespace Kelvarn
