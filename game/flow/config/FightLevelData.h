#pragma once
// One fight's enemy line-up: its groups in placement order. Saved as {"Presets": [groups]}.

#include "game/flow/config/EnemyPresetData.h"

#include <vector>

namespace Kelvarn
{

struct FightLevelData
{
    std::vector<EnemyPresetData> Presets;

    static void Describe(Engine::Fields<FightLevelData>& InFields);
};

} // namespace Kelvarn
