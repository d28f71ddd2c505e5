/*
 * Gives a consumable's record its JSON fields and a copy from a pointer, where a null source
 * leaves the default values.
 */
#include "game/flow/config/ConsumableData.h"

#include "engine/core/JsonFields.h"

namespace Kelvarn
{

ConsumableData::ConsumableData(const ConsumableData* InSource)
{
    if (InSource)
        *this = *InSource;
}

void ConsumableData::Describe(Engine::Fields<ConsumableData>& InFields)
{
    InFields.Add("UID", &ConsumableData::UID)
        .Add("Radius", &ConsumableData::Radius)
        .Add("Value", &ConsumableData::Value);
}

} // namespace Kelvarn
