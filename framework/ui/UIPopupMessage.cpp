/*
 * Puts a text on a label, shows it and runs a cancellable countdown that hides it again. Show and
 * Hide both stop the old countdown first, so an earlier text's timer cannot hide a later text.
 */
#include "framework/ui/UIPopupMessage.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "framework/locale/Locale.h"
#include "framework/ui/UIShowHideElement.h"

namespace Tamblo
{

void UIPopupMessage::Describe(Engine::Fields<UIPopupMessage>& InFields)
{
    InFields.Inherit<Panel>().Add("Description", &UIPopupMessage::Description).Add("SHE", &UIPopupMessage::SHE);
}

void UIPopupMessage::Show(const std::string& InSID)
{
    StopCountdown();
    if (Description)
        Description->Text = Locale::GetText(InSID);
    if (SHE)
        SHE->Show(true);
    // StopCountdown has just cancelled the old source, so the new routine needs a token from a
    // fresh one.
    CountdownStop = Engine::CancelSource();
    HideDelayCroutineHandle = HideDelayCroutine(LifeSeconds, CountdownStop.Token());
}

void UIPopupMessage::Hide()
{
    StopCountdown();
    if (SHE)
        SHE->Hide(false);
}

void UIPopupMessage::StopCountdown()
{
    // Cancelling first: dropping a waiting routine would let it run on.
    CountdownStop.Cancel();
    HideDelayCroutineHandle = {};
}

Engine::Routine UIPopupMessage::HideDelayCroutine(float InDelay, Engine::CancelToken InToken)
{
    float Remaining = InDelay;
    while (Remaining > 0.0f)
    {
        // Time is taken off before the wait, so the frame of Show counts too: 1.2 s at 0.1 s a
        // frame takes about 12 waits.
        Remaining -= GetWorld().Time().UnscaledDelta;
        co_await Engine::NextFrame(InToken);
    }
    if (SHE)
        SHE->Hide(false);
}

} // namespace Tamblo
