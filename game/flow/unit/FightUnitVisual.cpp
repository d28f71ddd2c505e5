/*
 * Drives the look of one unit: it collects the pieces, mirrors the unit's state onto the animator
 * and passes the attack back. BeginPlay must come first, since it fills the references the other
 * methods use and subscribes to the unit; EndPlay takes that subscription back. The attack is a
 * round trip: the unit calls PlayAttackAnim, and AnimNotifyHit, reached from the animation or
 * directly, calls the unit's ActualAttack. The level label is loaded separately and may appear
 * after the look.
 */
#include "game/flow/unit/FightUnitVisual.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/Model.h"
#include "engine/visual/Shape.h"
#include "engine/visual/ShapeGroup.h"
#include "engine/visual/VisualJson.h"
#include "framework/pool/TheObjectPool.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/config/Configs.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/UIMaxVisualLevelReachedIndication.h"

#include <memory>

namespace Kelvarn
{

void FightUnitVisual::Describe(Engine::Fields<FightUnitVisual>& InFields)
{
    InFields.Add("MuzzlePoint", &FightUnitVisual::MuzzlePoint)
        .Add("VisualLevelLimitIndication", &FightUnitVisual::VisualLevelLimitIndication)
        .Add("PlayerAccent", &FightUnitVisual::PlayerAccent)
        .Add("EnemyAccent", &FightUnitVisual::EnemyAccent);
}

void FightUnitVisual::OnCreate()
{
    // Both names must match the animator's parameters. The keys are resolved once here, so later
    // calls pass numbers and not names.
    AnimKey_Attack = Engine::Animator::KeyOf("Attack");
    AnimKey_CurrentState = Engine::Animator::KeyOf("CurrentState");
}

void FightUnitVisual::BeginPlay(FightUnit& InMyUnit)
{
    // What follows the bones: a model's groups of pieces, and shapes of their own.
    std::vector<Engine::ShapeGroup*> Groups;
    Owner().FindAllInChildren(Groups, true);
    std::vector<Engine::Shape*> Shapes;
    Owner().FindAllInChildren(Shapes, true);
    // The assign drops what an earlier call collected, then the shapes are appended: 2 groups and
    // 3 shapes give 5 entries.
    SMRenderers.assign(Groups.begin(), Groups.end());
    SMRenderers.insert(SMRenderers.end(), Shapes.begin(), Shapes.end());
    std::vector<Engine::MeshRenderer*> Meshes;
    Owner().FindAllInChildren(Meshes, true);
    MRenderers.assign(Meshes.begin(), Meshes.end());
    MyAnim = Owner().Find<Engine::Animator>();
    MyUnit = &InMyUnit;
    if (Engine::Model* Look = Owner().Find<Engine::Model>())
        Look->SetAccent(InMyUnit.TeamID == KelvarnStatics::PlayerTeamID() ? PlayerAccent : EnemyAccent);

    // Needs the animator and the piece lists from above: a unit already DEAD gets its material
    // right here. The subscription on the next line brings only later switches.
    MyUnitOnEventOnStateSwitch(InMyUnit.CurrentState());
    InMyUnit.EventOnStateSwitch.Add(this, &FightUnitVisual::MyUnitOnEventOnStateSwitch);
    KelvarnStatics::DODefaultPunchScale(&Owner());
    static_cast<void>(StarsIndication());
}

void FightUnitVisual::EndPlay()
{
    if (FightUnit* Unit = MyUnit.Get())
        Unit->EventOnStateSwitch.Remove(this, &FightUnitVisual::MyUnitOnEventOnStateSwitch);
}

void FightUnitVisual::MyUnitOnEventOnStateSwitch(FightUnit::EState InNewState)
{
    // The enum's number goes to the animator as it is, MOVE as 1 and WIN as 3, so renumbering
    // EState would change what the animator receives.
    if (Engine::Animator* Anim = MyAnim.Get())
        Anim->SetInteger(AnimKey_CurrentState, static_cast<int>(InNewState));
    if (InNewState == FightUnit::EState::DEAD)
        SetDisableMaterial();
}

void FightUnitVisual::PlayAttackAnim()
{
    if (Engine::Animator* Anim = MyAnim.Get())
    {
        Anim->SetTrigger(AnimKey_Attack);
        return;
    }
    Engine::Log::Error("There is no Animator component! -> Send AnimNotifyHit!", &Owner());
    AnimNotifyHit();
}

void FightUnitVisual::SetDisableMaterial()
{
    const Engine::Material* Pooled = Tamblo::TheObjectPool::GetMaterial(0);
    if (!Pooled)
        return;
    // One copy is shared by all the pieces, so the pooled material itself is not handed out.
    const auto Dead = std::make_shared<const Engine::Material>(*Pooled);
    for (const Engine::Ref<Engine::Swappable>& Piece : SMRenderers)
        if (Engine::Swappable* Live = Piece.Get())
            Live->SetMaterial(Dead);
    for (const Engine::Ref<Engine::MeshRenderer>& Mesh : MRenderers)
        if (Engine::MeshRenderer* Live = Mesh.Get())
            Live->SetMaterial(Dead);
}

void FightUnitVisual::AnimNotifyHit()
{
    GameInstance::PlaySound(Constants::Sounds::Swoosh);
    if (FightUnit* Unit = MyUnit.Get())
        Unit->ActualAttack();
}

void FightUnitVisual::AnimNotify_VFX()
{
    Engine::Log::Warning("Play vfx if present", &Owner());
}

Engine::Task<> FightUnitVisual::StarsIndication()
{
    const FightUnit* Unit = MyUnit.Get();
    if (!Configs::Exist() || !Unit)
        co_return;
    // Level 7 with a highest look of 5 gives 2, shown as +2; level 5 or below gives 0 or less and
    // no label.
    const int Delta = Unit->Level() - AllUnitsConfig::GetMaxVisualLevelFor(Unit->UID());
    if (Delta <= 0)
        co_return;
    if (UIMaxVisualLevelReachedIndication* Shown = VisualLevelLimitIndication.Get())
    {
        Shown->BeginPlay(Delta);
        co_return;
    }
    std::string Address(IndicationAddress);
    const Engine::Ref<Engine::Object> Parent(&Owner());
    const Engine::Ref<Engine::Object> Made =
        co_await Engine::Catalogue::Instantiate(std::move(Address), Parent, TheGameMode::GetCancellationToken());
    // An empty result, or a prefab without the component, leaves the reference empty and no label
    // is started.
    VisualLevelLimitIndication = Made ? Made->Find<UIMaxVisualLevelReachedIndication>() : nullptr;
    if (UIMaxVisualLevelReachedIndication* Label = VisualLevelLimitIndication.Get())
        Label->BeginPlay(Delta);
}

} // namespace Kelvarn
