/*
 * Picks a unit's record by level and extends the catalogue past its top.
 */
#include "game/flow/config/UnitLevelsData.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace Kelvarn
{

void UnitLevelsData::Describe(Engine::Fields<UnitLevelsData>& InFields)
{
    InFields.Add("UID", &UnitLevelsData::UID).Add("Data", &UnitLevelsData::Data);
}

std::optional<UnitData> UnitLevelsData::Get(int InLevel) const
{
    if (InLevel < 0 || Data.empty())
        return std::nullopt;
    // With 10 records, level 9 is stored; level 12 gives a copy of record 9 that differs only in
    // Level.
    if (static_cast<std::size_t>(InLevel) < Data.size())
        return Data[static_cast<std::size_t>(InLevel)];
    Engine::Log::Error("Unit level reached -> please update the config file.");
    UnitData Top = Data.back();
    Top.Level = InLevel;
    return Top;
}

} // namespace Kelvarn
