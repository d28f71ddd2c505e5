/*
 * Shows one offered item and reloads its icon only when the type or amount differs from the last
 * one. Refresh remembers the item and starts a task, which punches the icon once the new sprite is
 * in place.
 */
#include "game/screens/lobby/UIAddConsumableEntry.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/core/ExtensionMethods.h"
#include "game/flow/KelvarnStatics.h"
#include "game/screens/lobby/RewardVisual.h"

namespace Kelvarn
{

void UIAddConsumableEntry::Describe(Engine::Fields<UIAddConsumableEntry>& InFields)
{
    InFields.Add("RewardIcon", &UIAddConsumableEntry::RewardIcon)
        .Add("RewardAmount", &UIAddConsumableEntry::RewardAmount);
}

void UIAddConsumableEntry::Refresh(const Tamblo::Item* InItem)
{
    if (!InItem)
        return;
    if (MyCurrentItem && Tamblo::ExtensionMethods::TypeUIDEqual(*MyCurrentItem, *InItem) &&
        MyCurrentItem->Amount == InItem->Amount)
        return;
    // Remembered before the load starts, so a repeated Refresh with the same item during the wait
    // does not start a second load.
    MyCurrentItem = *InItem;
    static_cast<void>(RefreshRewardVisualTask(*InItem));
}

Engine::Task<> UIAddConsumableEntry::RefreshRewardVisualTask(Tamblo::Item InItem)
{
    const std::optional<std::string> Shown = co_await ShowRewardVisualTask(RewardIcon, RewardAmount, InItem);
    // Without a shown sprite there is nothing new to record or to punch.
    if (!Shown)
        co_return;
    LastLoadedSprite = Shown;
    if (RewardIcon)
        KelvarnStatics::DODefaultPunchScale(Engine::Ref<Engine::Object>(RewardIcon->Owner()));
}

} // namespace Kelvarn
