#pragma once
// The lobby's free consumable: one consumable, picked at random with an amount that grows with the squads'
// level, for a rewarded advertisement.
// - Enabled while consumables are locked by level, it hides itself for the rest of the scene.
// - Each enabling, and each reward paid, makes a new pick; a skipped advertisement keeps the pick.
// - While an advertisement runs only the button control is disabled; the reward is paid only while the
//   board's state is current, and flies from the icon to its slot in the row.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "framework/economy/Item.h"
#include "framework/ui/UIButtonClick.h"

#include <optional>
#include <string>

namespace Engine
{
class Image;
class Label;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{

class UIRewardForADButton : public Tamblo::UIButtonClick
{
public:
    Engine::Ref<Engine::Image> RewardIcon;
    Engine::Ref<Engine::Label> RewardAmount;
    /// The icon's sprite as this button last loaded it.
    std::optional<std::string> LastLoadedSprite;
    /// The consumable on offer.
    std::optional<Tamblo::Item> MyReward;
    bool bPunchAnimationRunning = false;

    static void Describe(Engine::Fields<UIRewardForADButton>& InFields);

    /// Picks the offer and shows it; without one it logs and hides the button.
    Engine::Task<> BeginPlay();
    static std::optional<Tamblo::Item> GetRandomConsumable();
    Engine::Task<> RefreshRewardVisualTask(Tamblo::Item InItem);
    void OnAdResult(bool bInResult);

protected:
    void OnEnableRoutine() override;
    void OnButtonClick() override;
};

} // namespace Kelvarn
