#pragma once
// A close button inside a squad panel or the team-look panel: a press hides the nearest of them above it.

#include "framework/ui/UIButtonClick.h"

namespace Kelvarn
{

class UIPanelCloseButton : public Tamblo::UIButtonClick
{
protected:
    void OnButtonClick() override;
};

} // namespace Kelvarn
