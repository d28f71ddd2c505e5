#pragma once
// The rules of modifiers on their own: validity, the payload bits, folding several into one and undoing one.
// A modifier is valid when both its kind and its type are set. Combining refuses SET (there is no single
// modifier for "set, then set again"); a failure gives the empty modifier, never an exception.

#include "game/flow/unit/Attribute.h"

#include <span>

namespace Kelvarn
{

class AttributeModifiersStatics
{
public:
    AttributeModifiersStatics() = delete;

    static bool IsValid(const AttributeModifier& InModifier);
    /// The CLAMP bit: the change is held inside the attribute's bounds.
    static bool ClampAttribute(const AttributeModifier& InModifier);
    /// The CRIT bit: the blow was a critical one.
    static bool Crit(const AttributeModifier& InModifier);

    /// One modifier with the effect of both: ADD with ADD adds the values, anything else multiplies them and
    /// keeps InOne's type. The empty modifier when either is invalid, their kinds differ or either is a SET.
    static AttributeModifier Combine(const AttributeModifier& InOne, const AttributeModifier& InTwo);
    /// Folds Combine over InList, starting from InFirst; InFirst unchanged when it is invalid or the list is
    /// empty. Once a step gives the empty modifier, the result stays empty.
    static AttributeModifier Combined(const AttributeModifier& InFirst, std::span<const AttributeModifier> InList);
    /// The modifier that undoes InModifier: ADD -v, MULTIPLY 1/v. A SET cannot be undone and stays as it is.
    static AttributeModifier Revert(const AttributeModifier& InModifier);
};

} // namespace Kelvarn
