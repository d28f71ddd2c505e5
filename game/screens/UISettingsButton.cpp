/*
 * A click follows the game mode to its UI root and shows the settings panel; if any of them is
 * absent, nothing happens.
 */
#include "game/screens/UISettingsButton.h"

#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"
#include "game/screens/UISettingsPanel.h"

namespace Kelvarn
{

void UISettingsButton::OnButtonClick()
{
    if (!TheGameMode::Exist())
        return;
    const UI* Root = TheGameMode::I().UI.Get();
    if (!Root)
        return;
    if (UISettingsPanel* Panel = Root->Settings.Get())
        Panel->Show();
}

} // namespace Kelvarn
