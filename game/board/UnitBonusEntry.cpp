/*
 * Offers bonus squads for a rewarded advertisement. Each enabling draws the amount for this
 * showing and stores the next one; a tap shows the advertisement, and its result comes back
 * through a callback that grants the squads and frees the button. BonusUnitsAmount links these
 * steps: the amount granted is the one on display, not the one already saved for later.
 */
#include "game/board/UnitBonusEntry.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Button.h"
#include "framework/persistence/Persistence.h"
#include "game/board/MergeGameStateController.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{

void UnitBonusEntry::Describe(Engine::Fields<UnitBonusEntry>& InFields)
{
    InFields.Add("MyButton", &UnitBonusEntry::MyButton)
        .Add("DefaultObject", &UnitBonusEntry::DefaultObject)
        .Add("MultipliedObject", &UnitBonusEntry::MultipliedObject)
        .Add("MultiplierText", &UnitBonusEntry::MultiplierText);
}

void UnitBonusEntry::OnCreate()
{
    if (Engine::Button* Tap = MyButton.Get())
        Tap->EventOnClick.Add(this, &UnitBonusEntry::OnButtonClick);
}

void UnitBonusEntry::OnEnable()
{
    RefreshState();
}

void UnitBonusEntry::RefreshState()
{
    // With nothing saved this reads 1, shows the single look and stores 2; the next enabling reads
    // 2, shows the multiplied look and stores 1. Calling this again therefore moves the sequence
    // on, even if nobody tapped.
    BonusUnitsAmount = Tamblo::Persistence::GetEncrypted<int>(SaveKey, 1);
    Tamblo::Persistence::SaveEncrypted<int>(SaveKey, BonusUnitsAmount == 1 ? 2 : 1);
    const bool bSingle = BonusUnitsAmount == 1;
    if (Engine::Object* Single = DefaultObject.Get())
        Single->SetActive(bSingle);
    if (Engine::Object* Doubled = MultipliedObject.Get())
        Doubled->SetActive(!bSingle);
    if (Engine::Object* Text = MultiplierText.Get())
        Text->SetActive(!bSingle);
}

void UnitBonusEntry::OnButtonClick()
{
    // The result can arrive after this object is gone, so the callback holds a Ref and not a bare
    // pointer.
    const Engine::Ref<UnitBonusEntry> Self(this);
    const bool bShown =
        GameInstance::ShowAD(&Owner(), Quorvel::EAdType::REWARDED, std::string(Constants::ADPlacement::AddBonusUnit),
                             [Self](bool bInResult)
                             {
                                 if (UnitBonusEntry* Live = Self.Get())
                                     Live->OnAdResult(bInResult);
                             });
    // The button is locked only if an advertisement was shown; otherwise it stays usable for
    // another try.
    if (Engine::Button* Tap = MyButton.Get(); Tap && bShown)
        Tap->SetInteractable(false);
}

void UnitBonusEntry::OnAdResult(bool InResult)
{
    MergeGameStateController* Merge = TheGameMode::Exist() ? TheGameMode::I().MergeStateCtr() : nullptr;
    if (InResult && Merge)
    {
        // Overwrites what RefreshState stored. After a watched showing of 1 the saved value was 2
        // and becomes 1, so the next showing offers 1 again. The current amount is still in
        // BonusUnitsAmount for the grant.
        Tamblo::Persistence::SaveEncrypted<int>(SaveKey, 1);
        Merge->AddBonusFightEntry(BonusUnitsAmount);
    }
    // Runs for a failed result too, so the button locked by the tap doesn't stay locked.
    if (Engine::Button* Tap = MyButton.Get())
        Tap->SetInteractable(true);
}

} // namespace Kelvarn
