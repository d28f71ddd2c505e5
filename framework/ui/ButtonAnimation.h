#pragma once
// The scale animation of a pressed button: it shrinks while held, bounces past its rest scale on release, and
// goes back quietly when the pointer slides off it while held.
// - The rest scale is the scale found when the component is created, or startScale when bSetStartScale.
// - Press and release run on unscaled time, so buttons stay lively while the game stands still; the return
//   after sliding off runs on game time, in 0.1 s. A slide-off also cancels the release bounce.
// - With isScaleUp cleared a release goes straight back to the rest scale, without the bounce.
// - Only one animation runs at a time: each new one stops the last without completing it.

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class ButtonAnimation : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerExitHandler
{
public:
    /// Seconds the return takes after the pointer slid off a held button.
    static constexpr float LeaveDurationSec = 0.1f;

    float pressScalePerc = 0.95f;
    float pressDurationSec = 0.2f;
    float releaseScalePerc = 1.03f;
    float releaseDurationSec = 0.3f;
    bool bSetStartScale = false;
    glm::vec3 startScale{1.0f};
    /// The object whose scale moves; the component's own when not set.
    Engine::Ref<Engine::Object> transformToScale;
    bool isScaleUp = true;

    static void Describe(Engine::Fields<ButtonAnimation>& InFields);

    void SetStartScale(const glm::vec3& InScale) { _startScale = InScale; }
    const glm::vec3& StartScale() const { return _startScale; }
    bool IsDown() const { return _isDown; }
    bool IsTweening() const { return _isTweeningInProgress; }

    /// Stops the running animation where it stands.
    void KillTween();
    /// Forgets the animation that just ended.
    void OnTweenerComplete(bool bInIgnored, bool bInAlsoIgnored);

    void OnPointerDown(const Engine::PointerEvent& InEvent) override;
    void OnPointerUp(const Engine::PointerEvent& InEvent) override;
    void OnPointerExit(const Engine::PointerEvent& InEvent) override;

protected:
    void OnCreate() override;
    void OnDestroy() override { KillTween(); }
    virtual void PointerDown();
    virtual void PointerUp();

private:
    /// Starts InSequence as the one running animation.
    void Run(Engine::SequenceHandle InSequence);
    Engine::TweenHandle ScaleTo(const glm::vec3& InScale, float InSeconds) const;

    glm::vec3 _startScale{1.0f};
    Engine::SequenceHandle _currentTween;
    bool _isDown = false;
    bool _isTweeningInProgress = false;
};

} // namespace Tamblo
