/*
 * Lists a unit record's fields for reading and looks its attributes up by kind, with a linear
 * search that both lookups share.
 */
#include "game/flow/config/UnitData.h"

#include "engine/core/JsonFields.h"

namespace Kelvarn
{

void UnitData::Describe(Engine::Fields<UnitData>& InFields)
{
    InFields.Add("UID", &UnitData::UID).Add("Level", &UnitData::Level).Add("AttributesList", &UnitData::AttributesList);
}

float UnitData::GetAttributeValue(Attribute::EType InType) const
{
    const Attribute* Found = FindAttribute(InType);
    return Found ? Found->BaseValue : 0.0f;
}

// The pointer leads into AttributesList, so it holds only while that list is unchanged.
const Attribute* UnitData::FindAttribute(Attribute::EType InType) const
{
    for (const Attribute& Entry : AttributesList)
        if (Entry.UID == InType)
            return &Entry;
    return nullptr;
}

} // namespace Kelvarn
