/*
 * Links a button press to the player's inventory and shows the item on offer in a counter.
 */
#include "game/screens/lobby/UIDEBUG_AddItemButton.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UIResourceView.h"

namespace Kelvarn
{

void UIDEBUG_AddItemButton::Describe(Engine::Fields<UIDEBUG_AddItemButton>& InFields)
{
    InFields.Add("AddMe", &UIDEBUG_AddItemButton::AddMe);
}

void UIDEBUG_AddItemButton::OnEnableRoutine()
{
    UIButtonClick::OnEnableRoutine();
    // The counter is optional; it is given the same AddMe that a press adds, so both agree.
    if (UIResourceView* Counter = Owner().FindInChildren<UIResourceView>(true))
        Counter->BeginPlay(&AddMe);
}

void UIDEBUG_AddItemButton::OnButtonClick()
{
    // A press does nothing without a game mode or without a user profile.
    if (!TheGameMode::Exist())
        return;
    if (UserController* Profile = TheGameMode::I().User())
        Profile->AddItem(AddMe);
}

} // namespace Kelvarn
