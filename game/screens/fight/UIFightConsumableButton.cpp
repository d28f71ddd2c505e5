/*
 * Draws one consumable's icon, amount and grey state, and forwards drags over the field to the
 * fight's consumable controller. Both the stored item and the bar's lock answer feed Refresh,
 * which alone decides between enabled and disabled once an item is known. The drag handlers depend
 * on that decision and on the controller reference, which is looked up last during setup. A drag
 * therefore has no effect until setup has finished and the bar has been reported unlocked.
 */
#include "game/screens/fight/UIFightConsumableButton.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/locale/Locale.h"
#include "framework/pool/TheObjectPool.h"
#include "game/fight/FightGameStateController.h"
#include "game/fight/consumables/FightConsumableController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"

#include <fmt/format.h>

namespace Kelvarn
{

void UIFightConsumableButton::Describe(Engine::Fields<UIFightConsumableButton>& InFields)
{
    InFields.Add("BGImage", &UIFightConsumableButton::BGImage)
        .Add("ConsumIcon", &UIFightConsumableButton::ConsumIcon)
        .Add("ConsumAmount", &UIFightConsumableButton::ConsumAmount);
}

// The item is taken by value because it must outlive the wait for the icon. Refresh goes first, so
// the id and amount are in place while the icon loads; the controller is looked up only
// afterwards, and until then the drag handlers find none and return.
Engine::Task<> UIFightConsumableButton::BeginPlay(Tamblo::Item InConsumItem)
{
    Refresh(InConsumItem);
    co_await InitIconTask(InConsumItem.UID);
    InitConsumCTRRef();
}

// Needs both a positive amount and an unlocked bar to enable: 3 on an unlocked bar shows "x3" and
// can be dragged, while 0 shows "x0" in grey. On a locked bar even 3 stays grey.
void UIFightConsumableButton::Refresh(const Tamblo::Item& InItem)
{
    MyItem = InItem;
    if (Engine::Label* Amount = ConsumAmount.Get())
        Amount->Text = fmt::format("x{0}", InItem.Amount);
    if (InItem.Amount > 0 && bBarUnlocked)
        EnableState();
    else
        DisableState();
}

void UIFightConsumableButton::SetBarUnlocked(bool bInUnlocked)
{
    // The flag must be stored before Refresh runs, since Refresh reads it. Without an item there
    // is no amount to judge, so the button stays disabled.
    bBarUnlocked = bInUnlocked;
    if (MyItem)
        Refresh(*MyItem);
    else
        DisableState();
}

void UIFightConsumableButton::EnableState()
{
    // The drag handlers test this flag themselves; SetInteractable acts on the button component
    // only, so the two must change together.
    bActive = true;
    if (Engine::Button* Press = MyButton.Get())
        Press->SetInteractable(true);
    ShowGrey(false);
}

void UIFightConsumableButton::DisableState()
{
    bActive = false;
    if (Engine::Button* Press = MyButton.Get())
        Press->SetInteractable(false);
    ShowGrey(true);
}

void UIFightConsumableButton::ShowGrey(bool bInGrey)
{
    // The grey look is the pool's shared material 1; without it the images keep their own look.
    const bool bGrey = bInGrey && Tamblo::TheObjectPool::GetMaterial(1);
    if (Engine::Image* Background = BGImage.Get())
        Background->bGrey = bGrey;
    if (Engine::Image* Icon = ConsumIcon.Get())
        Icon->bGrey = bGrey;
}

Engine::Task<> UIFightConsumableButton::InitIconTask(std::string InIconUID)
{
    const std::string Address = std::string(IconPrefix) + InIconUID + std::string(IconSuffix);
    Engine::FileLoad Load = Engine::Catalogue::Load(Address, TheGameMode::GetCancellationToken());
    const std::shared_ptr<const Engine::AssetFile> File = co_await Load;
    // Looked up after the wait, as the image may have gone while the file loaded. A missing or
    // empty file leaves the sprite as it was.
    Engine::Image* Icon = ConsumIcon.Get();
    if (File && !File->Bytes.empty() && Icon)
        Icon->Sprite = Address;
}

void UIFightConsumableButton::InitConsumCTRRef()
{
    // The controller is sought on the same object that holds the fight state controller. If either
    // is absent the reference stays empty, an error is logged and drags do nothing.
    if (const FightGameStateController* FightState = TheGameMode::Exist() ? TheGameMode::I().FightStateCtr() : nullptr)
        FConsumController =
            Engine::Ref<FightConsumableController>(FightState->Owner().Find<FightConsumableController>());
    if (!FConsumController)
        Engine::Log::Error("Unable to get Figh Consumable Controller!", &Owner());
}

bool UIFightConsumableButton::CheckEventDataLayers(const Engine::PointerEvent& InEvent)
{
    // The tests run in this order so that a null hit is never dereferenced; callers may read the
    // hit's world point only after this returns true.
    return InEvent.Hit && InEvent.Hit->Target && InEvent.Hit->Layer != Engine::Canvas::ScreenLayer;
}

void UIFightConsumableButton::OnBeginDrag(const Engine::PointerEvent& InEvent)
{
    FightConsumableController* Field = FConsumController.Get();
    if (bActive && Field && CheckEventDataLayers(InEvent))
        Field->OnBeginDrag(UID(), InEvent.Hit->WorldPoint);
}

void UIFightConsumableButton::OnDrag(const Engine::PointerEvent& InEvent)
{
    FightConsumableController* Field = FConsumController.Get();
    if (bActive && Field && CheckEventDataLayers(InEvent))
        Field->OnDrag(UID(), InEvent.Hit->WorldPoint);
}

void UIFightConsumableButton::OnEndDrag(const Engine::PointerEvent& InEvent)
{
    FightConsumableController* Field = FConsumController.Get();
    if (!bActive || !Field)
        return;
    // Releasing over the field uses the point under the pointer; any other release has no field
    // point to give, so the drag is cancelled with a zero vector.
    if (CheckEventDataLayers(InEvent))
        Field->OnDragEnd(UID(), InEvent.Hit->WorldPoint);
    else
        Field->CancelDrag(glm::vec3(0.0f));
}

void UIFightConsumableButton::OnButtonClick()
{
    UI* Root = TheGameMode::Exist() ? TheGameMode::I().UI.Get() : nullptr;
    if (Root)
        Root->ShowPopupMessage(Tamblo::Locale::GetText("SID_CONSUMABLE_USE_HINT"));
}

} // namespace Kelvarn
