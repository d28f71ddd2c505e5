/*
 * Applies modifiers to a single attribute and registers the saved fields of both types.
 * ApplyAttributeMF is the checked way in: it rejects a modifier that is incomplete or meant for
 * another kind, then hands the value to one of three setters. Each setter changes CurrentValue and
 * ends in ClampValue, which restores the rule that the value lies within its bounds.
 */
#include "game/flow/unit/Attribute.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "game/flow/unit/AttributeModifiersStatics.h"

namespace Kelvarn
{
namespace
{
constexpr const char* BadParameters = "ApplyAttributeMF -> Bad Parameters!";
}

void Attribute::Describe(Engine::Fields<Attribute>& InFields)
{
    // These strings are the keys in saved data, so changing one cuts the field off from values
    // stored under the old key.
    InFields.Add("UID", &Attribute::UID)
        .Add("MinValue", &Attribute::MinValue)
        .Add("MaxValue", &Attribute::MaxValue)
        .Add("BaseValue", &Attribute::BaseValue)
        .Add("CurrentValue", &Attribute::CurrentValue);
}

bool Attribute::ApplyAttributeMF(const AttributeModifier& InModifier)
{
    if (!AttributeModifiersStatics::IsValid(InModifier))
    {
        Engine::Log::Error(BadParameters);
        return false;
    }
    // This also turns away an attribute whose own UID is NONE, because a modifier that passed the
    // check above never names NONE.
    if (InModifier.AffectedAttribute != UID)
    {
        Engine::Log::Error(fmt::format("Trying to apply wrong modifier to the attribute!  MF: {}  ATTRIB: {} ",
                                       ToString(InModifier.AffectedAttribute), ToString(UID)));
        Engine::Log::Error(BadParameters);
        return false;
    }
    const bool bClamp = AttributeModifiersStatics::ClampAttribute(InModifier);
    switch (InModifier.Type)
    {
    case AttributeModifier::EModifierType::SET:
        SetValue(InModifier.Value, bClamp);
        return true;
    case AttributeModifier::EModifierType::MULTIPLY:
        MultiplyValue(InModifier.Value, bClamp);
        return true;
    case AttributeModifier::EModifierType::ADD:
        AddValue(InModifier.Value, bClamp);
        return true;
    case AttributeModifier::EModifierType::NONE:
        break;
    }
    // Type NONE was already rejected by IsValid, so this is reached only by a number outside the
    // enum, such as a 7 in saved data.
    Engine::Log::Error(BadParameters);
    return false;
}

void Attribute::AddValue(float InValue, bool bInClamp)
{
    CurrentValue += InValue;
    ClampValue(bInClamp);
}

void Attribute::MultiplyValue(float InValue, bool bInClamp)
{
    // Returns before ClampValue, so value and bounds both stay as they were. To bring a value to
    // 0, use SET with 0, which has no such check.
    if (InValue == 0.0f)
    {
        Engine::Log::Error("Multiply attribute bu 0 is not allowed yet:)");
        return;
    }
    CurrentValue *= InValue;
    ClampValue(bInClamp);
}

void Attribute::SetValue(float InValue, bool bInClamp)
{
    CurrentValue = InValue;
    ClampValue(bInClamp);
}

// Takes the value after the change. With bounds 0 to 100 and a value of 30, adding -50 gives -20:
// clamped, the value becomes 0; unclamped, it stays -20 and MinValue drops to -20. An attribute
// left at its default bounds of 0 and 0 is held at 0 by every clamped change.
void Attribute::ClampValue(bool bInClamp)
{
    if (bInClamp)
    {
        if (CurrentValue < MinValue)
            CurrentValue = MinValue;
        else if (CurrentValue > MaxValue)
            CurrentValue = MaxValue;
        return;
    }
    // Unclamped, the bounds follow the value, so the value never stands outside them.
    if (CurrentValue < MinValue)
        MinValue = CurrentValue;
    if (CurrentValue > MaxValue)
        MaxValue = CurrentValue;
}

const char* ToString(Attribute::EType InType)
{
    switch (InType)
    {
    case Attribute::EType::NONE:
        return "NONE";
    case Attribute::EType::HEALTH:
        return "HEALTH";
    case Attribute::EType::DAMAGE:
        return "DAMAGE";
    case Attribute::EType::SPEED:
        return "SPEED";
    case Attribute::EType::PICKUP_RADIUS:
        return "PICKUP_RADIUS";
    case Attribute::EType::CRIT_CHANCE:
        return "CRIT_CHANCE";
    case Attribute::EType::DAMAGE_MULTIPLIER:
        return "DAMAGE_MULTIPLIER";
    case Attribute::EType::RANGE:
        return "RANGE";
    case Attribute::EType::FIRERATE:
        return "FIRERATE";
    case Attribute::EType::PROJECTILE:
        return "PROJECTILE";
    }
    // The switch has no default, which lets a compiler warn when a new kind lacks a case; only
    // numbers outside the enum get here.
    return "NONE";
}

void AttributeModifier::Describe(Engine::Fields<AttributeModifier>& InFields)
{
    // Flags is stored as one number that sums the payload bits, so 3 stands for CLAMP and CRIT
    // together.
    InFields.Add("AffectedAttribute", &AttributeModifier::AffectedAttribute)
        .Add("Type", &AttributeModifier::Type)
        .Add("Value", &AttributeModifier::Value)
        .Add("Flags", &AttributeModifier::Flags);
}

AttributeModifier AttributeModifier::Damage(float InValue)
{
    // The sign is turned here, so callers pass a positive amount: Damage(12) adds -12. NONE leaves
    // CLAMP unset, so a blow of 50 against a health of 30 leaves -20 and not 0.
    return {Attribute::EType::HEALTH, EModifierType::ADD, -InValue, NONE};
}

AttributeModifier AttributeModifier::Heal(float InValue)
{
    // Also unclamped: healing 20 at 90 of 100 gives 110 and raises MaxValue to 110.
    return {Attribute::EType::HEALTH, EModifierType::ADD, InValue, NONE};
}

const char* ToString(AttributeModifier::EModifierType InType)
{
    switch (InType)
    {
    case AttributeModifier::EModifierType::NONE:
        return "NONE";
    case AttributeModifier::EModifierType::ADD:
        return "ADD";
    case AttributeModifier::EModifierType::MULTIPLY:
        return "MULTIPLY";
    case AttributeModifier::EModifierType::SET:
        return "SET";
    }
    return "NONE";
}

} // namespace Kelvarn
