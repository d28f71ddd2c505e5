/*
 * Tweens an element between two poses and switches its object and its controls around that. Show
 * kills the running tweens, opens the gate, activates the object and starts towards the shown
 * pose. Hide closes the gate and starts towards the hidden pose, and the end of a hide tween calls
 * DisableAfterHide.
 */
#include "framework/ui/UIShowHideElement.h"

#include "engine/core/JsonFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tamblo
{

void UIShowHideElement::Describe(Engine::Fields<UIShowHideElement>& InFields)
{
    InFields.Add("bMove", &UIShowHideElement::bMove)
        .Add("HiddenPosition", &UIShowHideElement::HiddenPosition)
        .Add("ShownPosition", &UIShowHideElement::ShownPosition)
        .Add("bScale", &UIShowHideElement::bScale)
        .Add("HiddenScale", &UIShowHideElement::HiddenScale)
        .Add("ShownScale", &UIShowHideElement::ShownScale)
        .Add("Duration", &UIShowHideElement::Duration)
        .Add("Delay", &UIShowHideElement::Delay)
        .Add("Ease", &UIShowHideElement::Ease)
        .Add("bDisableAfterHide", &UIShowHideElement::bDisableAfterHide);
}

void UIShowHideElement::OnCreate()
{
    TakeRect();
}

void UIShowHideElement::OnDestroy()
{
    StopTweens();
}

bool UIShowHideElement::TakeRect()
{
    // Looked up again by Show and Hide while it is missing, so neither depends on OnCreate having
    // found it.
    if (!Rect)
        Rect = Engine::Ref<Engine::RectTransform>(Owner().Find<Engine::RectTransform>());
    return static_cast<bool>(Rect);
}

void UIShowHideElement::StopTweens()
{
    // The element's rectangle is its anchored position and its object's scale: both are its tweens.
    Engine::Tween::KillAll(Rect);
    Engine::Tween::KillAll(Engine::Ref<Engine::Object>(Owner()));
}

void UIShowHideElement::Show(bool bInFromHidden)
{
    TakeRect();
    // Has to precede the new tweens, which it would otherwise kill too. It also drops the
    // completion of a running hide, which would deactivate the element after this show.
    StopTweens();
    GatePresses(true);
    Owner().SetActive(true);
    if (bMove && Rect)
    {
        // The jump happens at once, so the element waits out Delay at HiddenPosition.
        if (bInFromHidden)
            Rect->AnchoredPosition = HiddenPosition;
        Engine::Tween::AnchorMove(Rect, ShownPosition, Duration).Delay(Delay).Ease(Ease).Unscaled();
    }
    if (bScale)
        Engine::Tween::Scale(Engine::Ref<Engine::Object>(Owner()), ShownScale, Duration)
            .Delay(Delay)
            .Ease(Ease)
            .Unscaled();
}

void UIShowHideElement::Hide(bool bInFromShown)
{
    TakeRect();
    // With nothing to tween the element stays on screen, so its controls stay open.
    if ((bMove && Rect) || bScale)
        GatePresses(false);
    const Engine::Ref<UIShowHideElement> Self(this);
    // When the element both moves and scales, both tweens carry this callback and it can run
    // twice; the later call only repeats the deactivation.
    auto Done = [Self]
    {
        if (UIShowHideElement* Live = Self.Get())
            Live->DisableAfterHide();
    };
    if (bMove && Rect)
    {
        if (bInFromShown)
            Rect->AnchoredPosition = ShownPosition;
        Engine::Tween::AnchorMove(Rect, HiddenPosition, Duration).Delay(Delay).Ease(Ease).Unscaled().OnComplete(Done);
    }
    if (bScale)
        Engine::Tween::Scale(Engine::Ref<Engine::Object>(Owner()), HiddenScale, Duration)
            .Delay(Delay)
            .Ease(Ease)
            .Unscaled()
            .OnComplete(Done);
}

void UIShowHideElement::GatePresses(bool bInOpen)
{
    // Without a gate nothing was ever closed, so a show before the first hide adds no group.
    if (!Gate && bInOpen)
        return;
    if (!Gate)
        Gate = Engine::Ref<Engine::CanvasGroup>(Owner().Add<Engine::CanvasGroup>());
    Gate->bInteractable = bInOpen;
}

void UIShowHideElement::DisableAfterHide()
{
    if (bDisableAfterHide)
        Owner().SetActive(false);
}

} // namespace Tamblo
