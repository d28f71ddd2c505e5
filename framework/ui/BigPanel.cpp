/*
 * Runs a panel's show and close as alpha fades on one canvas group. The base's Show and Close
 * enter through OnShowStart and OnCloseStart; each cuts input and starts a fade, whose completion
 * calls the matching finish step and so makes the panel idle again.
 */
#include "framework/ui/BigPanel.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace Tamblo
{

void BigPanel::Describe(Engine::Fields<BigPanel>& InFields)
{
    InFields.Inherit<Panel>()
        .Add("CGroup", &BigPanel::CGroup)
        .Add("CloseButton", &BigPanel::CloseButton)
        .Add("bDeleteOnClose", &BigPanel::bDeleteOnClose);
}

void BigPanel::OnStart()
{
    if (CloseButton)
        CloseButton->EventOnClick.Add(static_cast<Panel*>(this), &Panel::Close);
}

void BigPanel::SetInput(bool bInReceives)
{
    if (CGroup)
        CGroup->bBlocksRaycasts = bInReceives;
}

void BigPanel::FadeThen(float InAlpha, void (BigPanel::*InStep)())
{
    // The completion checks its Ref first, so a panel destroyed during the fade gets no call.
    // InStep points to a virtual method, so a subclass's override is the one that runs.
    const Engine::Ref<BigPanel> Self(this);
    auto Step = [Self, InStep]
    {
        if (BigPanel* Live = Self.Get())
            (Live->*InStep)();
    };
    Engine::Tween::Fade(CGroup, InAlpha, FadeSeconds).OnComplete(Step);
}

void BigPanel::OnShowStart()
{
    Owner().SetActive(true);
    SetInput(false);
    if (CGroup)
        CGroup->Alpha = 0.0f;
    FadeThen(1.0f, &BigPanel::OnShowFinish);
}

void BigPanel::OnShowFinish()
{
    SetInput(true);
    Panel::OnShowFinish();
}

void BigPanel::OnCloseStart()
{
    SetInput(false);
    FadeThen(0.0f, &BigPanel::OnCloseFinish);
    Panel::OnCloseStart();
}

} // namespace Tamblo
