#pragma once
// The fight level: it lays one enemy group out per record of the line-up, one below the other, PresetSpacing
// apart from the group template's own place, strictly one after another. A group that fails to load keeps
// its slot empty, so the later ones stand where they would have.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/flow/config/FightLevelData.h"

#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class EnemyPreset;
class FightUnit;

class FightLevel : public Engine::Component
{
public:
    float PresetSpacing = 7.0f;
    /// The groups of the last BeginPlay, in data order.
    std::vector<Engine::Ref<EnemyPreset>> Presets;

    static void Describe(Engine::Fields<FightLevel>& InFields);

    Engine::Task<> BeginPlay(FightLevelData InData);
    /// The units of every group, group after group.
    std::vector<Engine::Ref<FightUnit>> GetAllUnits() const;
    void EndPlay();
};

} // namespace Kelvarn
