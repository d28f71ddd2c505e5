/*
 * Counts clicks and runs a countdown between them to tell a double click from two single ones.
 */
#include "framework/input/DoubleClickListener.h"

#include "engine/core/JsonFields.h"

namespace Tamblo
{

void DoubleClickListener::Describe(Engine::Fields<DoubleClickListener>& InFields)
{
    InFields.Add("ClickDelay", &DoubleClickListener::ClickDelay);
}

void DoubleClickListener::OnUpdate(float InDelta)
{
    if (ClickDelayRemained > 0.0f)
        ClickDelayRemained -= InDelta;
}

void DoubleClickListener::OnPointerClick(const Engine::PointerEvent& /*InEvent*/)
{
    ++ClickCount;
    // The count alone is not enough, as it keeps growing over late clicks: with a delay of 0.5,
    // clicks at 0, 0.7 and 1.0 s raise the event at the third.
    if (ClickCount > 1 && ClickDelayRemained > 0.0f)
    {
        if (EventDoubleClick.HasListeners())
            EventDoubleClick.Raise();
        // Closing the window makes a third quick click start afresh instead of raising the event
        // again.
        ClickDelayRemained = -1.0f;
        ClickCount = 0;
        return;
    }
    ClickDelayRemained = ClickDelay;
}

} // namespace Tamblo
