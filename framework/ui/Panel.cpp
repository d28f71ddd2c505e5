/*
 * Guards a panel's show and close with two flags and passes the close on to the stored callbacks.
 * A request made during either animation is dropped, not queued.
 */
#include "framework/ui/Panel.h"

#include "engine/core/JsonFields.h"

namespace Tamblo
{

void Panel::Describe(Engine::Fields<Panel>& InFields)
{
    InFields.Add("bCanCloseByBack", &Panel::bCanCloseByBack);
}

void Panel::InitCloseCallbacksInUIManager(CloseStartCallback InCloseStart, CloseFinishCallback InCloseFinish)
{
    PanelCloseStartCallback = std::move(InCloseStart);
    PanelCloseFinishCallback = std::move(InCloseFinish);
}

void Panel::Show()
{
    if (bShowingAnim || bClosingAnim)
        return;
    // The flag is set before the hook, so a hook that finishes at once can clear it again.
    bShowingAnim = true;
    OnShowStart();
}

void Panel::Close()
{
    if (bShowingAnim || bClosingAnim)
        return;
    bClosingAnim = true;
    OnCloseStart();
}

void Panel::OnShowFinish()
{
    bShowingAnim = false;
}

void Panel::OnCloseStart()
{
    if (PanelCloseStartCallback)
        PanelCloseStartCallback(*this);
}

void Panel::OnCloseFinish()
{
    // Cleared before the callback, so its receiver already sees an idle panel.
    bClosingAnim = false;
    if (PanelCloseFinishCallback)
        PanelCloseFinishCallback(*this, IsDeleteOnClose());
}

} // namespace Tamblo
