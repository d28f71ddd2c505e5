/*
 * Maps a fight's line-up to its single JSON key and instantiates the text conversions for it, so
 * that other sources can link to them.
 */
#include "game/flow/config/FightLevelData.h"

#include "engine/core/JsonFields.h"

namespace Kelvarn
{

void FightLevelData::Describe(Engine::Fields<FightLevelData>& InFields)
{
    InFields.Add("Presets", &FightLevelData::Presets);
}

} // namespace Kelvarn

template std::string Engine::ToJsonText(const Kelvarn::FightLevelData&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Kelvarn::FightLevelData&);
