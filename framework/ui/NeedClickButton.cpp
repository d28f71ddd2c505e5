/*
 * Switches an animator off on press and on again after a delayed release, as long as bIsOn holds.
 * The wait runs as a routine on a token from Routines, which lets TurnOffForever call off a
 * pending return.
 */
#include "framework/ui/NeedClickButton.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"

namespace Tamblo
{

void NeedClickButton::Describe(Engine::Fields<NeedClickButton>& InFields)
{
    InFields.Add("ButtonAnimator", &NeedClickButton::ButtonAnimator)
        .Add("ButtonAnimation", &NeedClickButton::ButtonAnimation)
        .Add("bIsOn", &NeedClickButton::bIsOn);
}

void NeedClickButton::SetAnimatorEnabled(bool bInEnabled) const
{
    if (Engine::Animator* Target = ButtonAnimator.Get())
        Target->SetEnabled(bInEnabled);
}

void NeedClickButton::TurnOn()
{
    SetAnimatorEnabled(true);
    bIsOn = true;
}

void NeedClickButton::TurnOffForever()
{
    bIsOn = false;
    // The cancelled source is replaced with a fresh one, so releases after a later TurnOn get a
    // token that is not already cancelled.
    Routines.Cancel();
    Routines = Engine::CancelSource();
    SetAnimatorEnabled(false);
}

void NeedClickButton::OnButtonDown(const Engine::PointerEvent& /*InEvent*/)
{
    if (bIsOn)
        SetAnimatorEnabled(false);
}

void NeedClickButton::OnButtonUp(const Engine::PointerEvent& /*InEvent*/)
{
    if (!bIsOn)
        return;
    const Tamblo::ButtonAnimation* Press = ButtonAnimation.Get();
    // Without a linked press animation there is no bounce to wait out, so the delay is 0.
    const float Seconds = Press ? Press->releaseDurationSec : 0.0f;
    Pending = EnableAfterRelease(Seconds, Routines.Token());
}

Engine::Routine NeedClickButton::EnableAfterRelease(float InSeconds, Engine::CancelToken InToken)
{
    co_await Engine::Delay(InSeconds, InToken);
    SetAnimatorEnabled(true);
}

} // namespace Tamblo
