#pragma once
// A unit's table of attributes, at most one per kind, and the one way it changes: a modifier.
// - The table is absent until the first Init with a non-empty list; every query then answers as for a
//   missing kind (the empty attribute, 0, false).
// - A modifier of a kind the table lacks is a silent no-op. Otherwise the pre-change listeners may rewrite
//   it, it is applied to a copy, the copy is stored, and only then EventOnAttributeChange is raised: a
//   listener that applies another modifier re-enters the set and sees the stored result.
// - Init raises the change event once per attribute, with the empty modifier.

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/flow/unit/Attribute.h"

#include <optional>
#include <span>

namespace Kelvarn
{

class AttributeSet : public Engine::Component
{
public:
    using AttributeTable = Engine::OrderedMap<Attribute::EType, Attribute>;
    /// The attribute as stored after the change, and the modifier that made it.
    using OnAttributeChange = Engine::Event<const Attribute&, const AttributeModifier&>;
    /// The modifier about to be applied; a listener may rewrite it.
    using OnPreAttributeChange = Engine::Event<AttributeModifier&>;

    OnAttributeChange EventOnAttributeChange;
    OnPreAttributeChange EventOnPreAttributeChange;

    /// Replaces the table with InList's attributes, in order; an empty list logs and keeps the old table.
    void Init(std::span<const Attribute> InList);
    /// False, with nothing stored and no event, when the modifier is invalid, its kind is absent or it
    /// cannot be applied.
    bool ApplyAttributeModifier(AttributeModifier InModifier);

    /// A copy of the attribute of that kind; the empty attribute when there is none.
    Attribute GetAttribute(Attribute::EType InType) const;
    /// Its current value; 0 when there is none.
    float GetAttributeValue(Attribute::EType InType) const;
    bool HasAttribute(Attribute::EType InType) const;

    const std::optional<AttributeTable>& MyAttributes() const { return Table; }

private:
    std::optional<AttributeTable> Table;
};

} // namespace Kelvarn
