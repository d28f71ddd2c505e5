/*
 * Lets the player swap between two teams in return for a rewarded advertisement. RefreshButtons
 * derives the whole look from the player's current team id, so only the other team can be pressed.
 * A press goes through RequestTeam, which locks the button while the advertisement runs, and a
 * watched one reaches ChangeTeamRoutine, where the board's controller makes the change and the
 * panel redraws and hides.
 */
#include "game/screens/lobby/UIChangeTeamPanel.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/board/MergeGameStateController.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{
namespace
{
void Dress(Engine::Button* InButton, const glm::vec4& InTint, bool bInPressable)
{
    if (!InButton)
        return;
    // The tint goes to the Image found from the button's own object; a button without one still
    // has its pressable state set.
    if (Engine::Image* Face = InButton->Owner().Find<Engine::Image>())
        Face->Color = InTint;
    InButton->SetInteractable(bInPressable);
}
} // namespace

void UIChangeTeamPanel::Describe(Engine::Fields<UIChangeTeamPanel>& InFields)
{
    InFields.Add("m_showHide", &UIChangeTeamPanel::m_showHide)
        .Add("m_plasticTeamButton", &UIChangeTeamPanel::m_plasticTeamButton)
        .Add("m_plushyTeamButton", &UIChangeTeamPanel::m_plushyTeamButton)
        .Add("m_plasticAdIcon", &UIChangeTeamPanel::m_plasticAdIcon)
        .Add("m_plushyAdIcon", &UIChangeTeamPanel::m_plushyAdIcon)
        .Add("m_buttonBGs", &UIChangeTeamPanel::m_buttonBGs);
}

void UIChangeTeamPanel::OnCreate()
{
    // Subscribed at creation and not in Show, which runs at every opening and would add the
    // handlers again.
    if (Engine::Button* Plastic = m_plasticTeamButton.Get())
        Plastic->EventOnClick.Add(this, &UIChangeTeamPanel::OnPlasticClick);
    if (Engine::Button* Plushy = m_plushyTeamButton.Get())
        Plushy->EventOnClick.Add(this, &UIChangeTeamPanel::OnPlushyClick);
}

void UIChangeTeamPanel::Show()
{
    // Drawn before activation, so the panel never appears with the look of an earlier team.
    RefreshButtons();
    Owner().SetActive(true);
    if (Tamblo::UIShowHideElement* Body = m_showHide.Get())
        Body->Show(true);
}

void UIChangeTeamPanel::Hide()
{
    Owner().SetActive(false);
}

void UIChangeTeamPanel::RefreshButtons()
{
    // Any id other than TEAM_1_ID is treated as the plushy side.
    const bool bPlastic = KelvarnStatics::PlayerTeamID() == Constants::Teams::TEAM_1_ID;
    const glm::vec4 Current = Tamblo::ExtensionMethods::GetSafe(m_buttonBGs, 0);
    const glm::vec4 Other = Tamblo::ExtensionMethods::GetSafe(m_buttonBGs, 1);
    // With TEAM_1_ID current, the plastic button gets entry 0 and is locked, while the plushy one
    // gets entry 1, can be pressed and carries the advertisement badge.
    Dress(m_plasticTeamButton.Get(), bPlastic ? Current : Other, !bPlastic);
    Dress(m_plushyTeamButton.Get(), bPlastic ? Other : Current, bPlastic);
    if (Engine::Object* Badge = m_plasticAdIcon.Get())
        Badge->SetActive(!bPlastic);
    if (Engine::Object* Badge = m_plushyAdIcon.Get())
        Badge->SetActive(bPlastic);
}

void UIChangeTeamPanel::OnPlasticClick()
{
    RequestTeam(m_plasticTeamButton.Get(), Constants::Teams::TEAM_1_ID);
}

void UIChangeTeamPanel::OnPlushyClick()
{
    RequestTeam(m_plushyTeamButton.Get(), Constants::Teams::TEAM_2_ID);
}

void UIChangeTeamPanel::RequestTeam(Engine::Button* InPressed, int InTeamId)
{
    // Without a game instance there is nothing to show an advertisement with, so the change is
    // made directly.
    if (!GameInstance::Exist())
    {
        ChangeTeamRoutine(InTeamId);
        return;
    }
    // Locked before the request, so a second press cannot ask for another advertisement while the
    // first is pending.
    if (InPressed)
        InPressed->SetInteractable(false);
    // The result may arrive after the panel or the button is gone, so the callback holds Refs and
    // checks each one.
    const Engine::Ref<UIChangeTeamPanel> Self(this);
    const Engine::Ref<Engine::Button> Pressed(InPressed);
    GameInstance::AdResultCallback Done = [Self, Pressed, InTeamId](bool bInWatched)
    {
        // Unlocking must come before the change. ChangeTeamRoutine redraws the buttons and locks
        // the one just pressed, as its team is now current; unlocking afterwards would leave it
        // pressable.
        if (Engine::Button* Control = Pressed.Get())
            Control->SetInteractable(true);
        UIChangeTeamPanel* Live = Self.Get();
        if (bInWatched && Live)
            Live->ChangeTeamRoutine(InTeamId);
    };
    const bool bShown = GameInstance::ShowAD(Engine::Ref<Engine::Object>(Owner()), Quorvel::EAdType::REWARDED,
                                             std::string(Constants::ADPlacement::ChangeTeam), std::move(Done));
    // When no advertisement was shown, the lock set above is released here.
    if (!bShown && InPressed)
        InPressed->SetInteractable(true);
}

void UIChangeTeamPanel::ChangeTeamRoutine(int InNewTeamId)
{
    MergeGameStateController* Merge = TheGameMode::Exist() ? TheGameMode::I().MergeStateCtr() : nullptr;
    // Away from the board the team stays as it is and the panel stays open.
    if (!Merge)
        return;
    Merge->ChangeTeamRoutine(InNewTeamId);
    // Redrawn after the change, because the buttons follow the player's current team id.
    RefreshButtons();
    Hide();
}

} // namespace Kelvarn
