/*
 * Builds the enemy side of a fight from line-up data and then hands out its units as one flat
 * list. BeginPlay must have finished before GetAllUnits gives the full list.
 */
#include "game/fight/FightLevel.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "game/fight/EnemyPreset.h"
#include "game/flow/Constants.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"

namespace Kelvarn
{

void FightLevel::Describe(Engine::Fields<FightLevel>& InFields)
{
    InFields.Add("PresetSpacing", &FightLevel::PresetSpacing);
}

// InData is taken by value and lives in the coroutine's frame, so the Group references stay valid
// across the awaits and moving from them leaves the caller's data alone.
Engine::Task<> FightLevel::BeginPlay(FightLevelData InData)
{
    Presets.clear();
    int GroupIndex = 0;
    for (EnemyPresetData& Group : InData.Presets)
    {
        const Engine::Ref<Engine::Object> Parent(&Owner());
        std::string Address(Constants::Prefabs::EnemyPreset);
        const Engine::Ref<Engine::Object> Made =
            co_await Engine::Catalogue::Instantiate(std::move(Address), Parent, TheGameMode::GetCancellationToken());
        EnemyPreset* Preset = Made ? Made->Find<EnemyPreset>() : nullptr;
        if (Preset)
        {
            // The template's own y is the first slot; each later group stands one spacing further back.
            Made->LocalPosition.y -= PresetSpacing * static_cast<float>(GroupIndex);
            co_await Preset->BeginPlay(std::move(Group));
            // Added only once its units are loaded, so GetAllUnits does not see a half-built
            // group. With spacing 7 the third group stands 14 below the template's place.
            Presets.emplace_back(Preset);
        }
        ++GroupIndex;
    }
}

std::vector<Engine::Ref<FightUnit>> FightLevel::GetAllUnits() const
{
    std::vector<Engine::Ref<FightUnit>> All;
    for (const Engine::Ref<EnemyPreset>& Preset : Presets)
        if (const EnemyPreset* Live = Preset.Get())
            All.insert(All.end(), Live->LoadedUnits.begin(), Live->LoadedUnits.end());
    return All;
}

void FightLevel::EndPlay()
{
    Tamblo::CustomDestroy(&Owner());
}

} // namespace Kelvarn
