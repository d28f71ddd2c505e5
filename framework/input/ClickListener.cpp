/*
 * Passes a pointer click on to EventOnClick, without the event's details.
 */
#include "framework/input/ClickListener.h"

namespace Tamblo
{

void ClickListener::OnPointerClick(const Engine::PointerEvent& /*InEvent*/)
{
    if (EventOnClick.HasListeners())
        EventOnClick.Raise();
}

} // namespace Tamblo
