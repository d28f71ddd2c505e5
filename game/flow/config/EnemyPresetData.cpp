/*
 * Maps an enemy group's units and modifiers to the JSON keys it is saved under.
 */
#include "game/flow/config/EnemyPresetData.h"

#include "engine/core/JsonFields.h"

namespace Kelvarn
{

void EnemyPresetData::Describe(Engine::Fields<EnemyPresetData>& InFields)
{
    InFields.Add("Units", &EnemyPresetData::Units).Add("MFs", &EnemyPresetData::MFs);
}

} // namespace Kelvarn
