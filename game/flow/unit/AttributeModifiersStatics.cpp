/*
 * Works on modifiers alone, without touching an attribute: it tests them, merges them and inverts
 * them. IsValid guards the merging and inverting functions, and because the empty modifier fails
 * it, one failed step carries through a whole fold.
 */
#include "game/flow/unit/AttributeModifiersStatics.h"

#include "engine/core/Log.h"

namespace Kelvarn
{

bool AttributeModifiersStatics::IsValid(const AttributeModifier& InModifier)
{
    // Value is not looked at, so an ADD of 0 counts as valid.
    return InModifier.AffectedAttribute != Attribute::EType::NONE &&
           InModifier.Type != AttributeModifier::EModifierType::NONE;
}

bool AttributeModifiersStatics::ClampAttribute(const AttributeModifier& InModifier)
{
    return (InModifier.Flags & AttributeModifier::CLAMP) != 0;
}

bool AttributeModifiersStatics::Crit(const AttributeModifier& InModifier)
{
    return (InModifier.Flags & AttributeModifier::CRIT) != 0;
}

AttributeModifier AttributeModifiersStatics::Combine(const AttributeModifier& InOne, const AttributeModifier& InTwo)
{
    if (!IsValid(InOne) || !IsValid(InTwo) || InOne.AffectedAttribute != InTwo.AffectedAttribute)
        return {};
    using EModifierType = AttributeModifier::EModifierType;
    if (InOne.Type == EModifierType::SET || InTwo.Type == EModifierType::SET)
    {
        Engine::Log::Error("Don't allow to combine SET type Attribute Modifiers!");
        return {};
    }
    AttributeModifier Made = InOne;
    // One flagged part is enough: a clamped modifier combined with an unclamped one gives a
    // clamped result.
    Made.Flags = InOne.Flags | InTwo.Flags;
    const bool bBothAdd = InOne.Type == EModifierType::ADD && InTwo.Type == EModifierType::ADD;
    // ADD -12 with ADD 5 gives ADD -7, and MULTIPLY 2 with MULTIPLY 1.5 gives MULTIPLY 3.
    Made.Value = bBothAdd ? InOne.Value + InTwo.Value : InOne.Value * InTwo.Value;
    return Made;
}

AttributeModifier AttributeModifiersStatics::Combined(const AttributeModifier& InFirst,
                                                      std::span<const AttributeModifier> InList)
{
    // Without this check an invalid InFirst would come back as the empty modifier whenever the
    // list has entries, and not unchanged.
    if (!IsValid(InFirst))
        return InFirst;
    AttributeModifier Folded = InFirst;
    for (const AttributeModifier& Next : InList)
        Folded = Combine(Folded, Next);
    return Folded;
}

AttributeModifier AttributeModifiersStatics::Revert(const AttributeModifier& InModifier)
{
    if (!IsValid(InModifier))
        return InModifier;
    // The flags are copied too, so the inverse of a clamped modifier is itself clamped.
    AttributeModifier Reverted = InModifier;
    switch (InModifier.Type)
    {
    case AttributeModifier::EModifierType::MULTIPLY:
        // A factor of 0 has no inverse, so it is logged and returned unchanged; MULTIPLY 4, by
        // contrast, becomes MULTIPLY 0.25.
        if (InModifier.Value == 0.0f)
            Engine::Log::Error("Multiply value is 0!");
        else
            Reverted.Value = 1.0f / InModifier.Value;
        break;
    case AttributeModifier::EModifierType::ADD:
        Reverted.Value = -InModifier.Value;
        break;
    default:
        Engine::Log::Error(
            fmt::format("Unable to generate Revert for AttributeModifier type: {}", ToString(InModifier.Type)));
        break;
    }
    return Reverted;
}

} // namespace Kelvarn
