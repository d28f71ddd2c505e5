/*
 * Runs the fight screen from BeginPlay until the game mode reports the fight complete. BeginPlay
 * shows the state elements, begins the consumables and team bars and subscribes; the completion
 * handler calls EndPlay, which unsubscribes, hides the elements and stops both bars. The result
 * panel is reached through this class, but neither of these two methods touches it.
 */
#include "game/screens/fight/UIFight.h"

#include "engine/core/JsonFields.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/fight/EFightResult.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/fight/UIFightConsumables.h"
#include "game/screens/fight/UIFightHelpButton.h"
#include "game/screens/fight/UIFightResultPanel.h"
#include "game/screens/fight/UIFightTeamBar.h"

namespace Kelvarn
{

void UIFight::Describe(Engine::Fields<UIFight>& InFields)
{
    InFields.Add("StateElements", &UIFight::StateElements)
        .Add("FightConsumables", &UIFight::FightConsumables)
        .Add("FightResult", &UIFight::FightResult)
        .Add("TeamsBar", &UIFight::TeamsBar)
        .Add("helpButton", &UIFight::helpButton);
}

void UIFight::BeginPlay()
{
    KelvarnStatics::Toggle(StateElements, true);
    // The result is dropped, so the team bar and the subscription do not wait for the consumables
    // bar.
    if (UIFightConsumables* Bar = FightConsumables.Get())
        static_cast<void>(Bar->BeginPlay());
    if (UIFightTeamBar* Teams = TeamsBar.Get())
        Teams->BeginPlay();
    ToggleSubsToGameMode(true);
}

void UIFight::EndPlay()
{
    // On completion this runs inside the event's own handler, so the event has to cope with a
    // removal while it is being raised.
    ToggleSubsToGameMode(false);
    KelvarnStatics::Toggle(StateElements, false);
    if (UIFightTeamBar* Teams = TeamsBar.Get())
        Teams->ToggleSubsToUnitDead(false);
    if (UIFightConsumables* Bar = FightConsumables.Get())
        Bar->EndPlay();
}

void UIFight::ToggleSubsToGameMode(bool bInSubs)
{
    if (!TheGameMode::Exist())
        return;
    TheGameMode& Mode = TheGameMode::I();
    if (bInSubs)
        Mode.EventOnFightComplete.Add(this, &UIFight::OnEventOnFightComplete);
    else
        Mode.EventOnFightComplete.Remove(this, &UIFight::OnEventOnFightComplete);
}

// Win or loss makes no difference here; the result panel receives the result separately.
void UIFight::OnEventOnFightComplete(EFightResult /*InResult*/)
{
    EndPlay();
}

void UIFight::ToggleHelpButton(bool bInOn)
{
    UIFightHelpButton* Help = helpButton.Get();
    if (!Help)
        return;
    if (!bInOn)
        Help->Hide();
    else if (!Help->IsActiveAndEnabled())
        Help->Show();
}

void UIFight::Init()
{
    if (UIFightResultPanel* Panel = FightResult.Get())
        Panel->Init();
}

// Opens the result panel alone; UI::ShowFightEndPanel also brings back the road and the currency
// panel.
void UIFight::ShowFightEndPanel(const Tamblo::Item& InReward, EFightResult InResult)
{
    if (UIFightResultPanel* Panel = FightResult.Get())
        Panel->Show(InReward, InResult);
}

} // namespace Kelvarn
