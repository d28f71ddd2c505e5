#pragma once
// One short message: Show puts the (translated) text on the label, shows the body from its hidden pose and
// hides it again 1.2 s of unscaled time after the last text shown on it. It does not use the panel animation.

#include "engine/async/Task.h"
#include "framework/ui/Panel.h"

#include <string>

namespace Engine
{
class Label;
}

namespace Tamblo
{
class UIShowHideElement;

class UIPopupMessage : public Panel
{
public:
    static constexpr float LifeSeconds = 1.2f;

    Engine::Ref<Engine::Label> Description;
    Engine::Ref<UIShowHideElement> SHE;

    static void Describe(Engine::Fields<UIPopupMessage>& InFields);

    using Panel::Show;
    void Show(const std::string& InSID);
    void Hide();

private:
    void StopCountdown();
    Engine::Routine HideDelayCroutine(float InDelay, Engine::CancelToken InToken);

    Engine::Routine HideDelayCroutineHandle;
    Engine::CancelSource CountdownStop;
};

} // namespace Tamblo
