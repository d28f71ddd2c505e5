#pragma once
// One enemy group: its units ({kind, unit id, Amount = unit level, MaxAmount = size in hundredths}) and the
// modifiers applied to every unit of the group. Saved inside the last fight's line-up as
// {"Units": [items], "MFs": [{"AffectedAttribute", "Type", "Value", "Flags"}]}, enums as numbers.

#include "framework/economy/Item.h"
#include "game/flow/unit/Attribute.h"

#include <vector>

namespace Kelvarn
{

struct EnemyPresetData
{
    std::vector<Tamblo::Item> Units;
    std::vector<AttributeModifier> MFs;

    static void Describe(Engine::Fields<EnemyPresetData>& InFields);
};

} // namespace Kelvarn
