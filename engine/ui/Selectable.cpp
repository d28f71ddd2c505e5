/*
 * Keeps the pressed and hovered flags and turns pointer calls into events. A down or an enter that
 * was let through sets its flag, and that flag alone admits the matching up or exit, even after
 * SetInteractable(false).
 */
#include "engine/ui/Selectable.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine
{

void Selectable::Describe(Fields<Selectable>& InFields)
{
    InFields.Add("bInteractable", &Selectable::bInteractable);
}

bool Selectable::IsInteractable() const
{
    return bInteractable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::OnPointerDown(const PointerEvent& InEvent)
{
    if (!IsInteractable())
        return;
    bPressed = true;
    EventOnPointerDown.Raise(InEvent);
}

void Selectable::OnPointerUp(const PointerEvent& InEvent)
{
    // The flag is cleared before the event is raised, so a listener already reads IsPressed as
    // false and a second up raises nothing.
    if (!std::exchange(bPressed, false))
        return;
    EventOnPointerUp.Raise(InEvent);
}

void Selectable::OnPointerEnter(const PointerEvent& InEvent)
{
    if (!IsInteractable())
        return;
    bHovered = true;
    EventOnPointerEnter.Raise(InEvent);
}

void Selectable::OnPointerExit(const PointerEvent& InEvent)
{
    if (!std::exchange(bHovered, false))
        return;
    EventOnPointerExit.Raise(InEvent);
}

void Selectable::OnDisable()
{
    bPressed = false;
    bHovered = false;
}

} // namespace Engine
