/*
 * Keeps a button over one squad and turns a watched advertisement into a level for it. BeginPlay
 * sets the squad, a click asks for the advertisement, and OnAdResult raises the squad and hides
 * the button. The click handler is added in OnEnable and removed in OnDisable, so showing and
 * hiding the object also switches its listening.
 */
#include "game/screens/lobby/UILevelUpUnitButton.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Button.h"
#include "game/board/FightEntry.h"
#include "game/flow/Constants.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/ShowRewardedAd.h"

namespace Kelvarn
{

void UILevelUpUnitButton::Describe(Engine::Fields<UILevelUpUnitButton>& InFields)
{
    InFields.Add("MyButton", &UILevelUpUnitButton::MyButton);
}

void UILevelUpUnitButton::BeginPlay(FightEntry* InFEntry)
{
    // Passing null clears the target but neither shows nor hides the button.
    EntryToUpgrade = Engine::Ref<FightEntry>(InFEntry);
    if (!InFEntry)
        return;
    // Placed before it is shown, so it does not first appear where the previous squad stood.
    FollowEntry();
    Owner().SetActive(true);
}

void UILevelUpUnitButton::EndPlay()
{
    Owner().SetActive(false);
}

void UILevelUpUnitButton::OnEnable()
{
    if (Engine::Button* Control = MyButton.Get())
        Control->EventOnClick.Add(this, &UILevelUpUnitButton::OnUpButtonClick);
}

void UILevelUpUnitButton::OnDisable()
{
    if (Engine::Button* Control = MyButton.Get())
        Control->EventOnClick.Remove(this, &UILevelUpUnitButton::OnUpButtonClick);
}

void UILevelUpUnitButton::OnLateUpdate(float /*InDelta*/)
{
    FollowEntry();
}

void UILevelUpUnitButton::FollowEntry()
{
    // When the squad no longer exists, the button stays at its last position.
    if (const FightEntry* Squad = EntryToUpgrade.Get())
        Owner().SetPosition(Squad->Owner().Position());
}

void UILevelUpUnitButton::OnUpButtonClick()
{
    ShowRewardedAd(*this, Constants::ADPlacement::UnitLevelUpButton, MyButton.Get(), &UILevelUpUnitButton::OnAdResult);
}

void UILevelUpUnitButton::OnAdResult(bool bInResult)
{
    // The squad may have been merged away, or the board left for a fight, while the advertisement ran.
    FightEntry* Squad = EntryToUpgrade.Get();
    if (bInResult && Squad && TheGameMode::Exist() && TheGameMode::I().MergeStateCtr())
    {
        TheGameMode::I().LevelUpEntry(*Squad);
        EndPlay();
    }
    // Runs for every result, also after EndPlay has hidden the button; otherwise it would still be
    // locked when shown for the next squad.
    if (Engine::Button* Control = MyButton.Get())
        Control->SetInteractable(true);
}

} // namespace Kelvarn
