/*
 * Clicks and SetIsOn both end in SetIsOnWithoutNotify, which stores the state and shows it before
 * listeners hear of it; enabling shows the stored state again.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/JsonFields.h"

namespace Engine
{

void Toggle::Describe(Fields<Toggle>& InFields)
{
    InFields.Inherit<Selectable>().Add("bIsOn", &Toggle::bIsOn).Add("CheckGraphic", &Toggle::CheckGraphic);
}

void Toggle::SetIsOn(bool bInOn)
{
    if (bIsOn == bInOn)
        return;
    SetIsOnWithoutNotify(bInOn);
    EventOnValueChanged.Raise(bIsOn);
}

void Toggle::SetIsOnWithoutNotify(bool bInOn)
{
    bIsOn = bInOn;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent& /*InEvent*/)
{
    if (IsInteractable())
        SetIsOn(!bIsOn);
}

void Toggle::OnEnable()
{
    ShowState();
}

void Toggle::ShowState()
{
    // The check graphic is optional; without one only the state changes.
    if (Graphic* Check = CheckGraphic.Get())
        Check->SetEnabled(bIsOn);
}

} // namespace Engine
