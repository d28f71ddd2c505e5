/*
 * Maps a value to the horizontal anchors of a fill and a handle, and a pointer position back to a
 * value. SetRange and the pointer both go through SetValue, which stores by way of
 * SetValueWithoutNotify and raises the event if the stored value changed.
 */
#include "engine/ui/Slider.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine
{

void Slider::Describe(Fields<Slider>& InFields)
{
    InFields.Inherit<Selectable>()
        .Add("Value", &Slider::Value)
        .Add("MinValue", &Slider::Min)
        .Add("MaxValue", &Slider::Max)
        .Add("FillRect", &Slider::FillRect)
        .Add("HandleRect", &Slider::HandleRect);
}

float Slider::Clamped(float InValue) const
{
    // The range may run backwards, with Min above Max, while std::clamp needs its bounds in order.
    const float Low = std::min(Min, Max);
    const float High = std::max(Min, Max);
    return std::clamp(InValue, Low, High);
}

void Slider::SetValue(float InValue)
{
    const float Old = Value;
    SetValueWithoutNotify(InValue);
    // Compares after clamping: asking for 5 while standing at a maximum of 1 raises nothing.
    if (Value != Old)
        EventOnValueChanged.Raise(Value);
}

void Slider::SetValueWithoutNotify(float InValue)
{
    Value = Clamped(InValue);
    ShowValue();
}

void Slider::SetRange(float InMin, float InMax)
{
    Min = InMin;
    Max = InMax;
    // Brings the old value into the new range, and notifies if that moved it.
    SetValue(Value);
}

float Slider::NormalizedValue() const
{
    if (Max == Min)
        return 0.0f;
    // Both differences change sign in a backward range, so it works too: from 10 to 0, a value of
    // 8 gives -2 / -10 = 0.2.
    return std::clamp((Clamped(Value) - Min) / (Max - Min), 0.0f, 1.0f);
}

void Slider::ShowValue()
{
    const float Share = NormalizedValue();
    if (RectTransform* Fill = FillRect.Get())
    {
        Fill->AnchorMin.x = 0.0f;
        Fill->AnchorMax.x = Share;
    }
    if (RectTransform* Handle = HandleRect.Get())
        Handle->AnchorMin.x = Handle->AnchorMax.x = Share;
}

void Slider::OnEnable()
{
    Value = Clamped(Value);
    ShowValue();
}

void Slider::OnLateUpdate(float /*InDelta*/)
{
    // Repeated each frame so that a fill or handle assigned after enabling also gets its anchors.
    ShowValue();
}

void Slider::FollowPointer(const PointerEvent& InEvent)
{
    if (!IsInteractable())
        return;
    UiSystem* Ui = GetWorld().Service<UiSystem>();
    const RectTransform* Track = nullptr;
    // The fill's parent is measured because the fill itself changes width with the value.
    if (const RectTransform* Fill = FillRect.Get(); Fill && Fill->Owner().Parent())
        Track = Fill->Owner().Parent()->Find<RectTransform>();
    if (!Track)
        Track = Owner().Find<RectTransform>();
    if (!Ui || !Track)
        return;
    const std::optional<glm::vec2> Local = Ui->ScreenToLocal(*Track, InEvent.Position);
    const float Width = Track->Size().x;
    if (!Local || Width <= 0.0f)
        return;
    // On a track from -100 to 100, a local x of 50 gives 150 / 200 = 0.75, which is 7.5 in a range
    // of 0 to 10.
    const float Share = std::clamp((Local->x - Track->Rect().Min.x) / Width, 0.0f, 1.0f);
    SetValue(Min + (Max - Min) * Share);
}

void Slider::OnPointerDown(const PointerEvent& InEvent)
{
    // The base goes first, so listeners hear of the press before the value changes.
    Selectable::OnPointerDown(InEvent);
    FollowPointer(InEvent);
}

void Slider::OnDrag(const PointerEvent& InEvent)
{
    FollowPointer(InEvent);
}

} // namespace Engine
