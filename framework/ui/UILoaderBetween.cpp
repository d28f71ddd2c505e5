/*
 * Covers the screen with fading images, runs a caller's callback and uncovers it again. Show, Hide
 * and ShowHideOverlay each call Prepare to activate the object, then store a routine in Running
 * that is built from FadeIn and FadeOut. Both fades share timeToShowHide and end by waiting that
 * long.
 */
#include "framework/ui/UILoaderBetween.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <limits>

namespace Tamblo
{

void UILoaderBetween::Describe(Engine::Fields<UILoaderBetween>& InFields)
{
    InFields.Add("timeToShowHide", &UILoaderBetween::timeToShowHide)
        .Add("LoaderBcgrImages", &UILoaderBetween::LoaderBcgrImages)
        .Add("OverlayGroup", &UILoaderBetween::OverlayGroup)
        .Add("UIWaitForPlayersText", &UILoaderBetween::UIWaitForPlayersText)
        .Add("NormalObject", &UILoaderBetween::NormalObject)
        .Add("HintObject", &UILoaderBetween::HintObject);
}

void UILoaderBetween::OnCreate()
{
    MoveToFront();
}

void UILoaderBetween::MoveToFront()
{
    // The largest possible index asks for the place after all siblings, so the overlay is not
    // covered by them.
    Owner().SetSiblingIndex(std::numeric_limits<int>::max());
}

void UILoaderBetween::Prepare(bool bInHint)
{
    // The normal and hint objects are alternatives: bInHint shows one and hides the other, and
    // either may be unset.
    if (NormalObject)
        NormalObject->SetActive(!bInHint);
    if (HintObject)
        HintObject->SetActive(bInHint);
    Owner().SetActive(true);
}

void UILoaderBetween::Show(Callback InFinishCallback, bool bInHint)
{
    Prepare(bInHint);
    Running = ShowRoutine(std::move(InFinishCallback));
}

void UILoaderBetween::Hide(Callback InFinishCallback, bool bInHint)
{
    Prepare(bInHint);
    Running = HideRoutine(std::move(InFinishCallback));
}

void UILoaderBetween::ShowHideOverlay(Callback InActionBetween, bool bInHint)
{
    Prepare(bInHint);
    Running = ShowHideRoutine(std::move(InActionBetween));
}

void UILoaderBetween::EnableFakeText()
{
    if (UIWaitForPlayersText)
        UIWaitForPlayersText->SetActive(true);
}

void UILoaderBetween::SetTimeToShowHide()
{
    // Only the UnsetTime marker is replaced; a time set in content stays. Both fades call this
    // first, so whichever runs first fixes the value.
    if (timeToShowHide == UnsetTime)
        timeToShowHide = DefaultTime;
}

Engine::Task<> UILoaderBetween::FadeIn()
{
    SetTimeToShowHide();
    for (const Engine::Ref<Engine::Image>& Picture : LoaderBcgrImages)
    {
        if (!Picture || !Picture->Owner().IsActiveSelf())
            continue;
        // Each active picture restarts from transparent, even if it was already visible, while
        // OverlayGroup below fades from its present alpha.
        Picture->Color.w = 0.0f;
        // Repeated here because siblings added since OnCreate could now lie in front.
        MoveToFront();
        Engine::Tween::Fade(Picture, 1.0f, timeToShowHide);
    }
    if (OverlayGroup)
        Engine::Tween::Fade(OverlayGroup, 1.0f, timeToShowHide);
    // The wait is on time, not on the tweens, so the fade also ends when there are no pictures or
    // group to animate.
    co_await Engine::Delay(timeToShowHide);
}

Engine::Task<> UILoaderBetween::FadeOut()
{
    SetTimeToShowHide();
    for (const Engine::Ref<Engine::Image>& Picture : LoaderBcgrImages)
    {
        // Unlike FadeIn, this takes inactive pictures too, so each one that is set ends
        // transparent.
        if (!Picture)
            continue;
        Picture->Color.w = 1.0f;
        Engine::Tween::Fade(Picture, 0.0f, timeToShowHide);
    }
    if (OverlayGroup)
        Engine::Tween::Fade(OverlayGroup, 0.0f, timeToShowHide);
    co_await Engine::Delay(timeToShowHide);
    Owner().SetActive(false);
}

Engine::Routine UILoaderBetween::ShowRoutine(Callback InFinishCallback)
{
    co_await FadeIn();
    if (InFinishCallback)
        InFinishCallback();
}

Engine::Routine UILoaderBetween::HideRoutine(Callback InFinishCallback)
{
    co_await FadeOut();
    if (InFinishCallback)
        InFinishCallback();
}

Engine::Routine UILoaderBetween::ShowHideRoutine(Callback InActionBetween)
{
    // The action runs between the fades, while the overlay is opaque. With a time of 0.5 s, it
    // runs after about 0.5 s and the overlay switches off about 0.5 s after it returns.
    co_await FadeIn();
    if (InActionBetween)
        InActionBetween();
    co_await FadeOut();
}

} // namespace Tamblo
