/*
 * Opens the team panel on a click, and switches its own object off on activation until enough
 * fights have been played.
 */
#include "game/screens/lobby/UIChangeTeamButton.h"

#include "engine/scene/Object.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"
#include "game/screens/lobby/UIChangeTeamPanel.h"
#include "game/screens/lobby/UIMerge.h"

namespace Kelvarn
{

void UIChangeTeamButton::OnEnableRoutine()
{
    Tamblo::UIButtonClick::OnEnableRoutine();
    // Nothing here switches the object on again, so the count is looked at anew only when
    // something else activates it.
    if (KelvarnStatics::PlayerTotalCombats() <= FightsBeforeShown)
        Owner().SetActive(false);
}

void UIChangeTeamButton::OnButtonClick()
{
    if (!TheGameMode::Exist())
        return;
    const UI* Root = TheGameMode::I().UI.Get();
    const UIMerge* Screen = Root ? Root->Merge.Get() : nullptr;
    // Any missing link from the root UI to the panel makes the click do nothing.
    if (UIChangeTeamPanel* Panel = Screen ? Screen->changeTeam.Get() : nullptr)
        Panel->Show();
}

} // namespace Kelvarn
