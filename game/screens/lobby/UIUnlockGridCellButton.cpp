/*
 * Supplies the cell-unlock rules to the priced button. Both ways of paying end in the merge
 * state's UnlockCell, with true for the advertisement and false for the purchase.
 */
#include "game/screens/lobby/UIUnlockGridCellButton.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "game/board/MergeGameStateController.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{
namespace
{
// Without a game mode or a profile the answer is false, which hides the button and refuses the
// advertisement's grant.
bool HasLockedCell()
{
    const UserController* Profile = TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
    return Profile && Profile->LockedCellsAmount() > 0;
}
} // namespace

void UIUnlockGridCellButton::Describe(Engine::Fields<UIUnlockGridCellButton>& InFields)
{
    InFields.Inherit<UIPricedButton>();
}

void UIUnlockGridCellButton::Refresh(const Tamblo::Item& InNewCost)
{
    // Set on every refresh, so the button also comes back when the profile has locked cells again.
    Owner().SetActive(HasLockedCell());
    UIPricedButton::Refresh(InNewCost);
}

void UIUnlockGridCellButton::OnButtonClick()
{
    if (!TheGameMode::Exist() || !TheGameMode::I().MergeStateCtr())
    {
        Engine::Log::Error("Something went wrong here! Please fix it!", &Owner());
        return;
    }
    Press();
}

bool UIUnlockGridCellButton::IsAffordable() const
{
    return KelvarnStatics::UserHasResForCellUnlock();
}

std::string_view UIUnlockGridCellButton::Placement() const
{
    return Constants::ADPlacement::CellUnlockButton;
}

// Asks the profile at the time of the call instead of relying on what the last Refresh showed.
bool UIUnlockGridCellButton::CanGrantForAd()
{
    return HasLockedCell();
}

void UIUnlockGridCellButton::GrantForAd()
{
    TheGameMode::I().MergeStateCtr()->UnlockCell(true);
}

void UIUnlockGridCellButton::Buy()
{
    TheGameMode::I().MergeStateCtr()->UnlockCell(false);
}

} // namespace Kelvarn
