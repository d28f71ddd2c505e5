/*
 * Offers a rewarded advertisement and, when it is granted, asks the fight state controller to
 * spawn help. The slide element found on awake does the showing and hiding; without one, Show and
 * Hide do nothing.
 */
#include "game/screens/fight/UIFightHelpButton.h"

#include "framework/ui/UIShowHideElement.h"
#include "game/fight/FightGameStateController.h"
#include "game/flow/Constants.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/ShowRewardedAd.h"

namespace Kelvarn
{

void UIFightHelpButton::OnAwakeRoutine()
{
    // The base class's own awake work is kept by calling it first.
    UIButtonClick::OnAwakeRoutine();
    m_showHide = Engine::Ref<Tamblo::UIShowHideElement>(Owner().Find<Tamblo::UIShowHideElement>());
}

void UIFightHelpButton::OnStart()
{
    Hide();
}

void UIFightHelpButton::Show()
{
    if (Tamblo::UIShowHideElement* Slide = m_showHide.Get())
        Slide->Show(true);
}

void UIFightHelpButton::Hide()
{
    if (Tamblo::UIShowHideElement* Slide = m_showHide.Get())
        Slide->Hide(false);
}

void UIFightHelpButton::OnButtonClick()
{
    ShowRewardedAd(*this, Constants::ADPlacement::CombatHelpUnits, MyButton.Get(), &UIFightHelpButton::OnAdResult);
}

void UIFightHelpButton::OnAdResult(bool bInResult)
{
    // Runs before the result is tested, so the button can be pressed again after a refused
    // advertisement as well as after a granted one.
    if (Engine::Button* Press = MyButton.Get())
        Press->SetInteractable(true);
    if (!bInResult)
        return;
    // With no fight state controller nothing is spawned, yet the button still slides out.
    if (FightGameStateController* FightState = TheGameMode::Exist() ? TheGameMode::I().FightStateCtr() : nullptr)
        FightState->SpawnFightHelp();
    Hide();
}

} // namespace Kelvarn
