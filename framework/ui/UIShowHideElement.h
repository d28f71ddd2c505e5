#pragma once
// The animated show and hide of one screen element: its anchored position and/or its scale tween between a
// hidden and a shown pose, on unscaled time.
// - Show activates the element and stops whatever was tweening it, so a show during a hide keeps it active.
// - Hide leaves running tweens alone; with bDisableAfterHide the element is deactivated as soon as the first of
//   its hide tweens completes. An element that neither moves nor scales only activates, and never hides.
// - A hiding element takes no presses: its controls are gated off from the start of a hide to the next show.
// - The scale grows from where it stands: a show never resets it to the hidden scale.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
class CanvasGroup;
class RectTransform;
template <class T>
class Fields;
} // namespace Engine

namespace Tamblo
{

class UIShowHideElement : public Engine::Component
{
public:
    bool bMove = false;
    glm::vec2 HiddenPosition{0.0f};
    glm::vec2 ShownPosition{0.0f};
    bool bScale = false;
    glm::vec3 HiddenScale{0.0f};
    glm::vec3 ShownScale{0.0f};
    float Duration = 0.3f;
    float Delay = 0.0f;
    Engine::EEase Ease = Engine::EEase::OutQuad;
    bool bDisableAfterHide = true;

    static void Describe(Engine::Fields<UIShowHideElement>& InFields);

    /// With bInFromHidden the move starts again from HiddenPosition; otherwise from where the element stands.
    void Show(bool bInFromHidden);
    /// With bInFromShown the move starts from ShownPosition; otherwise from where the element stands.
    void Hide(bool bInFromShown);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool TakeRect();
    void StopTweens();
    void DisableAfterHide();
    void GatePresses(bool bInOpen);

    Engine::Ref<Engine::RectTransform> Rect;
    /// A group of the element's own, added on its first hide, that gates its controls; a designer's group on
    /// the same object is left alone.
    Engine::Ref<Engine::CanvasGroup> Gate;
};

} // namespace Tamblo
