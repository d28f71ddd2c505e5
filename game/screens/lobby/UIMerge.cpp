/*
 * Runs the merge screen: it prepares the panels and buttons, shows and hides the elements of the
 * merge state, and turns game events into panels and fresh prices. Init sets up the children, and
 * BeginPlay and EndPlay then enclose each stay in the state; the screen's own event handlers are
 * attached only between those two. Prices are not kept here but asked for anew at each refresh.
 * The consumable row has its own subscription, made in Init, which lasts beyond EndPlay until
 * UnInit.
 */
#include "game/screens/lobby/UIMerge.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/lobby/UIAddConsumableForADPanel.h"
#include "game/screens/lobby/UIAddUnitButton.h"
#include "game/screens/lobby/UIChangeTeamPanel.h"
#include "game/screens/lobby/UIConsumables.h"
#include "game/screens/lobby/UINewUnitPanel.h"
#include "game/screens/lobby/UIUnitADdPanel.h"
#include "game/screens/lobby/UIUnlockGridCellButton.h"

namespace Kelvarn
{

void UIMerge::Describe(Engine::Fields<UIMerge>& InFields)
{
    InFields.Add("StateElements", &UIMerge::StateElements)
        .Add("ShowNewUnitPanelDelay", &UIMerge::ShowNewUnitPanelDelay)
        .Add("NewUnit", &UIMerge::NewUnit)
        .Add("unitADd", &UIMerge::unitADd)
        .Add("changeTeam", &UIMerge::changeTeam)
        .Add("AddUnitButton", &UIMerge::AddUnitButton)
        .Add("UnlockCellButton", &UIMerge::UnlockCellButton)
        .Add("Consumables", &UIMerge::Consumables)
        .Add("PreFightAddConsumables", &UIMerge::PreFightAddConsumables);
}

void UIMerge::Init()
{
    // Each child is optional, and one that is not set is passed over without stopping the others.
    if (UINewUnitPanel* Panel = NewUnit.Get())
        Panel->Init();
    if (UIUnitADdPanel* Panel = unitADd.Get())
        Panel->Init();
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
    // Item changes made while the screen was not listening were missed, so the price is brought up
    // to date on entry.
    RefreshUnitPrice();
    // The cell button's counter begins again, with the price of the cell that is now next.
    InitUnlockCellButton();
}

void UIMerge::EndPlay()
{
    // From here on, item changes no longer reach the two price buttons; the next BeginPlay catches
    // up.
    ToggleSubsToGameMode(false);
    KelvarnStatics::Toggle(StateElements, false);
}

void UIMerge::UnInit()
{
    // EndPlay leaves this subscription alone, so consumables spent or gained outside the merge
    // state still update their slots.
    if (UIConsumables* Row = Consumables.Get())
        Row->ToggleSubsToTheGameMode(false);
}

UIConsumables* UIMerge::CONSUMS() const
{
    // Null when no row is set, so the caller has to test it.
    return Consumables.Get();
}

void UIMerge::ShowPreFightConsumables()
{
    if (UIAddConsumableForADPanel* Offer = PreFightAddConsumables.Get())
        Offer->Show();
}

void UIMerge::ToggleSubsToGameMode(bool bInSubs)
{
    if (!TheGameMode::Exist())
        return;
    TheGameMode& Mode = TheGameMode::I();
    if (bInSubs)
    {
        // These three must mirror the removals below: a handler left out there would still be
        // called after EndPlay and would be added again by the next BeginPlay.
        Mode.EventOnNewEntry.Add(this, &UIMerge::GameModeOnEventOnNewEntry);
        Mode.EventOnItemChanged.Add(this, &UIMerge::GameMode_OnEventOnItemChanged);
        Mode.EventOnCellUnlocked.Add(this, &UIMerge::GameMode_OnEventOnCellUnlocked);
        return;
    }
    Mode.EventOnNewEntry.Remove(this, &UIMerge::GameModeOnEventOnNewEntry);
    Mode.EventOnItemChanged.Remove(this, &UIMerge::GameMode_OnEventOnItemChanged);
    Mode.EventOnCellUnlocked.Remove(this, &UIMerge::GameMode_OnEventOnCellUnlocked);
}

void UIMerge::GameModeOnEventOnNewEntry(const FightEntryData& InNewEntry, bool bInLevelUp, bool bInFirstMet)
{
    // A first meeting wins over a level-up: a squad that is both opens only the new unit panel,
    // and the offer is reserved for level-ups to a squad already met.
    if (bInFirstMet)
    {
        // With a delay of 0 or less the panel opens inside the event itself, with no task.
        if (ShowNewUnitPanelDelay > 0.0f)
            static_cast<void>(ShowNewUnitPanelTask(InNewEntry.UID, InNewEntry.Level));
        else if (UINewUnitPanel* Panel = NewUnit.Get())
            Panel->Show(InNewEntry.UID, InNewEntry.Level);
    }
    else if (bInLevelUp)
        static_cast<void>(ShowUnitOfferPanelTask(InNewEntry.UID, InNewEntry.Level));
    // A purchase raises the next squad's price.
    RefreshUnitPrice();
}

// The id is taken by value because the task outlives the event call; a reference to the event's
// data could be dangling after the wait.
Engine::Task<> UIMerge::ShowNewUnitPanelTask(std::string InUID, int InLevel)
{
    co_await Engine::Delay(ShowNewUnitPanelDelay, TheGameMode::GetCancellationToken());
    // Looked up after the wait rather than before, since the panel may have gone in the meantime.
    if (UINewUnitPanel* Panel = NewUnit.Get())
        Panel->Show(InUID, InLevel);
}

Engine::Task<> UIMerge::ShowUnitOfferPanelTask(std::string InUID, int InLevel)
{
    // The offer goes through the wait whatever the delay is, while the new unit panel has a direct
    // path for 0.
    co_await Engine::Delay(ShowNewUnitPanelDelay, TheGameMode::GetCancellationToken());
    if (UIUnitADdPanel* Panel = unitADd.Get())
        Panel->Show(InUID, InLevel);
}

void UIMerge::ToggleChangeTeamPanel(bool bInOn)
{
    UIChangeTeamPanel* Panel = changeTeam.Get();
    if (!Panel)
        return;
    if (bInOn)
        Panel->Show();
    else
        Panel->Hide();
}

void UIMerge::GameMode_OnEventOnItemChanged(Tamblo::Item& InCurrent, int /*InDelta*/, bool /*bInInstant*/)
{
    // Consumables and other kinds stop here; their amounts do not concern the two price buttons.
    if (!Tamblo::ExtensionMethods::IsResource(InCurrent))
        return;
    // Both buttons are refreshed for any resource, without testing which one a price is paid in.
    RefreshUnitPrice();
    RefreshCellPrice();
}

void UIMerge::GameMode_OnEventOnCellUnlocked(glm::ivec2 /*InCellPos*/)
{
    // Only the cell button is refreshed, as unlocking raises no event for a new squad; a resource
    // spent on it arrives separately as an item change.
    RefreshCellPrice();
}

void UIMerge::RefreshUnitPrice()
{
    if (UIAddUnitButton* Button = AddUnitButton.Get())
        Button->Refresh(KelvarnStatics::GetUnitCost());
}

void UIMerge::RefreshCellPrice()
{
    // Refresh is used here and not BeginPlay, which would start the button's counter again at
    // every item change.
    if (UIUnlockGridCellButton* Button = UnlockCellButton.Get())
        Button->Refresh(KelvarnStatics::GetCellCost());
}

} // namespace Kelvarn
