/*
 * Runs a cycle around MyReward: enabling picks an offer and draws it, a press asks for an
 * advertisement, and an earned result pays the stored offer and starts the cycle again. Drawing is
 * asynchronous and nobody waits for it, so payment relies on MyReward alone and not on what the
 * icon shows.
 */
#include "game/screens/lobby/UIRewardForADButton.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/config/ConsumablesConfig.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/ShowRewardedAd.h"
#include "game/screens/UI.h"
#include "game/screens/lobby/RewardVisual.h"

namespace Kelvarn
{

void UIRewardForADButton::Describe(Engine::Fields<UIRewardForADButton>& InFields)
{
    InFields.Add("RewardIcon", &UIRewardForADButton::RewardIcon)
        .Add("RewardAmount", &UIRewardForADButton::RewardAmount);
}

void UIRewardForADButton::OnEnableRoutine()
{
    UIButtonClick::OnEnableRoutine();
    if (KelvarnStatics::IsConsumableUnlockedByLevel())
        static_cast<void>(BeginPlay());
    else
        Owner().SetActive(false);
}

Engine::Task<> UIRewardForADButton::BeginPlay()
{
    const std::optional<Tamblo::Item> Picked = GetRandomConsumable();
    if (!Picked)
    {
        Engine::Log::Error("Something went wrong here! Please fix it!", &Owner());
        Owner().SetActive(false);
        co_return;
    }
    // Stored before the wait below, so a press made while the icon is still loading already has a
    // reward to pay.
    MyReward = Picked;
    co_await RefreshRewardVisualTask(*Picked);
}

std::optional<Tamblo::Item> UIRewardForADButton::GetRandomConsumable()
{
    return Configs::Exist() ? ConsumablesConfig::GetRandomConsumForADButton() : std::nullopt;
}

Engine::Task<> UIRewardForADButton::RefreshRewardVisualTask(Tamblo::Item InItem)
{
    const std::optional<std::string> Shown = co_await ShowRewardVisualTask(RewardIcon, RewardAmount, InItem);
    // Without a shown sprite the last loaded one stays on record and the icon does not punch.
    if (!Shown)
        co_return;
    LastLoadedSprite = Shown;
    // One punch at a time: a refresh that ends during a punch changes the picture but starts no
    // second tween. The icon is tested after the wait because it may have gone meanwhile.
    if (bPunchAnimationRunning || !RewardIcon)
        co_return;
    const std::optional<Engine::TweenHandle> Punch =
        KelvarnStatics::DODefaultPunchScale(Engine::Ref<Engine::Object>(RewardIcon->Owner()));
    if (!Punch)
        co_return;
    bPunchAnimationRunning = true;
    // The tween can outlast the button, so its callback holds a reference that it checks instead
    // of a bare this.
    const Engine::Ref<UIRewardForADButton> Self(this);
    Punch->OnComplete(
        [Self]
        {
            if (UIRewardForADButton* Button = Self.Get())
                Button->bPunchAnimationRunning = false;
        });
}

void UIRewardForADButton::OnButtonClick()
{
    ShowRewardedAd(*this, Constants::ADPlacement::ConsumableLobby, MyButton.Get(), &UIRewardForADButton::OnAdResult);
}

void UIRewardForADButton::OnAdResult(bool bInResult)
{
    TheGameMode* Mode = TheGameMode::Exist() ? &TheGameMode::I() : nullptr;
    // Only the board pays: a result that comes after it was left gives nothing.
    if (bInResult && MyReward && Mode && Mode->MergeStateCtr() && Mode->User())
    {
        // A copy, so the item added and the item that flies are the same one, whatever the new
        // pick puts into MyReward.
        const Tamblo::Item Paid = *MyReward;
        Mode->User()->AddItem(Paid);
        if (UI* Root = Mode->UI.Get())
        {
            const glm::vec3 From = RewardIcon ? RewardIcon->Owner().Position() : Owner().Position();
            static_cast<void>(Root->ShowResVFX(Paid, From));
        }
        // Only a paid offer is replaced; the new pick comes after the old one has been added and
        // sent flying.
        static_cast<void>(BeginPlay());
    }
    if (Engine::Button* Press = MyButton.Get())
        Press->SetInteractable(true);
}

} // namespace Kelvarn
