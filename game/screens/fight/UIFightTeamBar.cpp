/*
 * Keeps both teams' sliders and counts in step with the fight by asking the current
 * FightController for fresh figures. BeginPlay reads the two team ids, draws once and then
 * subscribes to unit deaths; each death event leads to a full redraw of both sides. No figures are
 * stored between redraws. The controller is looked up anew at every step, so without a game mode
 * or a fight state a redraw or a subscription simply does nothing.
 */
#include "game/screens/fight/UIFightTeamBar.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/fight/FightController.h"
#include "game/fight/FightGameStateController.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"

#include <string>

namespace Kelvarn
{
namespace
{
FightController* CurrentReferee()
{
    // TheGameMode::I() is reached only once Exist() has confirmed it. A missing link gives null,
    // which the callers take as nothing to do.
    FightGameStateController* FightState = TheGameMode::Exist() ? TheGameMode::I().FightStateCtr() : nullptr;
    return FightState ? FightState->FCTR() : nullptr;
}

void ShowTeam(FightController& InReferee, int InTeam, Engine::Slider* OutSlider, Engine::Label* OutCount)
{
    // The call fills Current, which becomes the label's text. Max is there only because the call
    // needs it.
    int Max = 1;
    int Current = 0;
    const float Share = InReferee.GetRemainedUnitsPercent(InTeam, Max, Current);
    if (OutSlider)
        OutSlider->SetValue(Share);
    if (OutCount)
        OutCount->Text = std::to_string(Current);
}
} // namespace

void UIFightTeamBar::Describe(Engine::Fields<UIFightTeamBar>& InFields)
{
    InFields.Add("UserTeamSlider", &UIFightTeamBar::UserTeamSlider)
        .Add("EnemyTeamSlider", &UIFightTeamBar::EnemyTeamSlider)
        .Add("UserUnitsRemainedAmount", &UIFightTeamBar::UserUnitsRemainedAmount)
        .Add("EnemyUnitsRemainedAmount", &UIFightTeamBar::EnemyUnitsRemainedAmount);
}

void UIFightTeamBar::BeginPlay()
{
    // The ids come first because the redraw below queries by them.
    m_playerTeamId = KelvarnStatics::PlayerTeamID();
    m_enemyTeamId = KelvarnStatics::EnemyTeamID();
    RefreshUnitsAmountAndSliders();
    ToggleSubsToUnitDead(true);
}

void UIFightTeamBar::EndPlay()
{
    ToggleSubsToUnitDead(false);
}

void UIFightTeamBar::ToggleSubsToUnitDead(bool bInSubs)
{
    FightController* Referee = CurrentReferee();
    if (!Referee)
        return;
    // Remove names the same object and method as Add, which is how the subscription is matched.
    if (bInSubs)
        Referee->EventOnUnitDead.Add(this, &UIFightTeamBar::FCTROnEventOnUnitDead);
    else
        Referee->EventOnUnitDead.Remove(this, &UIFightTeamBar::FCTROnEventOnUnitDead);
}

void UIFightTeamBar::FCTROnEventOnUnitDead(FightUnit& /*InUnit*/)
{
    RefreshUnitsAmountAndSliders();
}

void UIFightTeamBar::RefreshUnitsAmountAndSliders()
{
    FightController* Referee = CurrentReferee();
    if (!Referee)
        return;
    ShowTeam(*Referee, m_playerTeamId, UserTeamSlider.Get(), UserUnitsRemainedAmount.Get());
    ShowTeam(*Referee, m_enemyTeamId, EnemyTeamSlider.Get(), EnemyUnitsRemainedAmount.Get());
}

} // namespace Kelvarn
