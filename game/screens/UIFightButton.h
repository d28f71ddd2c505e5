#pragma once
// The merge screen's button that starts the fight.

#include "framework/ui/UIButtonClick.h"

namespace Kelvarn
{

class UIFightButton : public Tamblo::UIButtonClick
{
protected:
    void OnButtonClick() override;
};

} // namespace Kelvarn
