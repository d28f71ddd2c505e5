#pragma once
// An attention animation on a button that waits to be pressed: it stops while the button is held, and comes
// back once the release bounce is over. TurnOffForever ends it for good (the player has found the button).

#include "engine/animation/Animator.h"
#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "framework/ui/ButtonAnimation.h"

namespace Tamblo
{

class NeedClickButton : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler
{
public:
    Engine::Ref<Engine::Animator> ButtonAnimator;
    /// The button's press animation, whose release time the attention animation waits out.
    Engine::Ref<Tamblo::ButtonAnimation> ButtonAnimation;
    bool bIsOn = true;

    static void Describe(Engine::Fields<NeedClickButton>& InFields);

    void TurnOn();
    void TurnOffForever();

    void OnButtonDown(const Engine::PointerEvent& InEvent);
    void OnButtonUp(const Engine::PointerEvent& InEvent);

    void OnPointerDown(const Engine::PointerEvent& InEvent) override { OnButtonDown(InEvent); }
    void OnPointerUp(const Engine::PointerEvent& InEvent) override { OnButtonUp(InEvent); }

private:
    Engine::Routine EnableAfterRelease(float InSeconds, Engine::CancelToken InToken);
    void SetAnimatorEnabled(bool bInEnabled) const;

    Engine::CancelSource Routines;
    Engine::Routine Pending;
};

} // namespace Tamblo
