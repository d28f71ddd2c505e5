/*
 * Turns a unit's attribute changes into the state of its health bar. BeginPlay subscribes, tints
 * the fills and records the starting HEALTH; each later HEALTH change is divided by that record
 * and written to the slider and the circle. A ratio above 0 ends in a punch, which
 * bPunchAnimPlaying keeps from overlapping, while any other ratio switches both displays off.
 * EndPlay takes the subscription away again.
 */
#include "game/screens/fight/UIFightUnit.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/core/ExtensionMethods.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/unit/AttributeSet.h"
#include "game/flow/unit/FightUnit.h"

namespace Kelvarn
{

void UIFightUnit::Describe(Engine::Fields<UIFightUnit>& InFields)
{
    InFields.Add("bShow", &UIFightUnit::bShow)
        .Add("MyUnit", &UIFightUnit::MyUnit)
        .Add("MySlider", &UIFightUnit::MySlider)
        .Add("SliderFill", &UIFightUnit::SliderFill)
        .Add("circleSliderFill", &UIFightUnit::circleSliderFill)
        .Add("TeamColors", &UIFightUnit::TeamColors)
        .Add("InitialHealthAttributeValue", &UIFightUnit::InitialHealthAttributeValue);
}

void UIFightUnit::BeginPlay()
{
    // Activation comes before the bShow test, so a bar with bShow off is still visible, but it
    // gets neither a tint nor a subscription.
    Owner().SetActive(true);
    if (!bShow)
        return;
    ToggleSubsToAttributes(true);
    // This is the divisor of every later ratio. Without a unit the described value stays.
    if (FightUnit* Unit = MyUnit.Get())
        InitialHealthAttributeValue = Unit->GetAttributeValue(Attribute::EType::HEALTH);
}

void UIFightUnit::EndPlay()
{
    ToggleSubsToAttributes(false);
}

void UIFightUnit::ToggleSubsToAttributes(bool bInSubs)
{
    FightUnit* Unit = MyUnit.Get();
    // A missing unit also falls to entry 2.
    const int Entry = Unit && Unit->TeamID == KelvarnStatics::PlayerTeamID() ? 1 : 2;
    // A template that lists too few colours gets the all-zero one.
    const glm::vec4 Tint = Tamblo::ExtensionMethods::GetSafe(TeamColors, Entry);
    // Tinting precedes the attribute check, so a unit without an attribute set still gets its
    // side's colour.
    if (Engine::Image* Fill = SliderFill.Get())
        Fill->Color = Tint;
    if (Engine::Image* Circle = circleSliderFill.Get())
        Circle->Color = Tint;
    AttributeSet* Attributes = Unit ? Unit->Attributes() : nullptr;
    if (!Attributes)
        return;
    if (bInSubs)
        Attributes->EventOnAttributeChange.Add(this, &UIFightUnit::AttributesOnEventOnAttributeChange);
    else
        Attributes->EventOnAttributeChange.Remove(this, &UIFightUnit::AttributesOnEventOnAttributeChange);
}

void UIFightUnit::AttributesOnEventOnAttributeChange(const Attribute& InChangedAttrib,
                                                     const AttributeModifier& /*InModifier*/)
{
    // The event is shared by all attributes of the unit, and another attribute's value must not
    // move the bar.
    if (InChangedAttrib.UID != Attribute::EType::HEALTH)
        return;
    // With 80 recorded and 20 left the ratio is 0.25.
    const float Ratio = InChangedAttrib.CurrentValue / InitialHealthAttributeValue;
    Engine::Slider* Bar = MySlider.Get();
    Engine::Image* Circle = circleSliderFill.Get();
    if (Bar)
        Bar->SetValue(Ratio);
    if (Circle)
        Circle->FillAmount = Ratio;
    if (Ratio > 0.0f)
    {
        PlayPunchAnim();
        return;
    }
    if (Bar)
        Bar->Owner().SetActive(false);
    // Switching off the parent hides the whole frame, not just the fill inside it.
    if (Engine::Object* Frame = Circle ? Circle->Owner().Parent() : nullptr)
        Frame->SetActive(false);
}

void UIFightUnit::PlayPunchAnim()
{
    Engine::Slider* Bar = MySlider.Get();
    if (bPunchAnimPlaying || !Bar)
        return;
    const std::optional<Engine::TweenHandle> Punch =
        KelvarnStatics::DODefaultPunchScale(Engine::Ref<Engine::Object>(Bar->Owner()));
    // The flag is raised only once a tween exists. Raised earlier, a punch that failed to start
    // would block all later ones, as only OnComplete lowers it.
    if (!Punch)
        return;
    bPunchAnimPlaying = true;
    // The tween may finish after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    const Engine::Ref<UIFightUnit> Self(this);
    Punch->OnComplete(
        [Self]
        {
            if (UIFightUnit* Live = Self.Get())
                Live->bPunchAnimPlaying = false;
        });
}

} // namespace Kelvarn
