#pragma once
// Registers the panels' and pop-ups' component types under the names content uses: "UIShowHideElement",
// "UILoaderBetween", "UIPopUps", "UIPopupMessage", "Panel", "PopupPanel", "BigPanel" and "UIManager".
// Called once at start-up, and by tests; calling it again does nothing.

namespace Tamblo
{
void RegisterPanelTypes();
}
