/*
 * Runs the result panel from opening to the return to the board. Show stores the reward and arms
 * the multiplier offer, then starts a task that fades the overlay in, counts the reward up and
 * finally reveals Next. The offer can be answered while that task is still waiting, so both work
 * through RewardTotal, the amount the panel's counter must end on. Hide fades everything out and
 * deactivates the object only when the fade is over.
 */
#include "game/screens/fight/UIFightResultPanel.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/Constants.h"
#include "framework/locale/Locale.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/fight/EFightResult.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"
#include "game/screens/UIResourceView.h"
#include "game/screens/fight/UIMultiplyRewardButton.h"

namespace Kelvarn
{
namespace
{
constexpr int CurrencySteps = 25;
constexpr float CurrencySecondsAtShow = 3.5f;
constexpr float CurrencySecondsAtMultiply = 2.5f;
constexpr float RewardDelaySeconds = 0.5f;
constexpr float FlyInAfterSeconds = 1.0f;
constexpr float FlyInAfterMultiplySeconds = 0.5f;

// Null when there is no game mode or no profile, and possibly when the profile has no such item;
// callers must check.
const Tamblo::Item* HeldSoft()
{
    const UserController* Profile = TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
    return Profile ? Profile->GetItem(Tamblo::Constants::ItemTypes::Resource, Constants::Inv::RES_SOFT) : nullptr;
}

/// The screen root's currency counter counts the last InAdded of the balance up.
void CountBalanceUp(int InAdded, float InSeconds)
{
    const Tamblo::Item* Soft = HeldSoft();
    UI* Root = TheGameMode::Exist() ? TheGameMode::I().UI.Get() : nullptr;
    // The balance must already include the added amount, because the start is worked out
    // backwards: a balance of 500 with 100 added counts from 400 to 500. The subtraction saturates
    // instead of overflowing.
    if (Soft && Root)
        Root->AnimRess(Soft, Engine::SaturatingSub(Soft->Amount, InAdded), Soft->Amount, CurrencySteps, InSeconds);
}
} // namespace

void UIFightResultPanel::Describe(Engine::Fields<UIFightResultPanel>& InFields)
{
    InFields.Add("DarkOverlay", &UIFightResultPanel::DarkOverlay)
        .Add("TitleText", &UIFightResultPanel::TitleText)
        .Add("m_titleTextColors", &UIFightResultPanel::m_titleTextColors)
        .Add("ResView", &UIFightResultPanel::ResView)
        .Add("Panel", &UIFightResultPanel::Panel)
        .Add("NextButton", &UIFightResultPanel::NextButton)
        .Add("MultiplyRewardButton", &UIFightResultPanel::MultiplyRewardButton);
}

void UIFightResultPanel::Init()
{
    // Must be read before the Hide call below, which fades the overlay towards a zero colour.
    if (const Engine::Image* Overlay = DarkOverlay.Get())
        DarkOverlayColor = Overlay->Color;
    if (const Tamblo::UIShowHideElement* Next = NextButton.Get())
        if (Engine::Button* Press = Next->Owner().Find<Engine::Button>())
        {
            // Once, however often the panel is prepared.
            Press->EventOnClick.Remove(this, &UIFightResultPanel::NextButtonClick);
            Press->EventOnClick.Add(this, &UIFightResultPanel::NextButtonClick);
        }
    Hide();
}

void UIFightResultPanel::Show(const Tamblo::Item& InReward, EFightResult InResult)
{
    if (Tamblo::UIShowHideElement* Body = Panel.Get())
        Body->Show(true);
    CurrentReward = InReward;
    // Set before the offer is armed, since an accepted offer adds to this total.
    RewardTotal = InReward.Amount;
    if (UIMultiplyRewardButton* Offer = MultiplyRewardButton.Get())
    {
        // The callback may fire after the panel has gone, so it holds a reference that it tests
        // rather than a bare pointer.
        const Engine::Ref<UIFightResultPanel> Self(this);
        Offer->BeginPlay(InResult, InReward,
                         [Self](bool bInResult, int InMultiplier)
                         {
                             if (UIFightResultPanel* Live = Self.Get())
                                 Live->OnMultiplyResult(bInResult, InMultiplier);
                         });
    }
    static_cast<void>(ShowTask(InReward, InResult));
    GameInstance::PlaySound(InResult == EFightResult::WIN ? Constants::Sounds::WinSound : Constants::Sounds::LoseSound);
}

// The reward is taken by value because the task goes on after Show has returned. An EXIT result
// skips the counting and the delay, and reveals Next straight away.
Engine::Task<> UIFightResultPanel::ShowTask(Tamblo::Item InReward, EFightResult InResult)
{
    InitTitle(InResult);
    Owner().SetActive(true);
    Engine::Tween::Color(DarkOverlay, DarkOverlayColor, FadeSeconds);
    if (UIResourceView* View = ResView.Get())
    {
        View->BeginPlay(&InReward);
        // The panel's counter starts from 0 and is moved to the total only after the delay.
        View->RefreshAmount(0);
    }
    if (InResult != EFightResult::EXIT)
    {
        CountBalanceUp(InReward.Amount, CurrencySecondsAtShow);
        const bool bWaited =
            co_await Engine::Delay(RewardDelaySeconds, TheGameMode::GetCancellationToken()).Reporting();
        // Looked up again, since the view may have gone during the wait.
        UIResourceView* View = ResView.Get();
        if (!bWaited)
        {
            // Next was pressed before the reward was shown: the counter still ends on it.
            if (View)
                View->RefreshAmount(RewardTotal);
            co_return;
        }
        if (View)
            co_await View->AnimateFromTo(0, RewardTotal, 1, FlyInAfterSeconds, true);
    }
    // Reached only when the wait was not cut short, and after the reward animation has been
    // awaited, so Next appears last.
    if (Tamblo::UIShowHideElement* Next = NextButton.Get())
        Next->Show(false);
}

void UIFightResultPanel::Hide()
{
    if (Tamblo::UIShowHideElement* Body = Panel.Get())
        Body->Hide(true);
    if (Tamblo::UIShowHideElement* Next = NextButton.Get())
        Next->Hide(false);
    const Engine::Ref<UIFightResultPanel> Self(this);
    const Engine::TweenHandle Fade = Engine::Tween::Color(DarkOverlay, glm::vec4(0.0f), FadeSeconds);
    // Without a tween there is no completion to wait for, so the object is deactivated at once.
    // Otherwise it has to stay active until the fade ends, or the fade would not be seen.
    if (!Fade)
    {
        Owner().SetActive(false);
        return;
    }
    Fade.OnComplete(
        [Self]
        {
            if (UIFightResultPanel* Live = Self.Get())
                Live->Owner().SetActive(false);
        });
}

void UIFightResultPanel::InitTitle(EFightResult InResult)
{
    Engine::Label* Title = TitleText.Get();
    if (!Title)
        return;
    const bool bWin = InResult == EFightResult::WIN;
    Title->Text = Tamblo::Locale::GetText(bWin ? "SID_WIN_TITLE" : "SID_LOSE_TITLE");
    // Anything but a win, EXIT included, takes the losing title and colour. If the list is too
    // short for the entry, the title gets a fully transparent colour instead of an out-of-range
    // read.
    const std::size_t Entry = bWin ? 0 : 1;
    Title->Color = Entry < m_titleTextColors.size() ? m_titleTextColors[Entry] : glm::vec4(0.0f);
}

void UIFightResultPanel::NextButtonClick()
{
    ProceedToNextLevel();
}

void UIFightResultPanel::ProceedToNextLevel()
{
    Hide();
    // A second press while the panel fades out finds the board already asked for.
    if (TheGameMode::Exist() && TheGameMode::I().CurrentState() == EGameState::FIGHT)
        TheGameMode::I().MergeStatePlease();
}

void UIFightResultPanel::OnMultiplyResult(bool bInResult, int InMultiplier)
{
    if (!bInResult)
    {
        Engine::Log::Warning("Do nothing?", &Owner());
        return;
    }
    Tamblo::Item Added = CurrentReward;
    // The multiplier sets what is added on top of the reward already paid, not the final total:
    // 100 with a multiplier of 2 adds 200 and brings the total to 300.
    Added.Amount = Engine::SaturatingMul(CurrentReward.Amount, InMultiplier);
    // The item is added before CountBalanceUp, which reads the balance and expects the addition to
    // be in it.
    if (UserController* Profile = TheGameMode::Exist() ? TheGameMode::I().User() : nullptr)
        Profile->AddItem(Added);
    if (UIMultiplyRewardButton* Offer = MultiplyRewardButton.Get())
        Offer->Owner().SetActive(false);
    CountBalanceUp(Added.Amount, CurrencySecondsAtMultiply);
    // The old total is kept as the animation's start, so the counter moves from 100 to 300 in the
    // example above. RewardTotal is raised before the animation so that a ShowTask still in its
    // delay also ends on the new amount.
    const int Before = RewardTotal;
    RewardTotal = Engine::SaturatingAdd(RewardTotal, Added.Amount);
    if (UIResourceView* View = ResView.Get())
        static_cast<void>(View->AnimateFromTo(Before, RewardTotal, 1, FlyInAfterMultiplySeconds, true));
}

} // namespace Kelvarn
