#pragma once
// The merge screen's button that starts the fight, or, when the player is short of consumables, opens the
// pre-fight offer, which starts it when it closes. It does either only while the board's state is current.

#include "framework/ui/UIButtonClick.h"

namespace Kelvarn
{

class UIFightButton : public Tamblo::UIButtonClick
{
protected:
    void OnButtonClick() override;
};

} // namespace Kelvarn
