/*
 * Turns the bar's drag calls into a moving circle and, at the drop, a used consumable. OnDrag
 * shows the circle when needed, and OnDragEnd hides it and passes id and point to
 * UseConsumableInternal. Each drag call asks IsFightRunning afresh through the reference that
 * BeginPlay takes, so before BeginPlay a drag has no effect.
 */
#include "game/fight/consumables/FightConsumableController.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "game/fight/FightController.h"
#include "game/fight/consumables/ConsumableFactory.h"
#include "game/fight/consumables/UseConsumableIndication.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{

void FightConsumableController::Describe(Engine::Fields<FightConsumableController>& InFields)
{
    InFields.Add("UseIndication", &FightConsumableController::UseIndication);
}

void FightConsumableController::BeginPlay()
{
    FGSController = Engine::Ref<FightController>(Owner().Find<FightController>());
}

void FightConsumableController::EndPlay()
{
    HideIndication();
}

bool FightConsumableController::IsFightRunning() const
{
    const FightController* Referee = FGSController.Get();
    const FightStateData* Fight = Referee ? Referee->StateData().get() : nullptr;
    return Fight && Fight->isRunning;
}

void FightConsumableController::HideIndication()
{
    // The zero is a filler, as OnEndDrag ignores the position.
    if (UseConsumableIndication* Circle = UseIndication.Get())
        Circle->OnEndDrag(glm::vec3(0.0f));
}

void FightConsumableController::OnBeginDrag(const std::string& InComsumID, glm::vec3 /*InWorldPos*/)
{
    // Only logs; the circle waits for the first OnDrag.
    if (IsFightRunning())
        Engine::Log::Warning("Consum start drag: " + InComsumID, &Owner());
}

void FightConsumableController::OnDrag(const std::string& InComsumID, glm::vec3 InWorldPos)
{
    UseConsumableIndication* Circle = UseIndication.Get();
    if (!IsFightRunning() || !Circle)
        return;
    // The circle's own active state tells whether this drag has shown it yet, so reach and colour
    // are looked up at the first move and not at every one.
    if (!Circle->IsActiveAndEnabled())
        Circle->OnBeginDrag(GetConsumUseRadius(InComsumID), GetConsumColorIndex(InComsumID), InWorldPos);
    Circle->OnDrag(InWorldPos);
}

void FightConsumableController::OnDragEnd(const std::string& InComsumID, glm::vec3 InWorldPos)
{
    if (!IsFightRunning())
        return;
    // Hidden first, so the circle goes away even when the id turns out to be unknown.
    HideIndication();
    UseConsumableInternal(InComsumID, InWorldPos);
}

void FightConsumableController::CancelDrag(glm::vec3 /*InWorldPos*/)
{
    if (IsFightRunning())
        HideIndication();
}

float FightConsumableController::GetConsumUseRadius(std::string_view InConsumID)
{
    // Reinforcement takes this way out too. Its OtherRadius of 2 equals
    // ConsumableReinforcement::SpreadRadius, but the two are separate constants: change them
    // together or the circle no longer shows where units can appear.
    if (InConsumID != Constants::Consumables::EXPLOSION && InConsumID != Constants::Consumables::HEAL)
        return OtherRadius;
    const ConsumablesConfig* Table = Configs::Exist() ? Configs::I().Consumables.Get() : nullptr;
    const ConsumableData* Row = Table ? Table->GetData(InConsumID) : nullptr;
    return Row ? Row->Radius : DefaultAreaRadius;
}

int FightConsumableController::GetConsumColorIndex(std::string_view InConsumID)
{
    // These numbers index UseConsumableIndication::Colors, so they must keep the order of that
    // scene list.
    if (InConsumID == Constants::Consumables::EXPLOSION)
        return 0;
    if (InConsumID == Constants::Consumables::HEAL)
        return 1;
    if (InConsumID == Constants::Consumables::REIFORCEMENT)
        return 2;
    return 3;
}

void FightConsumableController::UseConsumableInternal(const std::string& InComsumID, glm::vec3 InWorldPos)
{
    // Made before the item is taken, so an unknown id costs nothing.
    const std::unique_ptr<AConsumableBase> Consumable = ConsumableFactory::GetConsumImplementation(InComsumID);
    if (!Consumable)
        return;
    // The bar lets only a consumable with a positive amount be dragged, so the removal is not checked.
    if (UserController* Profile = TheGameMode::Exist() ? TheGameMode::I().User() : nullptr)
        Profile->RemoveItem(Tamblo::Item(std::string(Constants::Consumables::ResType), InComsumID, 1, 0));
    Consumable->BeginPlay(InWorldPos);
    GameInstance::HapticPositiveLight();
    // Raised last, when the item's removal has been requested and the effect started.
    EventOnConsumableUse.Raise(InComsumID);
}

} // namespace Kelvarn
