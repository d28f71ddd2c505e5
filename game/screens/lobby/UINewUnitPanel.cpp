/*
 * Ties the OK button to the base panel's routines: each override runs the base first and then
 * toggles the button, so both appear and vanish together. A press goes straight to that same hide
 * routine.
 */
#include "game/screens/lobby/UINewUnitPanel.h"

#include "engine/core/JsonFields.h"

namespace Kelvarn
{

void UINewUnitPanel::Describe(Engine::Fields<UINewUnitPanel>& InFields)
{
    InFields.Inherit<UIFightEntryPanelBase>().Add("OkButton", &UINewUnitPanel::OkButton);
}

void UINewUnitPanel::Init()
{
    UIFightEntryPanelBase::Init();
    Listen(OkButton.Get(), &UINewUnitPanel::OnButtonClick);
}

void UINewUnitPanel::OnShowRoutine()
{
    UIFightEntryPanelBase::OnShowRoutine();
    ToggleButton(OkButton.Get(), true);
}

void UINewUnitPanel::OnHideRoutine()
{
    UIFightEntryPanelBase::OnHideRoutine();
    ToggleButton(OkButton.Get(), false);
}

void UINewUnitPanel::OnButtonClick()
{
    OnHideRoutine();
}

} // namespace Kelvarn
