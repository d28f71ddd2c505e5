/*
 * Ties each screen component class to the name under which content refers to it, in one flat list
 * of Register calls. Nothing here creates a component or keeps state of its own. Each class is a
 * template argument, so its header is included above; a new screen type needs both an include and
 * a line in the list.
 */
#include "game/screens/ScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "game/screens/UI.h"
#include "game/screens/UIResourceView.h"
#include "game/screens/UISettingsButton.h"
#include "game/screens/UISettingsPanel.h"
#include "game/screens/fight/UIFight.h"
#include "game/screens/fight/UIFightConsumableButton.h"
#include "game/screens/fight/UIFightConsumables.h"
#include "game/screens/fight/UIFightConsumablesLock.h"
#include "game/screens/fight/UIFightElapsedTime.h"
#include "game/screens/fight/UIFightHelpButton.h"
#include "game/screens/fight/UIFightLevelLabel.h"
#include "game/screens/fight/UIFightResultPanel.h"
#include "game/screens/fight/UIFightTeamBar.h"
#include "game/screens/fight/UIFightUnit.h"
#include "game/screens/fight/UILeaveFightButton.h"
#include "game/screens/fight/UIMultiplyRewardButton.h"
#include "game/screens/lobby/UIAddConsumableEntry.h"
#include "game/screens/lobby/UIAddConsumableForADPanel.h"
#include "game/screens/lobby/UIAddUnitButton.h"
#include "game/screens/lobby/UIChangeTeamButton.h"
#include "game/screens/lobby/UIChangeTeamPanel.h"
#include "game/screens/lobby/UIConsumableAmount.h"
#include "game/screens/lobby/UIConsumables.h"
#include "game/screens/lobby/UIDEBUG_AddItemButton.h"
#include "game/screens/lobby/UIDEBUG_RefreshTrophyRoad.h"
#include "game/screens/lobby/UIFightButton.h"
#include "game/screens/lobby/UILevelUpUnitButton.h"
#include "game/screens/lobby/UIMerge.h"
#include "game/screens/lobby/UINewUnitPanel.h"
#include "game/screens/lobby/UIPanelCloseButton.h"
#include "game/screens/lobby/UIRewardForADButton.h"
#include "game/screens/lobby/UITrophyRoad.h"
#include "game/screens/lobby/UITrophyRoadCheckpoint.h"
#include "game/screens/lobby/UIUnitADdPanel.h"
#include "game/screens/lobby/UIUnlockGridCellButton.h"

namespace Kelvarn
{

// The names can be looked up only once this has run, so it belongs before the loading of any
// content that uses them.
void RegisterScreenTypes()
{
    // The string is written by hand next to the type, and the compiler does not compare the two.
    // Renaming a class leaves its string, and the content that uses it, as they were; changing the
    // string breaks content that still has the old one.
    Engine::ComponentTypes::Register<UI>("UI");
    Engine::ComponentTypes::Register<UIAddUnitButton>("UIAddUnitButton");
    Engine::ComponentTypes::Register<UIChangeTeamButton>("UIChangeTeamButton");
    Engine::ComponentTypes::Register<UIChangeTeamPanel>("UIChangeTeamPanel");
    Engine::ComponentTypes::Register<UINewUnitPanel>("UINewUnitPanel");
    Engine::ComponentTypes::Register<UIPanelCloseButton>("UIPanelCloseButton");
    // The string repeats the class's unusual capitals letter for letter, and content has to spell
    // it the same way.
    Engine::ComponentTypes::Register<UIUnitADdPanel>("UIUnitADdPanel");
    Engine::ComponentTypes::Register<UIAddConsumableEntry>("UIAddConsumableEntry");
    Engine::ComponentTypes::Register<UIAddConsumableForADPanel>("UIAddConsumableForADPanel");
    Engine::ComponentTypes::Register<UIConsumableAmount>("UIConsumableAmount");
    Engine::ComponentTypes::Register<UIConsumables>("UIConsumables");
    Engine::ComponentTypes::Register<UIRewardForADButton>("UIRewardForADButton");
    // Registered in every build, as no condition surrounds this line or the other UIDEBUG entry
    // below.
    Engine::ComponentTypes::Register<UIDEBUG_AddItemButton>("UIDEBUG_AddItemButton");
    // Comes from the lobby headers in spite of its prefix; the fight's own types start at UIFight.
    Engine::ComponentTypes::Register<UIFightButton>("UIFightButton");
    Engine::ComponentTypes::Register<UILevelUpUnitButton>("UILevelUpUnitButton");
    Engine::ComponentTypes::Register<UIMerge>("UIMerge");
    Engine::ComponentTypes::Register<UIResourceView>("UIResourceView");
    Engine::ComponentTypes::Register<UISettingsButton>("UISettingsButton");
    Engine::ComponentTypes::Register<UISettingsPanel>("UISettingsPanel");
    Engine::ComponentTypes::Register<UIUnlockGridCellButton>("UIUnlockGridCellButton");
    Engine::ComponentTypes::Register<UITrophyRoad>("UITrophyRoad");
    Engine::ComponentTypes::Register<UITrophyRoadCheckpoint>("UITrophyRoadCheckpoint");
    Engine::ComponentTypes::Register<UIDEBUG_RefreshTrophyRoad>("UIDEBUG_RefreshTrophyRoad");
    // From here to the end the classes come from the fight folder's headers.
    Engine::ComponentTypes::Register<UIFight>("UIFight");
    Engine::ComponentTypes::Register<UIFightConsumableButton>("UIFightConsumableButton");
    Engine::ComponentTypes::Register<UIFightConsumables>("UIFightConsumables");
    Engine::ComponentTypes::Register<UIFightConsumablesLock>("UIFightConsumablesLock");
    Engine::ComponentTypes::Register<UIFightElapsedTime>("UIFightElapsedTime");
    Engine::ComponentTypes::Register<UIFightHelpButton>("UIFightHelpButton");
    Engine::ComponentTypes::Register<UIFightLevelLabel>("UIFightLevelLabel");
    Engine::ComponentTypes::Register<UIFightResultPanel>("UIFightResultPanel");
    Engine::ComponentTypes::Register<UIFightTeamBar>("UIFightTeamBar");
    // The class of the bar that FightUnit holds as MyUI. FightUnit::Describe lists that field, so
    // a unit's content can point at this component.
    Engine::ComponentTypes::Register<UIFightUnit>("UIFightUnit");
    Engine::ComponentTypes::Register<UILeaveFightButton>("UILeaveFightButton");
    Engine::ComponentTypes::Register<UIMultiplyRewardButton>("UIMultiplyRewardButton");
}

} // namespace Kelvarn
