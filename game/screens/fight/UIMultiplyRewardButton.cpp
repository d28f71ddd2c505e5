/*
 * Offers the fight's reward again, multiplied, in return for an advertisement. BeginPlay must run
 * first: it fixes MyMultiplier for this showing, displays the added amount and keeps the callback.
 * A click puts the multiplier into the placement name, and OnAdResult hands the outcome and that
 * same multiplier to the callback.
 */
#include "game/screens/fight/UIMultiplyRewardButton.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Label.h"
#include "framework/persistence/Persistence.h"
#include "game/fight/EFightResult.h"
#include "game/flow/Constants.h"
#include "game/screens/ShowRewardedAd.h"
#include "game/screens/UIResourceView.h"

#include <fmt/format.h>

namespace Kelvarn
{

void UIMultiplyRewardButton::Describe(Engine::Fields<UIMultiplyRewardButton>& InFields)
{
    InFields.Add("MinMaxMultiplier", &UIMultiplyRewardButton::MinMaxMultiplier)
        .Add("MultiplierText", &UIMultiplyRewardButton::MultiplierText)
        .Add("ResView", &UIMultiplyRewardButton::ResView);
}

void UIMultiplyRewardButton::BeginPlay(EFightResult InResult, const Tamblo::Item& InReward, OnMultiplyResult InCallback)
{
    // Returning here, ahead of GetMultiplier, keeps a left fight from advancing the saved
    // multiplier.
    if (InResult == EFightResult::EXIT)
    {
        Owner().SetActive(false);
        return;
    }
    Callback = std::move(InCallback);
    Owner().SetActive(true);
    MyMultiplier = GetMultiplier();
    if (Engine::Label* Text = MultiplierText.Get())
        Text->Text = fmt::format("x{0}", MyMultiplier);
    // A copy is scaled, so the caller's reward keeps its amount: 40 at x3 shows 120 here.
    // Saturation holds a huge product at the limit instead of letting it overflow.
    Tamblo::Item Added = InReward;
    Added.Amount = Engine::SaturatingMul(InReward.Amount, MyMultiplier);
    if (UIResourceView* View = ResView.Get())
        View->BeginPlay(&Added);
}

int UIMultiplyRewardButton::GetMultiplier() const
{
    // Without a save the base is 1. With limits of 2 and 6, successive showings give 3, 5, 6 and
    // 6, the third being 7 before the clamp.
    const int Next = Engine::SaturatingAdd(
        Tamblo::Persistence::GetEncrypted<int>(Constants::SaveKeys::LastFightRewardMultiplier, 1), 2);
    const int Clamped =
        Next < MinMaxMultiplier.x ? MinMaxMultiplier.x : (Next > MinMaxMultiplier.y ? MinMaxMultiplier.y : Next);
    // Despite being const, this method moves the saved state on, so a second call in one showing
    // would skip a step.
    Tamblo::Persistence::SaveEncrypted<int>(Constants::SaveKeys::LastFightRewardMultiplier, Clamped);
    return Clamped;
}

void UIMultiplyRewardButton::OnButtonClick()
{
    const std::string Placement = fmt::format("{0}_x{1}", Constants::ADPlacement::CombatRewardMultiply, MyMultiplier);
    if (Engine::Button* Press = MyButton.Get())
        Press->SetInteractable(true);
    ShowRewardedAd(*this, Placement, MyButton.Get(), &UIMultiplyRewardButton::OnAdResult);
}

void UIMultiplyRewardButton::OnAdResult(bool bInResult)
{
    // The next showing then computes 1 + 2 = 3 before clamping. An unwatched offer keeps the
    // raised value.
    if (bInResult)
        Tamblo::Persistence::SaveEncrypted<int>(Constants::SaveKeys::LastFightRewardMultiplier, 1);
    if (Callback)
        Callback(bInResult, MyMultiplier);
    if (Engine::Button* Press = MyButton.Get())
        Press->SetInteractable(true);
}

} // namespace Kelvarn
