#pragma once
// The settings panel's leave button, shown only during a fight: it ends the fight with EXIT and closes the
// panel, whose closing fade resumes the paused fight.

#include "framework/ui/UIButtonClick.h"

namespace Kelvarn
{

class UILeaveFightButton : public Tamblo::UIButtonClick
{
protected:
    void OnButtonClick() override;
};

} // namespace Kelvarn
