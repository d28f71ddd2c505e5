/*
 * Turns a pointer click into EventOnClick, but only if IsInteractable holds at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/core/JsonFields.h"

namespace Engine
{

void Button::Describe(Fields<Button>& InFields)
{
    InFields.Inherit<Selectable>();
}

void Button::OnPointerClick(const PointerEvent& /*InEvent*/)
{
    if (IsInteractable())
        EventOnClick.Raise();
}

} // namespace Engine
