#pragma once
// A control that raises a click when it is pressed and released without a drag while interactable.
// The press animation and the click sound are separate components that listen to it.

#include "engine/ui/Selectable.h"

namespace Engine
{

class Button : public Selectable, public IPointerClickHandler
{
public:
    Event<> EventOnClick;

    static void Describe(Fields<Button>& InFields);

    void OnPointerClick(const PointerEvent& InEvent) override;
};

} // namespace Engine
