/*
 * Passes a press on as Hide to an enclosing panel: a squad panel among the parents is taken first,
 * and the team-look panel is searched for only when there is none.
 */
#include "game/screens/lobby/UIPanelCloseButton.h"

#include "engine/scene/Object.h"
#include "game/screens/lobby/UIChangeTeamPanel.h"
#include "game/screens/lobby/UIFightEntryPanelBase.h"

namespace Kelvarn
{

void UIPanelCloseButton::OnButtonClick()
{
    if (UIFightEntryPanelBase* Squad = Owner().FindInParents<UIFightEntryPanelBase>())
        Squad->Hide();
    else if (UIChangeTeamPanel* Team = Owner().FindInParents<UIChangeTeamPanel>())
        Team->Hide();
}

} // namespace Kelvarn
