/*
 * Keeps the prices on the merge screen's two buttons current while the screen is in use. Init
 * readies the buttons, the consumables row and the pre-fight offer; BeginPlay and EndPlay then add
 * and remove the game-mode handlers and switch StateElements on and off. The handlers store no
 * price: each asks KelvarnStatics for the cost again and hands it to the button. UnInit releases
 * the consumables row's own subscription, which is separate from this screen's.
 */
#include "game/screens/UIMerge.h"

#include "engine/core/JsonFields.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UIAddConsumableForADPanel.h"
#include "game/screens/UIAddUnitButton.h"
#include "game/screens/UIConsumables.h"
#include "game/screens/UIUnlockGridCellButton.h"

namespace Kelvarn
{

void UIMerge::Describe(Engine::Fields<UIMerge>& InFields)
{
    InFields.Add("StateElements", &UIMerge::StateElements)
        .Add("AddUnitButton", &UIMerge::AddUnitButton)
        .Add("UnlockCellButton", &UIMerge::UnlockCellButton)
        .Add("Consumables", &UIMerge::Consumables)
        .Add("PreFightAddConsumables", &UIMerge::PreFightAddConsumables);
}

void UIMerge::Init()
{
    InitAddUnitButton();
    InitUnlockCellButton();
    if (UIConsumables* Row = Consumables.Get())
        Row->Init();
    if (UIAddConsumableForADPanel* Offer = PreFightAddConsumables.Get())
        Offer->BeginPlay();
}

void UIMerge::InitAddUnitButton()
{
    if (UIAddUnitButton* Button = AddUnitButton.Get())
        Button->BeginPlay(KelvarnStatics::GetUnitCost());
}

void UIMerge::InitUnlockCellButton()
{
    if (UIUnlockGridCellButton* Button = UnlockCellButton.Get())
        Button->BeginPlay(KelvarnStatics::GetCellCost());
}

void UIMerge::BeginPlay()
{
    ToggleSubsToGameMode(true);
    KelvarnStatics::Toggle(StateElements, true);
    // No handler runs between EndPlay and here, so the unit price shown may be out of date.
    RefreshUnitPrice();
    // The cell button's counter begins again, with the price of the cell that is now next.
    InitUnlockCellButton();
}

void UIMerge::EndPlay()
{
    ToggleSubsToGameMode(false);
    KelvarnStatics::Toggle(StateElements, false);
}

void UIMerge::UnInit()
{
    if (UIConsumables* Row = Consumables.Get())
        Row->ToggleSubsToTheGameMode(false);
}

// Null when no row is set; UI::FlyInTargetFor then reports no destination.
UIConsumables* UIMerge::CONSUMS() const
{
    return Consumables.Get();
}

void UIMerge::ShowPreFightConsumables()
{
    if (UIAddConsumableForADPanel* Offer = PreFightAddConsumables.Get())
        Offer->Show();
}

// An event added to one list needs its counterpart in the other, or its handler would go on
// running after EndPlay.
void UIMerge::ToggleSubsToGameMode(bool bInSubs)
{
    if (!TheGameMode::Exist())
        return;
    TheGameMode& Mode = TheGameMode::I();
    if (bInSubs)
    {
        Mode.EventOnNewEntry.Add(this, &UIMerge::GameModeOnEventOnNewEntry);
        Mode.EventOnItemChanged.Add(this, &UIMerge::GameMode_OnEventOnItemChanged);
        Mode.EventOnCellUnlocked.Add(this, &UIMerge::GameMode_OnEventOnCellUnlocked);
        return;
    }
    Mode.EventOnNewEntry.Remove(this, &UIMerge::GameModeOnEventOnNewEntry);
    Mode.EventOnItemChanged.Remove(this, &UIMerge::GameMode_OnEventOnItemChanged);
    Mode.EventOnCellUnlocked.Remove(this, &UIMerge::GameMode_OnEventOnCellUnlocked);
}

void UIMerge::GameModeOnEventOnNewEntry(const FightEntryData& /*InNewEntry*/, bool /*bInLevelUp*/, bool /*bInFirstMet*/)
{
    // A purchase raises the next squad's price.
    RefreshUnitPrice();
}

void UIMerge::GameMode_OnEventOnItemChanged(Tamblo::Item& InCurrent, int /*InDelta*/, bool /*bInInstant*/)
{
    // Any resource passes, whatever its id, and refreshes both buttons; a change in the number of
    // a consumable that is not a resource ends here.
    if (!Tamblo::ExtensionMethods::IsResource(InCurrent))
        return;
    RefreshUnitPrice();
    RefreshCellPrice();
}

// The position is not needed, because GetCellCost takes no cell. The unit price is left alone
// here.
void UIMerge::GameMode_OnEventOnCellUnlocked(glm::ivec2 /*InCellPos*/)
{
    RefreshCellPrice();
}

// Passes the new cost to the running button, where InitAddUnitButton would begin it anew.
void UIMerge::RefreshUnitPrice()
{
    if (UIAddUnitButton* Button = AddUnitButton.Get())
        Button->Refresh(KelvarnStatics::GetUnitCost());
}

void UIMerge::RefreshCellPrice()
{
    if (UIUnlockGridCellButton* Button = UnlockCellButton.Get())
        Button->Refresh(KelvarnStatics::GetCellCost());
}

} // namespace Kelvarn
