/*
 * Turns pointer events into scale tweens on one target object. Down, up and exit each build a
 * sequence of scale steps relative to _startScale and hand it to Run, which keeps a single
 * sequence alive in _currentTween. _isDown links the events: a release or an exit counts only
 * after a press that has not been ended yet.
 */
#include "framework/ui/ButtonAnimation.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"

#include <glm/geometric.hpp>

namespace Tamblo
{

void ButtonAnimation::Describe(Engine::Fields<ButtonAnimation>& InFields)
{
    InFields.Add("pressScalePerc", &ButtonAnimation::pressScalePerc)
        .Add("pressDurationSec", &ButtonAnimation::pressDurationSec)
        .Add("releaseScalePerc", &ButtonAnimation::releaseScalePerc)
        .Add("releaseDurationSec", &ButtonAnimation::releaseDurationSec)
        .Add("bSetStartScale", &ButtonAnimation::bSetStartScale)
        .Add("startScale", &ButtonAnimation::startScale)
        .Add("transformToScale", &ButtonAnimation::transformToScale)
        .Add("isScaleUp", &ButtonAnimation::isScaleUp);
}

void ButtonAnimation::OnCreate()
{
    // The target must be settled before the next line reads its scale. With bSetStartScale the
    // configured value becomes the rest scale, but the object itself is not rescaled until an
    // animation runs.
    if (!transformToScale)
        transformToScale = Engine::Ref<Engine::Object>(&Owner());
    _startScale = bSetStartScale ? startScale : transformToScale->LocalScale;
}

void ButtonAnimation::KillTween()
{
    _currentTween.Kill();
    _currentTween = {};
    _isTweeningInProgress = false;
}

void ButtonAnimation::OnTweenerComplete(bool /*bInIgnored*/, bool /*bInAlsoIgnored*/)
{
    _currentTween = {};
    _isTweeningInProgress = false;
}

Engine::TweenHandle ButtonAnimation::ScaleTo(const glm::vec3& InScale, float InSeconds) const
{
    return Engine::Tween::Scale(transformToScale, InScale, InSeconds);
}

void ButtonAnimation::Run(Engine::SequenceHandle InSequence)
{
    // The old sequence goes first, because KillTween also clears the handle and the flag that are
    // set for the new one below.
    KillTween();
    _isTweeningInProgress = true;
    const Engine::Ref<Engine::Component> Self(this);
    _currentTween = InSequence.OnComplete(
        [Self]
        {
            if (auto* Alive = static_cast<ButtonAnimation*>(Self.Get()))
                Alive->OnTweenerComplete(false, false);
        });
}

void ButtonAnimation::OnPointerDown(const Engine::PointerEvent& /*InEvent*/)
{
    _isDown = true;
    PointerDown();
}

void ButtonAnimation::OnPointerUp(const Engine::PointerEvent& /*InEvent*/)
{
    // After a slide-off has cleared _isDown, the later release is ignored and cannot start a
    // bounce.
    if (!_isDown)
        return;
    _isDown = false;
    PointerUp();
}

void ButtonAnimation::PointerDown()
{
    if (!transformToScale)
        return;
    Run(Engine::Tween::Sequence(this).Append(ScaleTo(_startScale * pressScalePerc, pressDurationSec)).Unscaled());
}

void ButtonAnimation::PointerUp()
{
    if (!transformToScale)
        return;
    if (!isScaleUp)
    {
        // Without the bounce the button still has to come back up from its pressed scale.
        Run(Engine::Tween::Sequence(this).Append(ScaleTo(_startScale, releaseDurationSec * 0.4f)).Unscaled());
        return;
    }
    // The release time is split 60/40. With the default values and a rest scale of 1, the scale
    // goes to 1.03 in 0.18 s and back to 1 in 0.12 s.
    Run(Engine::Tween::Sequence(this)
            .Append(ScaleTo(_startScale * releaseScalePerc, releaseDurationSec * 0.6f))
            .Append(ScaleTo(_startScale, releaseDurationSec * 0.4f))
            .Unscaled());
}

void ButtonAnimation::OnPointerExit(const Engine::PointerEvent& InEvent)
{
    if (InEvent.bDragging || !_isDown || !transformToScale)
        return;
    // Only x and y are compared, and a squared distance below 1e-10 (about 0.00001 in length)
    // counts as at rest. A pointer that leaves before the press has moved the scale therefore
    // keeps _isDown set, and its release still animates. At 0.95 against 1 the squared distance is
    // 0.005, so the return runs.
    const glm::vec3 Now = transformToScale->LocalScale;
    const glm::vec2 Off(Now.x - _startScale.x, Now.y - _startScale.y);
    if (glm::dot(Off, Off) < 1e-10f)
        return;
    _isDown = false;
    Run(Engine::Tween::Sequence(this).Append(ScaleTo(_startScale, LeaveDurationSec)));
}

} // namespace Tamblo
