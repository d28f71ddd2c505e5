/*
 * Answers a click by telling the current fight state to leave and then hiding the settings panel;
 * without a fight state the panel still hides, and without a panel the fight is still left.
 */
#include "game/screens/fight/UILeaveFightButton.h"

#include "game/fight/FightGameStateController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"
#include "game/screens/UISettingsPanel.h"

namespace Kelvarn
{

void UILeaveFightButton::OnButtonClick()
{
    if (!TheGameMode::Exist())
        return;
    TheGameMode& Mode = TheGameMode::I();
    if (FightGameStateController* FightState = Mode.FightStateCtr())
        FightState->LeaveTheFight();
    const UI* Root = Mode.UI.Get();
    if (UISettingsPanel* Panel = Root ? Root->Settings.Get() : nullptr)
        Panel->Hide();
}

} // namespace Kelvarn
