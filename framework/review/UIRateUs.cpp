/*
 * Wires three caller-supplied callbacks to the panel's buttons, then shows or closes the panel.
 * Toggle moves the callbacks on to ToggleListeners, which keeps each callback and the listener id
 * its button returned; the later off call needs those ids to undo the wiring.
 */
#include "framework/review/UIRateUs.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Button.h"

namespace Tamblo
{

void UIRateUs::Describe(Engine::Fields<UIRateUs>& InFields)
{
    InFields.Inherit<PopupPanel>().Add("YesButton", &UIRateUs::YesButton).Add("NoButton", &UIRateUs::NoButton);
}

void UIRateUs::ToggleListeners(bool bInOn, Callback InYes, Callback InNo, Callback InClose)
{
    // std::exchange hands over each id and leaves 0 in the member, so a second off call finds 0
    // and removes nothing.
    if (!bInOn)
    {
        RemoveClickListener(YesButton, std::exchange(YesListener, 0));
        RemoveClickListener(NoButton, std::exchange(NoListener, 0));
        RemoveClickListener(CloseButton, std::exchange(CloseListener, 0));
        return;
    }
    CurrentYesCallback = std::move(InYes);
    CurrentNoCallback = std::move(InNo);
    CurrentCloseCallback = std::move(InClose);
    YesListener = AddClickListener(YesButton, CurrentYesCallback);
    NoListener = AddClickListener(NoButton, CurrentNoCallback);
    CloseListener = AddClickListener(CloseButton, CurrentCloseCallback);
}

void UIRateUs::Toggle(bool bInShow, Callback InYes, Callback InNo, Callback InClose)
{
    ToggleListeners(bInShow, std::move(InYes), std::move(InNo), std::move(InClose));
    if (bInShow)
        Show();
    else
        Close();
}

int UIRateUs::AddClickListener(const Engine::Ref<Engine::Button>& InButton, Callback InCallback)
{
    // An empty callback gets 0 just like a missing button, so 0 means "not wired" and
    // RemoveClickListener skips it.
    if (!InButton || !InCallback)
        return 0;
    return InButton->EventOnClick.Add(this, std::move(InCallback));
}

void UIRateUs::RemoveClickListener(const Engine::Ref<Engine::Button>& InButton, int InListener)
{
    if (InButton && InListener != 0)
        InButton->EventOnClick.RemoveById(InListener);
}

} // namespace Tamblo
