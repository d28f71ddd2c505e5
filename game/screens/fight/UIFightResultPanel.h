#pragma once
// The panel that closes every fight: a win or lose title, the reward counted up on its own counter and on the
// screen root's, a fly-in of reward icons to the latter, the multiplier offer and Next, which goes back to
// the board. Hidden from the start of the scene; the screen root opens it two seconds after a fight ends.
// Both counters always settle on the true amounts: the reward with whatever the offer added, however early
// the offer is taken or Next is pressed.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"

#include <glm/vec4.hpp>

#include <vector>

namespace Engine
{
class Image;
class Label;
template <class T>
class Fields;
} // namespace Engine

namespace Tamblo
{
class UIShowHideElement;
}

namespace Kelvarn
{
class UIMultiplyRewardButton;
class UIResourceView;
enum class EFightResult;

class UIFightResultPanel : public Engine::Component
{
public:
    static constexpr float FadeSeconds = 0.3f;

    Engine::Ref<Engine::Image> DarkOverlay;
    /// The overlay's colour while shown, read from the scene by Init.
    glm::vec4 DarkOverlayColor{0.0f};
    Engine::Ref<Engine::Label> TitleText;
    /// Entry 0 for a win, 1 for any other result.
    std::vector<glm::vec4> m_titleTextColors;
    Engine::Ref<UIResourceView> ResView;
    Engine::Ref<Tamblo::UIShowHideElement> Panel;
    Engine::Ref<Tamblo::UIShowHideElement> NextButton;
    Engine::Ref<UIMultiplyRewardButton> MultiplyRewardButton;
    /// The reward the game mode paid for the fight shown.
    Tamblo::Item CurrentReward;

    static void Describe(Engine::Fields<UIFightResultPanel>& InFields);

    void Init();
    void Show(const Tamblo::Item& InReward, EFightResult InResult);
    void Hide();
    void InitTitle(EFightResult InResult);
    void NextButtonClick();
    void ProceedToNextLevel();
    void OnMultiplyResult(bool bInResult, int InMultiplier);

private:
    Engine::Task<> ShowTask(Tamblo::Item InReward, EFightResult InResult);

    /// What the panel's counter is to settle on: the reward, plus what the offer added.
    int RewardTotal = 0;
};

} // namespace Kelvarn
