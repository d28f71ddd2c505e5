/*
 * Builds tweens out of a getter and a setter that each hold a Ref to the component and look it up
 * again when they run, so a component that dies mid-tween is skipped rather than written to. Plain
 * fields share FieldTween; a graphic's alpha and a slider's value have closures of their own,
 * since one is a single channel of a field and the other goes through GetValue and SetValue. A
 * target already missing at the call gives an empty handle and no tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Engine::Tween
{
namespace
{
/// A tween of one field of a component, keyed by the field.
template <class C, class V>
TweenHandle FieldTween(const Ref<C>& InTarget, V C::*InField, const V& InEnd, float InDuration)
{
    C* Target = InTarget.Get();
    if (!Target)
        return {};
    // The closures run after this call has returned, so they carry a Ref of their own by value. A
    // dead target reads as V{} and swallows writes.
    const Ref<C> Held = InTarget;
    return To<V>(
        Ref<Entity>(InTarget), KeyOf(Target->*InField), [Held, InField] { return Held ? (*Held).*InField : V{}; },
        [Held, InField](V InValue)
        {
            if (C* Live = Held.Get())
                Live->*InField = InValue;
        },
        InEnd, InDuration);
}
} // namespace

TweenHandle AnchorMove(const Ref<RectTransform>& InTarget, const glm::vec2& InEnd, float InDuration)
{
    return FieldTween(InTarget, &RectTransform::AnchoredPosition, InEnd, InDuration);
}

TweenHandle Color(const Ref<Graphic>& InTarget, const glm::vec4& InEnd, float InDuration)
{
    return FieldTween(InTarget, &Graphic::Color, InEnd, InDuration);
}

// Keyed by the whole Color, not by its w, so that it shares a key with Color's tween. Only w is
// written, so a fade leaves red, green and blue as they are.
TweenHandle Fade(const Ref<Graphic>& InTarget, float InEndAlpha, float InDuration)
{
    const Graphic* Target = InTarget.Get();
    if (!Target)
        return {};
    const Ref<Graphic> Held = InTarget;
    return To<float>(
        Ref<Entity>(InTarget), KeyOf(Target->Color), [Held] { return Held ? Held->Color.w : 0.0f; },
        [Held](float InAlpha)
        {
            if (Graphic* Live = Held.Get())
                Live->Color.w = InAlpha;
        },
        InEndAlpha, InDuration);
}

TweenHandle Fade(const Ref<CanvasGroup>& InTarget, float InEndAlpha, float InDuration)
{
    return FieldTween(InTarget, &CanvasGroup::Alpha, InEndAlpha, InDuration);
}

TweenHandle Fill(const Ref<Image>& InTarget, float InEndAmount, float InDuration)
{
    return FieldTween(InTarget, &Image::FillAmount, InEndAmount, InDuration);
}

TweenHandle Value(const Ref<Slider>& InTarget, float InEnd, float InDuration)
{
    const Slider* Target = InTarget.Get();
    if (!Target)
        return {};
    const Ref<Slider> Held = InTarget;
    // The value is the slider's one animated property; the slider itself names it.
    return To<float>(
        Ref<Entity>(InTarget), KeyOf(*Target), [Held] { return Held ? Held->GetValue() : 0.0f; },
        [Held](float InValue)
        {
            if (Slider* Live = Held.Get())
                Live->SetValue(InValue);
        },
        InEnd, InDuration);
}

} // namespace Engine::Tween
