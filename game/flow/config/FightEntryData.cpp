/*
 * Maps a squad's record to its JSON keys, copies one from a pointer that may be null, and compares
 * two by cell.
 */
#include "game/flow/config/FightEntryData.h"

#include "engine/core/JsonFields.h"

namespace Kelvarn
{

FightEntryData::FightEntryData(const FightEntryData* InSource)
{
    if (InSource)
        *this = *InSource;
}

void FightEntryData::Describe(Engine::Fields<FightEntryData>& InFields)
{
    InFields.Add("UID", &FightEntryData::UID)
        .Add("Level", &FightEntryData::Level)
        .Add("XPos", &FightEntryData::XPos)
        .Add("YPos", &FightEntryData::YPos)
        .Add("Units", &FightEntryData::Units);
}

bool FightEntryData::SamePos(const FightEntryData* InOther) const
{
    return InOther && InOther->XPos == XPos && InOther->YPos == YPos;
}

} // namespace Kelvarn

// Instantiated here for this type, so that sources which see only the declarations can link to the
// conversions.
template std::string Engine::ToJsonText(const Kelvarn::FightEntryData&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Kelvarn::FightEntryData&);
