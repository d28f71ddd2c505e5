#pragma once
// The help offer of a fight going badly: a rewarded advertisement that calls reinforcements. Hidden from its
// first frame; the fight screen slides it in and out, and a granted advertisement spawns the help and slides
// it out. A skipped one leaves it on screen, pressable again.

#include "engine/core/Ref.h"
#include "framework/ui/UIButtonClick.h"

namespace Tamblo
{
class UIShowHideElement;
}

namespace Kelvarn
{

class UIFightHelpButton : public Tamblo::UIButtonClick
{
public:
    void Show();
    void Hide();
    void OnAdResult(bool bInResult);

protected:
    void OnAwakeRoutine() override;
    void OnStart() override;
    void OnButtonClick() override;

private:
    Engine::Ref<Tamblo::UIShowHideElement> m_showHide;
};

} // namespace Kelvarn
