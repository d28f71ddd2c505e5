#include "game/screens/lobby/UIFightButton.h"

#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"

namespace Kelvarn
{

void UIFightButton::OnButtonClick()
{
    if (!TheGameMode::Exist())
        return;
    TheGameMode& Mode = TheGameMode::I();
    // The button belongs to the board: a press while it slides away after the fight has begun does nothing.
    if (!Mode.MergeStateCtr())
        return;
    // A player short of consumables is offered some first; the offer starts the fight when it closes.
    if (UI* Root = Mode.UI.Get(); Root && KelvarnStatics::AddConsumablesForADPanelShowCondition())
        Root->ShowPreFightConsumables();
    else
        Mode.FightStatePlease();
}

} // namespace Kelvarn
