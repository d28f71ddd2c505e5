#pragma once
// The player's profile during play: a component on the game mode's object, beside a Tamblo::Stats that keeps
// the combat statistics ("CombatsTotal", "CombatsWin" under "DefaultStatsSaveKey").
// - BeginPlay (the game mode calls it once the configuration exists) loads or makes the player, starts the
//   statistics and the reward road, and aligns the road with the player's level.
// - Every addition to the inventory, new squad, unlocked cell, squad level-up and fight result saves the
//   player's record at once; a removal from the inventory and a removed squad wait for the next save.
// - Inventory changes are re-raised unchanged as EventOnItemChanged.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"
#include "framework/economy/ItemStore.h"
#include "game/flow/profile/ATrophyRoad.h"
#include "game/flow/profile/UserData.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace Tamblo
{
class Stats;
}

namespace Kelvarn
{
enum class EFightResult;

class UserController : public Engine::Component
{
public:
    enum class ESaveData
    {
        USER_DATA = 0,
        STATS = 1,
        TROPHY_ROAD = 2
    };

    static constexpr std::string_view StatsSaveKey = "DefaultStatsSaveKey";

    UserData UData;
    Engine::Ref<Tamblo::Stats> UStats;
    ATrophyRoad TRoad;
    Tamblo::ItemStore::OnItemChanged EventOnItemChanged;

    int TeamID() const { return UData.teamId; }
    void SetTeamID(int InTeamID) { UData.teamId = InTeamID; }
    /// Every unit of every squad as its catalogue record, in squad and unit order; unknown units left out.
    std::vector<UnitData> Units() const;
    const std::vector<FightEntryRef>& Entries() const { return UData.Entries; }
    int CurrentLevelIndex() const { return UData.CurrentLevel; }
    int AverageEntriesLevel() const { return UData.GetAverageEntriesLevel(); }
    int EntryCostCounter() const { return UData.EntryCostCounter; }
    int LockedCellsAmount() const { return UData.LockedCellsAmount(); }
    const std::vector<glm::ivec2>& LockedGridCells() const { return UData.LockedGridCells; }

    void BeginPlay();
    void EndPlay();
    void PostInit() {}

    /// An instant addition; saves.
    void AddItem(const Tamblo::Item& InItem);
    /// An instant removal that keeps an emptied stack; false, with nothing removed, when the inventory holds
    /// less. Not saved.
    bool RemoveItem(const Tamblo::Item& InItem);
    bool HasItem(const Tamblo::Item& InItem) const;
    const Tamblo::Item* GetItem(std::string_view InType, std::string_view InUID) const;
    /// Every stack of kind "Consumable", in the inventory's order, stacks at 0 included.
    std::vector<Tamblo::Item> GetConsumables() const;

    bool AddNewEntryRoutine(const FightEntryRef& InNewEntry, int InCostCounterDelta);
    bool GridCellUnlock(glm::ivec2 InCell);
    bool EntryLevelIUp(const FightEntryRef& InNewEntry);
    /// Removes the first squad on the cell; not saved.
    bool RemoveEntry(glm::ivec2 InCell);

    /// Adds the reward; on a win raises the level, moves the road and adds its reward; counts the combat.
    void FightComplete(EFightResult InResult, const Tamblo::Item& InReward);
    /// Counts a fought combat (a win too when it was one) and saves the statistics; EXIT counts nothing.
    void UpdateCombatStats(EFightResult InResult);
    int GetTotalCombats() const;
    /// Wins over fights plus two, so a new player's rate starts low; 1 without a game mode.
    float GetWinRate() const;
    std::optional<std::vector<UnitData>> GetUnits(std::string_view InEntryUID) const;
    void Save(ESaveData InWhat);
    /// A development aid: 10 fights with round(InRate * 10) wins, not saved.
    void DEBUG_SetWinRate(float InRate);

private:
    void OnInventoryChanged(Tamblo::Item& InItem, int InDelta, bool bInInstant);
};

} // namespace Kelvarn
