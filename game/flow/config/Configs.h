#pragma once
// The game's configuration: one object, made from the template at ConfigAssetPath, whose Configs component
// names the eight data assets. Everything tunable is read through Configs::I() after Configs::Exist().
// - Load instantiates the template and checks the whole configuration before anything reads it. A broken
//   configuration (a wrong form, or a fault the game cannot run with) is one error line naming the file and
//   the JSON path; the object is removed and Load fails with LoadError, which reaches the awaiting caller.
// - The assets are read-only while the game runs; the records they hand out are theirs, const.
// - Not kept across scenes: it exists from the end of Load until the scene is unloaded.

#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "framework/core/AManager.h"
#include "framework/meta/AssetRef.h"
#include "game/flow/config/AddFightEntryConfig.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/config/ConsumablesConfig.h"
#include "game/flow/config/GeneralConfig.h"
#include "game/flow/config/InitialInventoryConfig.h"
#include "game/flow/config/LevelsConfig.h"
#include "game/flow/config/TrophyRoadConfig.h"
#include "game/flow/config/UnlockGridCellConfig.h"

#include <glm/vec2.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Kelvarn
{

class Configs : public Tamblo::AManager<Configs>
{
public:
    /// The configuration cannot be used; what() is the line that says why.
    class LoadError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::string_view ConfigAssetPath = "Assets/_Kelvarn/Prefabs/General/Configs.prefab";

    Tamblo::AssetRef<GeneralConfig> General;
    Tamblo::AssetRef<AllUnitsConfig> AllUnits;
    Tamblo::AssetRef<InitialInventoryConfig> InitialInventory;
    Tamblo::AssetRef<AddFightEntryConfig> AddFightEntry;
    Tamblo::AssetRef<UnlockGridCellConfig> UnlockCells;
    Tamblo::AssetRef<LevelsConfig> AllLevels;
    Tamblo::AssetRef<ConsumablesConfig> Consumables;
    Tamblo::AssetRef<TrophyRoadConfig> TrophyRoad;
    /// The columns and rows of the board that the configuration's cells stand on; the scene's grid is as big.
    glm::ivec2 BoardSize{5, 5};

    static void Describe(Engine::Fields<Configs>& InFields);

    /// Instantiates the configuration template through the catalogue and checks it. Ends with the awaiting
    /// task when InToken is cancelled; throws LoadError when the template or a fault stops it.
    static Engine::Task<> Load(Engine::CancelToken InToken);

    /// The first fault that the game cannot run with, as its error line; none when the configuration is sound.
    std::optional<std::string> Validate() const;
};

} // namespace Kelvarn
