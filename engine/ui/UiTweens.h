#pragma once
// Tweens of the screens' properties, beside the library's transform tweens: an element's anchored position, a
// graphic's colour or alpha, a group's alpha, an image's fill and a slider's value. Each fights only tweens of
// the same property (a fade and a colour tween of one graphic are one property), and does nothing when its
// target is missing. A slider's value tween sets the value as a player would, so it is heard.

#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine
{
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

namespace Tween
{
TweenHandle AnchorMove(const Ref<RectTransform>& InTarget, const glm::vec2& InEnd, float InDuration);
TweenHandle Color(const Ref<Graphic>& InTarget, const glm::vec4& InEnd, float InDuration);
TweenHandle Fade(const Ref<Graphic>& InTarget, float InEndAlpha, float InDuration);
TweenHandle Fade(const Ref<CanvasGroup>& InTarget, float InEndAlpha, float InDuration);
TweenHandle Fill(const Ref<Image>& InTarget, float InEndAmount, float InDuration);
TweenHandle Value(const Ref<Slider>& InTarget, float InEnd, float InDuration);
} // namespace Tween

} // namespace Engine
