/*
 * Fills in the squad-specific answers for the priced button. A click is passed to the base's Press
 * once a game mode is known to exist, and the overrides supply the affordability test, the
 * placement, the check before an advertisement, and the two ways of getting a squad, as a bonus
 * entry or by purchase.
 */
#include "game/screens/lobby/UIAddUnitButton.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "framework/locale/Locale.h"
#include "game/board/MergeGameStateController.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"

namespace Kelvarn
{
namespace
{
constexpr std::string_view NoSpaceText = "SID_NO_GRID_SPACE_AVAILABLE";
} // namespace

void UIAddUnitButton::Describe(Engine::Fields<UIAddUnitButton>& InFields)
{
    // This class has no described fields of its own, so it registers only those of its base.
    InFields.Inherit<UIPricedButton>();
}

void UIAddUnitButton::OnButtonClick()
{
    if (!TheGameMode::Exist())
    {
        Engine::Log::Error("Somethign went wrong here! Please fix it!", &Owner());
        return;
    }
    Press();
}

bool UIAddUnitButton::IsAffordable() const
{
    return KelvarnStatics::UserHasResForUnitFromButton();
}

std::string_view UIAddUnitButton::Placement() const
{
    return Constants::ADPlacement::AddUnitButton;
}

bool UIAddUnitButton::CanGrantForAd()
{
    TheGameMode& Mode = TheGameMode::I();
    const MergeGameStateController* Merge = Mode.MergeStateCtr();
    // Away from the board the refusal is silent; only a full board, further down, explains itself
    // with a message.
    if (!Merge)
        return false;
    // Asked beforehand so that no advertisement is offered for a squad that has nowhere to go.
    if (Merge->BoardHasPlace())
        return true;
    if (UI* Root = Mode.UI.Get())
        Root->ShowPopupMessage(Tamblo::Locale::GetText(NoSpaceText));
    return false;
}

void UIAddUnitButton::GrantForAd()
{
    TheGameMode::I().MergeStateCtr()->AddBonusFightEntry(1);
}

void UIAddUnitButton::Buy()
{
    // Without a current merge state the purchase is dropped and nothing is bought.
    if (MergeGameStateController* Merge = TheGameMode::I().MergeStateCtr())
        Merge->BuyEntry();
}

} // namespace Kelvarn
