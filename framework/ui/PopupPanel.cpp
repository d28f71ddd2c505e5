/*
 * Animates a panel's background and content separately and ends each phase by one chosen signal. A
 * show ends with the content's punch, or with a timer when there is no ScalableRect; a close ends
 * with the background fade. Those signals lead to OnShowFinish and OnCloseFinish, which restore
 * input or dispose of the object.
 */
#include "framework/ui/PopupPanel.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/pool/PoolExtensionMethods.h"

namespace Tamblo
{

void PopupPanel::Describe(Engine::Fields<PopupPanel>& InFields)
{
    InFields.Inherit<Panel>()
        .Add("InnerCGroup", &PopupPanel::InnerCGroup)
        .Add("ScalableRect", &PopupPanel::ScalableRect)
        .Add("Background", &PopupPanel::Background)
        .Add("CloseButton", &PopupPanel::CloseButton)
        .Add("bDeleteOnClose", &PopupPanel::bDeleteOnClose)
        .Add("BackgroundAlpha", &PopupPanel::BackgroundAlpha);
}

void PopupPanel::OnStart()
{
    if (CloseButton)
        CloseButton->EventOnClick.Add(static_cast<Panel*>(this), &Panel::Close);
}

void PopupPanel::OnDestroy()
{
    if (ScalableRect)
        Engine::Tween::KillAll(Engine::Ref<Engine::Object>(ScalableRect->Owner()));
    Engine::Tween::KillAll(Background);
}

void PopupPanel::SetInnerInput(bool bInReceives)
{
    if (InnerCGroup)
        InnerCGroup->bBlocksRaycasts = bInReceives;
}

void PopupPanel::OnShowStart()
{
    Owner().SetActive(true);
    SetInnerInput(false);
    if (Background)
    {
        Background->Color.w = 0.0f;
        Engine::Tween::Fade(Background, BackgroundAlpha, BackgroundShowSeconds).Unscaled();
    }
    // The background fade takes 0.3 s and does not end the show. With no content to punch, a delay
    // of the same 0.5 s stands in for it.
    if (!ScalableRect)
    {
        ShowTimer = FinishShowLater();
        return;
    }
    const Engine::Ref<PopupPanel> Self(this);
    auto Finish = [Self]
    {
        if (PopupPanel* Live = Self.Get())
            Live->OnShowFinish();
    };
    Engine::Object& Content = ScalableRect->Owner();
    // An earlier close may have left the content at scale (0, 0, 1), so full size is restored
    // before the punch.
    Content.LocalScale = glm::vec3(1.0f);
    Engine::Tween::PunchScale(Engine::Ref<Engine::Object>(Content), {0.2f, 0.2f, 0.0f}, PunchSeconds, 3, 1.0f)
        .Unscaled()
        .OnComplete(Finish);
}

Engine::Task<> PopupPanel::FinishShowLater()
{
    co_await Engine::Delay(PunchSeconds);
    OnShowFinish();
}

void PopupPanel::OnShowFinish()
{
    SetInnerInput(true);
    Panel::OnShowFinish();
}

void PopupPanel::OnCloseStart()
{
    SetInnerInput(false);
    // Tweens still running on the content would compete with the shrink below for the same scale.
    if (ScalableRect)
        Engine::Tween::KillAll(Engine::Ref<Engine::Object>(ScalableRect->Owner()));
    const Engine::Ref<PopupPanel> Self(this);
    auto Finish = [Self]
    {
        if (PopupPanel* Live = Self.Get())
            Live->OnCloseFinish();
    };
    // The shrink is done after 0.4 s, but OnCloseFinish waits for this 0.6 s fade, so the content
    // is gone before the object is.
    Engine::Tween::Fade(Background, 0.0f, BackgroundHideSeconds).Unscaled().OnComplete(Finish);
    if (ScalableRect)
        Engine::Tween::Scale(Engine::Ref<Engine::Object>(ScalableRect->Owner()), {0.0f, 0.0f, 1.0f}, ShrinkSeconds)
            .Ease(Engine::EEase::InBack)
            .Unscaled();
    Panel::OnCloseStart();
}

void PopupPanel::OnCloseFinish()
{
    // The base goes first: it clears the closing flag and reports to the manager before this
    // method destroys or deactivates the object.
    Panel::OnCloseFinish();
    if (bDeleteOnClose)
        ADestroy(Engine::Ref<Engine::Object>(Owner()));
    else
        Owner().SetActive(false);
}

} // namespace Tamblo
