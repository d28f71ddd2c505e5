/*
 * Carries the consumable offer from its opening to the start of the fight. Show scales the
 * configured items by the stored multiplier and then stores the next step. The "get all" button
 * leads through an advertisement to OnADResult, which pays RewardItems and schedules the close.
 * That delayed close and the close button meet in OnCloseClick, where bOpen lets only the first
 * through. The same flag tells the end of a fade whether the panel was opened again meanwhile.
 */
#include "game/screens/lobby/UIAddConsumableForADPanel.h"

#include "engine/assets/Catalogue.h"
#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Numbers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/persistence/Persistence.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/flow/Constants.h"
#include "game/flow/config/Configs.h"
#include "game/flow/config/ConsumablesConfig.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/PanelFade.h"
#include "game/screens/ShowRewardedAd.h"
#include "game/screens/UI.h"
#include "game/screens/lobby/UIAddConsumableEntry.h"

namespace Kelvarn
{
namespace
{
/// The stored multiplier; -1 before the first offer was shown.
int StoredMultiplier()
{
    return Tamblo::Persistence::GetEncrypted<int>(Constants::SaveKeys::AllConsumablesAmountMultiplier, -1);
}
} // namespace

void UIAddConsumableForADPanel::Describe(Engine::Fields<UIAddConsumableForADPanel>& InFields)
{
    InFields.Add("Background", &UIAddConsumableForADPanel::Background)
        .Add("InnerPanelShowHide", &UIAddConsumableForADPanel::InnerPanelShowHide)
        .Add("CloseButton", &UIAddConsumableForADPanel::CloseButton)
        .Add("RewardParent", &UIAddConsumableForADPanel::RewardParent)
        .Add("GetAllButton", &UIAddConsumableForADPanel::GetAllButton)
        .Add("EntryPrefab", &UIAddConsumableForADPanel::EntryPrefab);
}

void UIAddConsumableForADPanel::BeginPlay()
{
    if (Engine::Button* Close = CloseButton.Get())
        Close->EventOnClick.Add(this, &UIAddConsumableForADPanel::OnCloseClick);
    if (Engine::Button* GetAll = GetAllButton.Get())
        GetAll->EventOnClick.Add(this, &UIAddConsumableForADPanel::OnGetAllClick);
    // Builds the entries ahead of the first opening without moving the multiplier on, which only
    // Show does.
    RefreshReward(GetCurrentRewardMultiplier());
    // The colour has to be read before Hide, whose fade takes the background to zero; Show fades
    // back to this value.
    if (const Engine::Image* Dim = Background.Get())
        DefaultBGColor = Dim->Color;
    Hide();
}

void UIAddConsumableForADPanel::Show()
{
    // The offer is filled before the multiplier advances. With 2 stored, the player sees x2 and 3
    // is saved; in the other order this offer would already be x3.
    RefreshReward(GetCurrentRewardMultiplier());
    UpdateRewardMultiplier();
    // Set before anything else is shown, so that a fade still running from an earlier Hide finds
    // the panel open and leaves it active.
    bOpen = true;
    Owner().SetActive(true);
    Engine::Tween::Color(Background, DefaultBGColor, FadeSeconds);
    if (Tamblo::UIShowHideElement* Body = InnerPanelShowHide.Get())
        Body->Show(false);
}

void UIAddConsumableForADPanel::Hide()
{
    // Cleared before the fade starts, because OnHidden deactivates the panel only when this is
    // false.
    bOpen = false;
    if (Tamblo::UIShowHideElement* Body = InnerPanelShowHide.Get())
        Body->Hide(false);
    FadeBackgroundThen(Background, glm::vec4(0.0f), FadeSeconds, *this, &UIAddConsumableForADPanel::OnHidden);
}

void UIAddConsumableForADPanel::OnHidden()
{
    // A show that came during the fade keeps the panel.
    if (!bOpen)
        Owner().SetActive(false);
}

int UIAddConsumableForADPanel::GetCurrentRewardMultiplier()
{
    const int Stored = StoredMultiplier();
    // Both -1 and 1 mean x1 here, as does any other value below 2.
    return Stored < 2 ? 1 : Stored;
}

void UIAddConsumableForADPanel::UpdateRewardMultiplier()
{
    // From a fresh save the stored value goes -1, 2, 3, 5 and then stays at 5. The default branch
    // covers 3, 5 and unexpected values alike.
    int Next = 5;
    switch (StoredMultiplier())
    {
    case -1:
    case 1:
        Next = 2;
        break;
    case 2:
        Next = 3;
        break;
    default:
        break;
    }
    Tamblo::Persistence::SaveEncrypted<int>(Constants::SaveKeys::AllConsumablesAmountMultiplier, Next);
}

std::optional<std::vector<Tamblo::Item>> UIAddConsumableForADPanel::GetAvailableConsumables()
{
    return Configs::Exist() ? ConsumablesConfig::GetItemsForUIAddConsumablesForADPanel() : std::nullopt;
}

void UIAddConsumableForADPanel::RefreshReward(int InRewardMultiplier)
{
    // The amounts are fetched again before each scaling, so refreshing at x2 and later at x3 gives
    // three times the configured amount, not six.
    RewardItems = GetAvailableConsumables();
    if (!RewardItems)
        return;
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    // Without a RewardParent the entries go directly under the panel.
    Engine::Object* Parent = RewardParent ? RewardParent.Get() : &Owner();
    for (std::size_t Index = 0; Index < RewardItems->size(); ++Index)
    {
        Tamblo::Item& Offered = (*RewardItems)[Index];
        Offered.Amount = Engine::SaturatingMul(Offered.Amount, InRewardMultiplier);
        if (Index >= Entries.size())
        {
            Engine::Object* Made = Assets ? Assets->InstantiateNow(EntryPrefab, Parent) : nullptr;
            // A failed instantiation still adds an empty Ref. Entries and RewardItems are matched
            // by index, and a skipped slot would shift every later item.
            Entries.emplace_back(Made ? Made->Find<UIAddConsumableEntry>() : nullptr);
        }
        if (UIAddConsumableEntry* Entry = Entries[Index].Get())
            Entry->Refresh(&Offered);
    }
}

void UIAddConsumableForADPanel::OnGetAllClick()
{
    ShowRewardedAd(*this, Constants::ADPlacement::ConsumableCombo, GetAllButton.Get(),
                   &UIAddConsumableForADPanel::OnADResult);
}

void UIAddConsumableForADPanel::OnADResult(bool bInResult)
{
    TheGameMode* Mode = TheGameMode::Exist() ? &TheGameMode::I() : nullptr;
    // Only the board pays: a result that comes after it was left gives nothing.
    if (bInResult && RewardItems && Mode && Mode->MergeStateCtr() && Mode->User())
    {
        // Pays the amounts scaled at the last refresh, the ones on display. The saved multiplier
        // cannot be used here, as Show has already moved it on.
        for (std::size_t Index = 0; Index < RewardItems->size(); ++Index)
        {
            const UIAddConsumableEntry* Entry = Index < Entries.size() ? Entries[Index].Get() : nullptr;
            // A missing entry changes only where the flight starts, which is then the panel
            // itself; the item is paid regardless.
            const glm::vec3 From = Entry ? Entry->Owner().Position() : Owner().Position();
            const Tamblo::Item Paid = (*RewardItems)[Index];
            Mode->User()->AddItem(Paid);
            if (UI* Root = Mode->UI.Get())
                static_cast<void>(Root->ShowResVFX(Paid, From));
        }
        // Reset only after a payment, so a declined or unpaid offer keeps its step. A stored 1
        // makes the next offer x1 and saves 2, just as -1 does.
        Tamblo::Persistence::SaveEncrypted<int>(Constants::SaveKeys::AllConsumablesAmountMultiplier, 1);
    }
    // Scheduled whatever the result was, so an unwatched advertisement also closes the offer and
    // leads to the fight.
    static_cast<void>(CloseWithDelay());
    if (Engine::Button* GetAll = GetAllButton.Get())
        GetAll->SetInteractable(true);
}

Engine::Task<> UIAddConsumableForADPanel::CloseWithDelay()
{
    co_await Engine::Delay(CloseDelaySeconds, TheGameMode::GetCancellationToken());
    OnCloseClick();
}

void UIAddConsumableForADPanel::OnCloseClick()
{
    // One closing starts one fight: a second press, or the delayed close after it, does nothing.
    if (!std::exchange(bOpen, false))
        return;
    Hide();
    // Requested right after the fade is started, without waiting for OnHidden.
    if (TheGameMode::Exist())
        TheGameMode::I().FightStatePlease();
}

} // namespace Kelvarn
