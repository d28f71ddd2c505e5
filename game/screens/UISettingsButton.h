#pragma once
// Opens the settings panel of the screen root.

#include "framework/ui/UIButtonClick.h"

namespace Kelvarn
{

class UISettingsButton : public Tamblo::UIButtonClick
{
protected:
    void OnButtonClick() override;
};

} // namespace Kelvarn
