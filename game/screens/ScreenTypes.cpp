#include "game/screens/ScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "game/screens/UI.h"
#include "game/screens/UIAddUnitButton.h"
#include "game/screens/UIDEBUG_AddItemButton.h"
#include "game/screens/UIFightButton.h"
#include "game/screens/UILevelUpUnitButton.h"
#include "game/screens/UIMerge.h"
#include "game/screens/UIResourceView.h"
#include "game/screens/UISettingsButton.h"
#include "game/screens/UISettingsPanel.h"
#include "game/screens/UIUnlockGridCellButton.h"

namespace Kelvarn
{

void RegisterScreenTypes()
{
    Engine::ComponentTypes::Register<UI>("UI");
    Engine::ComponentTypes::Register<UIAddUnitButton>("UIAddUnitButton");
    Engine::ComponentTypes::Register<UIDEBUG_AddItemButton>("UIDEBUG_AddItemButton");
    Engine::ComponentTypes::Register<UIFightButton>("UIFightButton");
    Engine::ComponentTypes::Register<UILevelUpUnitButton>("UILevelUpUnitButton");
    Engine::ComponentTypes::Register<UIMerge>("UIMerge");
    Engine::ComponentTypes::Register<UIResourceView>("UIResourceView");
    Engine::ComponentTypes::Register<UISettingsButton>("UISettingsButton");
    Engine::ComponentTypes::Register<UISettingsPanel>("UISettingsPanel");
    Engine::ComponentTypes::Register<UIUnlockGridCellButton>("UIUnlockGridCellButton");
}

} // namespace Kelvarn
