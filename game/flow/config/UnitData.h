#pragma once
// One unit at one level, as the catalogue holds it: its id, its level (from 0) and its attributes, each
// with its bounds, its designer's base value and the current value it enters a fight with.
// A copy owns its own attributes: changing it never changes the catalogue.

#include "game/flow/unit/Attribute.h"

#include <string>
#include <vector>

namespace Kelvarn
{

struct UnitData
{
    std::string UID;
    int Level = 0;
    std::vector<Attribute> AttributesList;

    static void Describe(Engine::Fields<UnitData>& InFields);

    /// The base value of the first attribute of that kind, 0 without one.
    float GetAttributeValue(Attribute::EType InType) const;
    /// The first attribute of that kind, or none.
    const Attribute* FindAttribute(Attribute::EType InType) const;
};

} // namespace Kelvarn
