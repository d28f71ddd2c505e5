/*
 * Reads a new player's start and checks it against the unit catalogue and the board. Check stops
 * at its first fault: the squads in list order, then the presence of at least one, then the locked
 * cells. The catalogue must have its lookup tables built by then.
 */
#include "game/flow/config/InitialInventoryConfig.h"

#include "game/flow/Constants.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/config/ConfigAssetJson.h"

namespace Kelvarn
{

void InitialInventoryConfig::Describe(Engine::Fields<InitialInventoryConfig>& InFields)
{
    InFields.Add("Data", &InitialInventoryConfig::Data)
        .Add("LockedGridCells", &InitialInventoryConfig::LockedGridCells);
}

std::optional<InitialInventoryConfig> InitialInventoryConfig::Parse(std::string_view InText,
                                                                    const std::string& InAddress,
                                                                    std::vector<std::string>& OutErrors)
{
    return ReadConfigAsset<InitialInventoryConfig>(InText, InAddress, OutErrors);
}

bool InitialInventoryConfig::Check(ConfigCheck& InCheck, const AllUnitsConfig& InUnits, glm::ivec2 InBoardSize) const
{
    bool bHasSquad = false;
    for (std::size_t I = 0; I < Data.size(); ++I)
    {
        const Tamblo::Item& Start = Data[I];
        // Items of other kinds are not looked up and do not count as a start squad.
        if (Start.Type != Constants::IDS::FightEntry)
            continue;
        // MaxAmount is the squad's level; GetFightEntry clamps it, so only an unknown id fails
        // here.
        if (!InUnits.GetFightEntry(Start.UID, Start.MaxAmount))
            return InCheck.Fail(fmt::format("/Data/{}/UID", I),
                                fmt::format("no squad \"{}\" in the catalogue", Start.UID));
        bHasSquad = true;
    }
    if (!bHasSquad)
        return InCheck.Fail("/Data", "a new player needs a start squad, an item of kind \"FightEntry\"");
    for (std::size_t I = 0; I < LockedGridCells.size(); ++I)
        if (!InCheck.CheckCell(fmt::format("/LockedGridCells/{}", I), LockedGridCells[I], InBoardSize))
            return false;
    return true;
}

} // namespace Kelvarn
