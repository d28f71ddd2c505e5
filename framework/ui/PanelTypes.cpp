/*
 * Fills the component type registry with the panel family and its helpers, one name string per
 * class. The template argument picks the class and the string is the key content refers to, so the
 * two can differ, but a changed string no longer matches existing content.
 */
#include "framework/ui/PanelTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/ui/BigPanel.h"
#include "framework/ui/PopupPanel.h"
#include "framework/ui/UILoaderBetween.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPopUps.h"
#include "framework/ui/UIPopupMessage.h"
#include "framework/ui/UIShowHideElement.h"

namespace Tamblo
{

void RegisterPanelTypes()
{
    Engine::ComponentTypes::Register<UIShowHideElement>("UIShowHideElement");
    Engine::ComponentTypes::Register<UILoaderBetween>("UILoaderBetween");
    Engine::ComponentTypes::Register<UIPopUps>("UIPopUps");
    Engine::ComponentTypes::Register<UIPopupMessage>("UIPopupMessage");
    Engine::ComponentTypes::Register<Panel>("Panel");
    Engine::ComponentTypes::Register<PopupPanel>("PopupPanel");
    Engine::ComponentTypes::Register<BigPanel>("BigPanel");
    Engine::ComponentTypes::Register<UIManager>("UIManager");
}

} // namespace Tamblo
