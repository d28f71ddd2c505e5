#pragma once
// A control that shows a value between MinValue and MaxValue, left to right: the fill stretches from the left
// of its parent to the value, and the handle stands at it. While interactable a press or a drag sets the value
// where the pointer is along the fill's parent (or the slider itself when it has no fill). The value always
// keeps to the range; setting it to what it is raises nothing.

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine
{

class Slider : public Selectable, public IDragHandler
{
public:
    Event<float> EventOnValueChanged;
    Ref<RectTransform> FillRect;
    Ref<RectTransform> HandleRect;

    static void Describe(Fields<Slider>& InFields);

    float GetValue() const { return Value; }
    void SetValue(float InValue);
    void SetValueWithoutNotify(float InValue);
    float MinValue() const { return Min; }
    float MaxValue() const { return Max; }
    void SetRange(float InMin, float InMax);
    /// The value as a share of the range, 0 to 1.
    float NormalizedValue() const;

    void OnPointerDown(const PointerEvent& InEvent) override;
    void OnDrag(const PointerEvent& InEvent) override;

protected:
    void OnEnable() override;
    void OnLateUpdate(float InDelta) override;

private:
    float Clamped(float InValue) const;
    void ShowValue();
    void FollowPointer(const PointerEvent& InEvent);

    float Value = 0.0f;
    float Min = 0.0f;
    float Max = 1.0f;
};

} // namespace Engine
