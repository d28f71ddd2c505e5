/*
 * Offers one more squad for a rewarded advertisement. A press first asks BoardTakesASquad, then
 * hands OnAdResult to ShowRewardedAd as the callback. A watched advertisement adds the entry to
 * the merge state and hides the panel.
 */
#include "game/screens/lobby/UIUnitADdPanel.h"

#include "engine/core/JsonFields.h"
#include "framework/locale/Locale.h"
#include "game/board/MergeController.h"
#include "game/board/MergeGameStateController.h"
#include "game/board/MergeGrid.h"
#include "game/flow/Constants.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/ShowRewardedAd.h"
#include "game/screens/UI.h"

namespace Kelvarn
{
namespace
{
/// False, with the no-space message, while the merge state's board has no free cell.
bool BoardTakesASquad()
{
    // A missing mode, merge state, board or grid counts as having room, so only a grid that
    // reports no place holds the press back. The message additionally needs the UI root; without
    // it the answer is still false.
    TheGameMode* Mode = TheGameMode::Exist() ? &TheGameMode::I() : nullptr;
    const MergeGameStateController* Merge = Mode ? Mode->MergeStateCtr() : nullptr;
    const MergeController* Board = Merge ? Merge->MController.Get() : nullptr;
    const MergeGrid* Grid = Board ? Board->MGrid.Get() : nullptr;
    if (!Grid || Grid->HasPlace())
        return true;
    if (UI* Root = Mode->UI.Get())
        Root->ShowPopupMessage(Tamblo::Locale::GetText("SID_NO_GRID_SPACE_AVAILABLE"));
    return false;
}
} // namespace

void UIUnitADdPanel::Describe(Engine::Fields<UIUnitADdPanel>& InFields)
{
    InFields.Inherit<UIFightEntryPanelBase>().Add("m_button", &UIUnitADdPanel::m_button);
}

void UIUnitADdPanel::Init()
{
    UIFightEntryPanelBase::Init();
    Listen(m_button.Get(), &UIUnitADdPanel::OnButtonClick);
}

void UIUnitADdPanel::OnShowRoutine()
{
    UIFightEntryPanelBase::OnShowRoutine();
    ToggleButton(m_button.Get(), true);
}

void UIUnitADdPanel::OnHideRoutine()
{
    UIFightEntryPanelBase::OnHideRoutine();
    ToggleButton(m_button.Get(), false);
}

void UIUnitADdPanel::OnButtonClick()
{
    if (!BoardTakesASquad())
        return;
    ShowRewardedAd(*this, Constants::ADPlacement::UnitOfferAdd, m_button.Get(), &UIUnitADdPanel::OnAdResult);
}

void UIUnitADdPanel::OnAdResult(bool bInResult)
{
    // Done before the result is looked at, so a skipped advertisement leaves a button that can be
    // pressed again.
    if (Engine::Button* Control = m_button.Get())
        Control->SetInteractable(true);
    if (!bInResult)
        return;
    // Looked up anew, since the merge state may have gone while the advertisement ran; the panel
    // then closes without adding anything.
    if (MergeGameStateController* Merge = TheGameMode::Exist() ? TheGameMode::I().MergeStateCtr() : nullptr)
        Merge->AddEntry(m_entryId, m_entryLvl);
    OnHideRoutine();
}

} // namespace Kelvarn
