#pragma once
// The base of the merge screen's two buttons that buy something with soft currency: its price on a counter,
// tinted by whether the player can pay, with the advertisement badge shown exactly when the player cannot.
// The button stays pressable either way: a press buys when the price can be paid and otherwise, while the
// badge shows, offers the thing for a rewarded advertisement.
// - The advertisement is not asked for when its reward could not be given now (CanGrantForAd); the subclass
//   tells the player why instead.
// - While the advertisement runs the button is not interactable; its result makes it interactable again and,
//   when earned, grants the reward, if the merge state is still current.

#include "engine/core/Ref.h"
#include "framework/economy/Item.h"
#include "framework/ui/UIButtonClick.h"

#include <glm/vec4.hpp>

#include <string_view>

namespace Engine
{
class Image;
class Object;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
class UIResourceView;

class UIPricedButton : public Tamblo::UIButtonClick
{
public:
    Engine::Ref<UIResourceView> ResourceView;
    Engine::Ref<Engine::Image> BGImage;
    glm::vec4 m_enableColor{1.0f};
    glm::vec4 m_disableColor{1.0f};
    Engine::Ref<Engine::Image> m_icon;
    glm::vec4 m_enableIconColor{1.0f};
    glm::vec4 m_disableIconColor{1.0f};
    /// The advertisement badge.
    Engine::Ref<Engine::Object> ADSBG;

    static void Describe(Engine::Fields<UIPricedButton>& InFields);

    /// Begins the price counter with InCost, then refreshes.
    void BeginPlay(const Tamblo::Item& InCost);
    /// Shows the new price, and the tints and the badge of whether it can be paid.
    virtual void Refresh(const Tamblo::Item& InNewCost);
    /// The advertisement's result.
    void OnADResult(bool bInResult);

protected:
    virtual bool IsAffordable() const = 0;
    virtual std::string_view Placement() const = 0;
    /// Whether the advertisement's reward could be given now; when not, the subclass says why and returns false.
    virtual bool CanGrantForAd() = 0;
    /// Gives the reward of a completed advertisement; the merge state is current.
    virtual void GrantForAd() = 0;

    /// What a press does once the subclass has checked the game mode: buy, or offer the advertisement.
    void Press();
    virtual void Buy() = 0;
};

} // namespace Kelvarn
