#pragma once
// The merge screen's button that opens the team-look panel. It is earned: while the player has played two
// counted fights or fewer it hides itself whenever its object is activated, and from the third on it stays.
// The merge screen shows it with its other elements at every return to the board, so it appears as soon as it
// is earned.

#include "framework/ui/UIButtonClick.h"

namespace Kelvarn
{

class UIChangeTeamButton : public Tamblo::UIButtonClick
{
public:
    static constexpr int FightsBeforeShown = 2;

protected:
    void OnEnableRoutine() override;
    void OnButtonClick() override;
};

} // namespace Kelvarn
