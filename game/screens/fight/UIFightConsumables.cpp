/*
 * Builds the fight's consumable buttons one at a time, asks the lock once they exist, then passes
 * the answer to the buttons and the background. An unlocked bar goes on to listen for item changes
 * and refreshes the matching button by id. Building is asynchronous, so it is guarded by a cancel
 * source that EndPlay triggers, and the button under construction is held in Pending until it
 * joins Buttons. Teardown has to cover both places.
 */
#include "game/screens/fight/UIFightConsumables.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/Image.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "framework/pool/TheObjectPool.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/fight/UIFightConsumableButton.h"
#include "game/screens/fight/UIFightConsumablesLock.h"

namespace Kelvarn
{

void UIFightConsumables::Describe(Engine::Fields<UIFightConsumables>& InFields)
{
    InFields.Add("ButtonsParent", &UIFightConsumables::ButtonsParent)
        .Add("Lock", &UIFightConsumables::Lock)
        .Add("BGImage", &UIFightConsumables::BGImage);
}

Engine::Task<> UIFightConsumables::BeginPlay()
{
    // Stops any earlier build, then takes a fresh source. The token is copied here so that this
    // run keeps watching its own source even if a later call replaces the member.
    Build.Cancel();
    Build = Engine::CancelSource();
    const Engine::CancelToken Ended = Build.Token();
    const std::optional<std::vector<Tamblo::Item>> Items = KelvarnStatics::GetUserConsumables();
    for (const Tamblo::Item& Stack : Items.value_or(std::vector<Tamblo::Item>{}))
    {
        // Waiting for each button before starting the next keeps Buttons in inventory order and
        // means one Pending slot is enough for a build.
        co_await InitConsumableButtonTask(Stack);
        if (Ended.IsCancelled())
            co_return;
    }
    UIFightConsumablesLock* Bar = Lock.Get();
    // A bar without a lock component counts as unlocked.
    const bool bLocked = Bar && Bar->Locked();
    for (const Engine::Ref<UIFightConsumableButton>& Button :
         Buttons.value_or(std::vector<Engine::Ref<UIFightConsumableButton>>{}))
        if (UIFightConsumableButton* Live = Button.Get())
            Live->SetBarUnlocked(!bLocked);
    if (Engine::Image* Background = BGImage.Get())
        Background->bGrey = bLocked && Tamblo::TheObjectPool::GetMaterial(1);
    if (!bLocked)
        ToggleSubsToItemChange(true);
}

Engine::Task<> UIFightConsumables::InitConsumableButtonTask(Tamblo::Item InCosumItem)
{
    // Either source ends the creation: the game mode's token or the end of this build.
    const Engine::CancelToken Token = Engine::CancelToken::Either(TheGameMode::GetCancellationToken(), Build.Token());
    Engine::InstanceLoad Load = Engine::Catalogue::Instantiate(std::string(ButtonPrefab), ButtonsParent, Token);
    const Engine::Ref<Engine::Object> Made = co_await Load;
    Engine::Object* Object = Made.Get();
    UIFightConsumableButton* Button = Object ? Object->Find<UIFightConsumableButton>() : nullptr;
    if (!Button)
        co_return;
    // While the button loads its icon it is not yet in Buttons, so this reference is what lets
    // DestroyButtons find it.
    Pending = Made;
    co_await Button->BeginPlay(InCosumItem);
    Pending = {};
    // The wait above may have ended after a cancel. Adding the button now would put it in a list
    // that EndPlay has already emptied, so it is destroyed instead.
    if (Token.IsCancelled())
    {
        Tamblo::CustomDestroy(Made);
        co_return;
    }
    if (!Buttons)
        Buttons.emplace();
    Buttons->push_back(Engine::Ref<UIFightConsumableButton>(Button));
}

void UIFightConsumables::EndPlay()
{
    // Cancelling comes before the destruction, so a build that resumes later sees its token
    // cancelled and adds nothing.
    Build.Cancel();
    ToggleSubsToItemChange(false);
    DestroyButtons();
}

void UIFightConsumables::DestroyButtons()
{
    // The exchange empties Pending as it hands the object over, so no reference to it stays
    // behind.
    Tamblo::CustomDestroy(std::exchange(Pending, {}));
    for (const Engine::Ref<UIFightConsumableButton>& Button :
         Buttons.value_or(std::vector<Engine::Ref<UIFightConsumableButton>>{}))
        if (UIFightConsumableButton* Live = Button.Get())
            Tamblo::CustomDestroy(Engine::Ref<Engine::Object>(Live->Owner()));
    if (Buttons)
        Buttons->clear();
}

Engine::Object& UIFightConsumables::GetConsumTransform(std::string_view InConsumID)
{
    UIFightConsumableButton* Button = GetByUID(InConsumID);
    return Button ? Button->Owner() : Owner();
}

UIFightConsumableButton* UIFightConsumables::GetByUID(std::string_view InUID) const
{
    // A button that has no item yet reports an empty id, so an empty search must be refused or it
    // could match that button.
    if (InUID.empty() || !Buttons)
        return nullptr;
    for (const Engine::Ref<UIFightConsumableButton>& Button : *Buttons)
        if (UIFightConsumableButton* Live = Button.Get(); Live && Live->UID() == InUID)
            return Live;
    return nullptr;
}

void UIFightConsumables::ToggleSubsToItemChange(bool bInOn)
{
    if (!TheGameMode::Exist())
        return;
    TheGameMode& Mode = TheGameMode::I();
    if (bInOn)
        Mode.EventOnItemChanged.Add(this, &UIFightConsumables::OnEventOnItemChanged);
    else
        Mode.EventOnItemChanged.Remove(this, &UIFightConsumables::OnEventOnItemChanged);
}

void UIFightConsumables::OnEventOnItemChanged(Tamblo::Item& InCurrent, int /*InDelta*/, bool /*bInInstant*/)
{
    // Other item types are dropped before ids are compared. A consumable without a button is
    // ignored too, while one going from 1 to 0 is redrawn as "x0" and disabled.
    if (InCurrent.Type != Constants::Consumables::ResType)
        return;
    if (UIFightConsumableButton* Button = GetByUID(InCurrent.UID))
        Button->Refresh(InCurrent);
}

} // namespace Kelvarn
