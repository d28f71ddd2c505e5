#pragma once
// A unit's numbers and the changes made to them. An Attribute is one kind of number with its bounds; an
// AttributeModifier is one change (add, multiply or set) to one kind. Both are small values, always copied.
// - The base value is the designer's and never changes; a modifier changes the current value.
// - With the CLAMP flag a change is held inside the bounds; without it the bounds widen to take the new value,
//   so the current value is never outside them.
// - Multiplying by exactly 0 is refused with an error but counts as applied.
// Saved inside enemy line-ups with their field names as keys and the enums as numbers.

#include <string>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

struct AttributeModifier;

struct Attribute
{
    enum class EType
    {
        NONE = 0,
        HEALTH = 1,
        DAMAGE = 2,
        SPEED = 3,
        PICKUP_RADIUS = 4,
        CRIT_CHANCE = 5,
        DAMAGE_MULTIPLIER = 6,
        RANGE = 7,
        FIRERATE = 8,
        PROJECTILE = 9
    };

    EType UID = EType::NONE;
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    float BaseValue = 0.0f;
    float CurrentValue = 0.0f;

    static void Describe(Engine::Fields<Attribute>& InFields);

    bool IsValid() const { return UID != EType::NONE; }
    bool ApplyAttributeMF(const AttributeModifier& InModifier);

    void AddValue(float InValue, bool bInClamp);
    void MultiplyValue(float InValue, bool bInClamp);
    void SetValue(float InValue, bool bInClamp);
    void ClampValue(bool bInClamp);
};

/// The name of a kind as logs show it ("HEALTH").
const char* ToString(Attribute::EType InType);

struct AttributeModifier
{
    enum class EModifierType
    {
        NONE = 0,
        ADD = 1,
        MULTIPLY = 2,
        SET = 3
    };

    /// Payload bits; only CLAMP changes how a modifier applies.
    enum EPayloadFlags : int
    {
        NONE = 0,
        CLAMP = 1,
        CRIT = 2,
        FIRE = 4,
        ICE = 8,
        TBA = 16,
        TBA_2 = 32,
        TBA_3 = 64,
        TBA_4 = 128
    };

    Attribute::EType AffectedAttribute = Attribute::EType::NONE;
    EModifierType Type = EModifierType::NONE;
    float Value = 0.0f;
    int Flags = EPayloadFlags::NONE;

    static void Describe(Engine::Fields<AttributeModifier>& InFields);

    /// {HEALTH, ADD, -InValue}.
    static AttributeModifier Damage(float InValue);
    /// {HEALTH, ADD, InValue}.
    static AttributeModifier Heal(float InValue);
};

const char* ToString(AttributeModifier::EModifierType InType);

} // namespace Kelvarn
