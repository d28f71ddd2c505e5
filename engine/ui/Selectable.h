#pragma once
// The base of the controls a player presses: buttons, toggles, sliders. A control is interactable while its
// own flag is set, it is enabled, and every canvas group above it allows interaction. Its pointer events are
// raised only while it is interactable, except that an up or an exit always follows a down or an enter that
// was raised, so listeners see them in pairs.

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

namespace Engine
{
template <class T>
class Fields;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    Event<const PointerEvent&> EventOnPointerDown;
    Event<const PointerEvent&> EventOnPointerUp;
    Event<const PointerEvent&> EventOnPointerEnter;
    Event<const PointerEvent&> EventOnPointerExit;

    static void Describe(Fields<Selectable>& InFields);

    bool IsInteractable() const;
    bool GetInteractable() const { return bInteractable; }
    void SetInteractable(bool bInValue) { bInteractable = bInValue; }
    bool IsPressed() const { return bPressed; }
    bool IsHovered() const { return bHovered; }

    void OnPointerDown(const PointerEvent& InEvent) override;
    void OnPointerUp(const PointerEvent& InEvent) override;
    void OnPointerEnter(const PointerEvent& InEvent) override;
    void OnPointerExit(const PointerEvent& InEvent) override;

protected:
    void OnDisable() override;

private:
    bool bInteractable = true;
    bool bPressed = false;
    bool bHovered = false;
};

} // namespace Engine
