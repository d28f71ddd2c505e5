/*
 * Bases the tints, the badge and the outcome of a press on IsAffordable, asked afresh each time.
 * BeginPlay starts the counter and then draws through Refresh; Press either buys at once or passes
 * OnADResult on to receive the advertisement's outcome.
 */
#include "game/screens/lobby/UIPricedButton.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Image.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/ShowRewardedAd.h"
#include "game/screens/UIResourceView.h"

namespace Kelvarn
{

void UIPricedButton::Describe(Engine::Fields<UIPricedButton>& InFields)
{
    InFields.Add("ResourceView", &UIPricedButton::ResourceView)
        .Add("BGImage", &UIPricedButton::BGImage)
        .Add("m_enableColor", &UIPricedButton::m_enableColor)
        .Add("m_disableColor", &UIPricedButton::m_disableColor)
        .Add("m_icon", &UIPricedButton::m_icon)
        .Add("m_enableIconColor", &UIPricedButton::m_enableIconColor)
        .Add("m_disableIconColor", &UIPricedButton::m_disableIconColor)
        .Add("ADSBG", &UIPricedButton::ADSBG);
}

void UIPricedButton::BeginPlay(const Tamblo::Item& InCost)
{
    if (UIResourceView* Price = ResourceView.Get())
        Price->BeginPlay(&InCost);
    Refresh(InCost);
}

void UIPricedButton::Refresh(const Tamblo::Item& InNewCost)
{
    if (UIResourceView* Price = ResourceView.Get())
        Price->RefreshAmount(InNewCost.Amount);
    // The subclass answers this from its own state; InNewCost feeds only the counter, so the two
    // must describe the same price.
    const bool bAffordable = IsAffordable();
    if (Engine::Image* Face = BGImage.Get())
        Face->Color = bAffordable ? m_enableColor : m_disableColor;
    if (Engine::Image* Icon = m_icon.Get())
        Icon->Color = bAffordable ? m_enableIconColor : m_disableIconColor;
    if (Engine::Object* Badge = ADSBG.Get())
        Badge->SetActive(!bAffordable);
}

void UIPricedButton::Press()
{
    if (IsAffordable())
    {
        Buy();
        return;
    }
    const Engine::Object* Badge = ADSBG.Get();
    // The badge is as the last Refresh left it, so without a badge no advertisement is offered.
    // CanGrantForAd comes last because it may show the player a message.
    if (!Badge || !Badge->IsActiveSelf() || !CanGrantForAd())
        return;
    ShowRewardedAd(*this, Placement(), MyButton.Get(), &UIPricedButton::OnADResult);
}

void UIPricedButton::OnADResult(bool bInResult)
{
    if (bInResult && TheGameMode::Exist() && TheGameMode::I().MergeStateCtr())
        GrantForAd();
    // Runs for an unearned result too, or the button would stay disabled after a skipped
    // advertisement.
    if (Engine::Button* Control = MyButton.Get())
        Control->SetInteractable(true);
}

} // namespace Kelvarn
