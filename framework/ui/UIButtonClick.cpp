/*
 * Subscribes the component to its button's click on enable and unsubscribes it on disable.
 * OnAwakeRoutine has to find the button before the first enable, since ToggleClickListener does
 * nothing without one. Add and Remove must name the same object and method to match.
 */
#include "framework/ui/UIButtonClick.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace Tamblo
{

void UIButtonClick::ToggleClickListener(bool bOn)
{
    Engine::Button* Target = MyButton.Get();
    if (!Target)
        return;
    if (bOn)
        Target->EventOnClick.Add(this, &UIButtonClick::HandleClick);
    else
        Target->EventOnClick.Remove(this, &UIButtonClick::HandleClick);
}

void UIButtonClick::OnEnableRoutine()
{
    ToggleClickListener(true);
}

void UIButtonClick::OnDisableRoutine()
{
    ToggleClickListener(false);
}

void UIButtonClick::OnAwakeRoutine()
{
    MyButton = Engine::Ref<Engine::Button>(Owner().Find<Engine::Button>());
}

void UIButtonClick::OnButtonClick()
{
    Engine::Log::Warning("Implement method in inherited scripts...", &Owner());
}

} // namespace Tamblo
