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
    // A player short of consumables is offered some first; the offer starts the fight when it closes.
    if (UI* Root = Mode.UI.Get(); Root && KelvarnStatics::AddConsumablesForADPanelShowCondition())
        Root->ShowPreFightConsumables();
    else
        Mode.FightStatePlease();
}

} // namespace Kelvarn
