#pragma once
// The fade of a panel's dimming background, for the panels that close once it has faded out.

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <glm/vec4.hpp>

namespace Kelvarn
{

/// Tweens InBackground to InColor over InSeconds, then calls InThen on InPanel if it still exists; at once
/// when there is no background to fade.
template <class C>
void FadeBackgroundThen(const Engine::Ref<Engine::Image>& InBackground, const glm::vec4& InColor, float InSeconds,
                        C& InPanel, void (C::*InThen)())
{
    const Engine::TweenHandle Fade = Engine::Tween::Color(InBackground, InColor, InSeconds);
    if (!Fade)
    {
        (InPanel.*InThen)();
        return;
    }
    const Engine::Ref<C> Self(&InPanel);
    Fade.OnComplete(
        [Self, InThen]
        {
            if (C* Live = Self.Get())
                (Live->*InThen)();
        });
}

} // namespace Kelvarn
