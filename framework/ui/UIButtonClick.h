#pragma once
// The base of every stand-alone button component: it binds the button control on its own object to one
// virtual operation, OnButtonClick, while the component is enabled. A click therefore reaches a subclass only
// while it is enabled, and a component that is disabled and enabled again listens exactly once.
// A subclass overrides the routines below; the base versions do the binding and must be called by overrides
// that keep it.

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Tamblo
{

class UIButtonClick : public Engine::Component
{
public:
    /// The button control of the same object, taken when the component is created; none without one.
    Engine::Ref<Engine::Button> MyButton;

    /// Adds (bOn) or removes this component's click listener on MyButton; nothing without a button.
    void ToggleClickListener(bool bOn);

protected:
    virtual void OnEnableRoutine();
    virtual void OnDisableRoutine();
    virtual void OnAwakeRoutine();
    /// What a click does; the base only warns that a subclass forgot it.
    virtual void OnButtonClick();

    void OnCreate() override { OnAwakeRoutine(); }
    void OnEnable() override { OnEnableRoutine(); }
    void OnDisable() override { OnDisableRoutine(); }

private:
    void HandleClick() { OnButtonClick(); }
};

} // namespace Tamblo
