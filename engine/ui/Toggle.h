#pragma once
// A control that a click turns on and off. Its check graphic is drawn only while it is on. Setting the state
// to what it already is raises nothing.

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine
{

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    Event<bool> EventOnValueChanged;
    Ref<Graphic> CheckGraphic;

    static void Describe(Fields<Toggle>& InFields);

    bool IsOn() const { return bIsOn; }
    void SetIsOn(bool bInOn);
    void SetIsOnWithoutNotify(bool bInOn);

    void OnPointerClick(const PointerEvent& InEvent) override;

protected:
    void OnEnable() override;

private:
    void ShowState();

    bool bIsOn = true;
};

} // namespace Engine
