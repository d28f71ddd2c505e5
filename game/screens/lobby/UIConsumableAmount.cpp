/*
 * Shows one consumable as an icon with a count and decides when the icon turns grey. BeginPlay
 * must come first, because the icon's address and the match test in RefreshAmount both read the
 * item it stores. The level lock and the stored amount meet in ShowGrey, which runs again after
 * either one changes.
 */
#include "game/screens/lobby/UIConsumableAmount.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/pool/TheObjectPool.h"
#include "game/screens/fight/UIFightConsumableButton.h"
#include "game/screens/lobby/RewardVisual.h"

#include <fmt/format.h>

namespace Kelvarn
{

void UIConsumableAmount::Describe(Engine::Fields<UIConsumableAmount>& InFields)
{
    InFields.Add("Icon", &UIConsumableAmount::Icon).Add("Amount", &UIConsumableAmount::Amount);
}

void UIConsumableAmount::BeginPlay(const Tamblo::Item& InItem)
{
    MyItem = InItem;
    // The task is not awaited, so the amount appears without waiting for the icon.
    static_cast<void>(LoadConsumableSpriteTask());
    RefreshAmount(&InItem);
}

Engine::Task<> UIConsumableAmount::LoadConsumableSpriteTask()
{
    // The lobby shows the same icons as the fight's bar.
    std::string Address =
        std::string(UIFightConsumableButton::IconPrefix) + UID() + std::string(UIFightConsumableButton::IconSuffix);
    co_await LoadIconTask(Icon, std::move(Address));
}

void UIConsumableAmount::RefreshAmount(const Tamblo::Item* InCurrentItem)
{
    // Before BeginPlay there is no stored item to compare with, so every update is dropped here.
    if (!InCurrentItem || !MyItem || !Tamblo::ExtensionMethods::TypeUIDEqual(*InCurrentItem, *MyItem))
        return;
    // Stored before ShowGrey runs, since that reads it: a change from 1 to 0 shows "x0" and greys
    // the icon in the same call.
    MyItem->Amount = InCurrentItem->Amount;
    if (Engine::Label* Text = Amount.Get())
        Text->Text = fmt::format("x{0}", InCurrentItem->Amount);
    ShowGrey();
}

void UIConsumableAmount::ToggleGreyscale(bool bInLocked)
{
    // Clearing the lock does not by itself restore the colour; a slot with amount 0 stays grey.
    bLockedByLevel = bInLocked;
    ShowGrey();
}

bool UIConsumableAmount::IsGrey() const
{
    const Engine::Image* Shown = Icon.Get();
    return Shown && Shown->bGrey;
}

void UIConsumableAmount::ShowGrey()
{
    // The grey look is the pool's shared material 1; without it the icon keeps its own look.
    const bool bEmpty = !MyItem || MyItem->Amount <= 0;
    if (Engine::Image* Shown = Icon.Get())
        Shown->bGrey = (bLockedByLevel || bEmpty) && Tamblo::TheObjectPool::GetMaterial(1);
}

} // namespace Kelvarn
