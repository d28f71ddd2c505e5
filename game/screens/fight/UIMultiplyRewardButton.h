#pragma once
// The result panel's offer: a rewarded advertisement that pays the fight's reward once more, times a
// multiplier. Each showing raises the next multiplier by 2 within MinMaxMultiplier and saves it at once; a
// watched offer starts the next one again from the lowest step. Not offered after leaving a fight.

#include "engine/core/Ref.h"
#include "framework/economy/Item.h"
#include "framework/ui/UIButtonClick.h"

#include <glm/vec2.hpp>

#include <functional>

namespace Engine
{
class Label;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
class UIResourceView;
enum class EFightResult;

class UIMultiplyRewardButton : public Tamblo::UIButtonClick
{
public:
    /// Whether the advertisement was watched to its end, and the multiplier offered.
    using OnMultiplyResult = std::function<void(bool, int)>;

    /// The lowest and highest multiplier offered.
    glm::ivec2 MinMaxMultiplier{0, 0};
    Engine::Ref<Engine::Label> MultiplierText;
    /// What the offer adds.
    Engine::Ref<UIResourceView> ResView;
    int MyMultiplier = 1;
    OnMultiplyResult Callback;

    static void Describe(Engine::Fields<UIMultiplyRewardButton>& InFields);

    void BeginPlay(EFightResult InResult, const Tamblo::Item& InReward, OnMultiplyResult InCallback);
    /// The multiplier of this showing, saved as the base of the next.
    int GetMultiplier() const;
    void OnAdResult(bool bInResult);

protected:
    void OnButtonClick() override;
};

} // namespace Kelvarn
