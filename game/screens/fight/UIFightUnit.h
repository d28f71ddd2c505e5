#pragma once
// The health bar over a unit in a fight, on the unit's world canvas: a straight bar and a circle, both
// tinted for the side (entry 1 the player's, entry 2 the enemy's, whatever look either wears), full at the
// health the unit had when its fight began. A change punches the bar, one punch at a time; at 0 or below the
// bar goes. The unit begins and ends it. With bShow off the bar is shown and never changes.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <vector>

namespace Engine
{
class Image;
class Slider;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
class FightUnit;
struct Attribute;
struct AttributeModifier;

class UIFightUnit : public Engine::Component
{
public:
    bool bShow = true;
    Engine::Ref<FightUnit> MyUnit;
    Engine::Ref<Engine::Slider> MySlider;
    Engine::Ref<Engine::Image> SliderFill;
    /// A radial fill; its parent is the circle's frame.
    Engine::Ref<Engine::Image> circleSliderFill;
    /// Entry 1 for the player's side, 2 for the enemy's; entry 0 is not used.
    std::vector<glm::vec4> TeamColors;
    /// The unit's HEALTH when its fight began: the full bar.
    float InitialHealthAttributeValue = 1.0f;
    bool bPunchAnimPlaying = false;

    static void Describe(Engine::Fields<UIFightUnit>& InFields);

    void BeginPlay();
    void EndPlay();
    void ToggleSubsToAttributes(bool bInSubs);
    void AttributesOnEventOnAttributeChange(const Attribute& InChangedAttrib, const AttributeModifier& InModifier);
    void PlayPunchAnim();
};

} // namespace Kelvarn
