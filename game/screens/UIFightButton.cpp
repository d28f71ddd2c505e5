/*
 * A click calls the game mode's FightStatePlease, if a game mode exists.
 */
#include "game/screens/UIFightButton.h"

#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{

void UIFightButton::OnButtonClick()
{
    if (TheGameMode::Exist())
        TheGameMode::I().FightStatePlease();
}

} // namespace Kelvarn
