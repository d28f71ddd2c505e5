/*
 * Holds the player's profile at run time: the user data with items and board entries, the combat
 * statistics, and the reward road. BeginPlay loads all three and must run before the rest is used;
 * EndPlay only drops the inventory subscription. Inventory changes are passed on through this
 * class's own event. Methods that change the profile work on the data in memory first, and several
 * then write the affected part through Save. A finished fight touches all three parts, since a win
 * raises the level that the road follows.
 */
#include "game/flow/profile/UserController.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Object.h"
#include "framework/economy/Stats.h"
#include "game/fight/EFightResult.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/state/TheGameMode.h"

#include <algorithm>

namespace Kelvarn
{
namespace
{
/// Added to the fights counted by the win rate, so that a new player's rate starts low.
constexpr int WinRateExtraFights = 2;
constexpr int DebugWinRateFights = 10;
} // namespace

std::vector<UnitData> UserController::Units() const
{
    std::vector<UnitData> All;
    for (const FightEntryRef& Entry : UData.Entries)
    {
        // Empty entries and entries without units are skipped, and so is an item that AsUnitData
        // can't turn into unit data.
        if (!Entry || !Entry->Units)
            continue;
        for (const Tamblo::Item& Unit : *Entry->Units)
            if (std::optional<UnitData> Data = KelvarnStatics::AsUnitData(&Unit))
                All.push_back(std::move(*Data));
    }
    return All;
}

void UserController::BeginPlay()
{
    UData = UserData::Load();
    UData.Items.EventOnItemChanged.Add(this, &UserController::OnInventoryChanged);

    // Statistics are optional from here on: without the component the error is logged, counts read
    // as 0 and updates do nothing.
    UStats = Engine::Ref<Tamblo::Stats>(Owner().Find<Tamblo::Stats>());
    if (Tamblo::Stats* Statistics = UStats.Get())
        Statistics->BeginPlay(std::string(StatsSaveKey));
    else
        Engine::Log::Error("Unable to init User Stats! Fix it please!");

    TRoad = ATrophyRoad::Load();
    // The loaded road has no configuration yet. Without Configs it stays null, and GetReward then
    // logs and returns none.
    TRoad.Init(Configs::Exist() ? Configs::I().TrophyRoad.Shared() : nullptr);
    // The level in the user data wins over the one stored with the road, so the two agree after
    // loading even if they were saved apart.
    TRoad.SetLevel(UData.CurrentLevel);
}

void UserController::EndPlay()
{
    UData.Items.EventOnItemChanged.Remove(this, &UserController::OnInventoryChanged);
}

void UserController::OnInventoryChanged(Tamblo::Item& InItem, int InDelta, bool bInInstant)
{
    EventOnItemChanged.Raise(InItem, InDelta, bInInstant);
}

void UserController::AddItem(const Tamblo::Item& InItem)
{
    UData.Items.Add(InItem, true);
    Save(ESaveData::USER_DATA);
}

bool UserController::RemoveItem(const Tamblo::Item& InItem)
{
    Tamblo::Item Remained;
    // Changes the items without calling Save, unlike AddItem; a caller that wants the removal
    // stored calls Save(USER_DATA).
    return UData.Items.Remove(InItem, Remained, true, false);
}

bool UserController::HasItem(const Tamblo::Item& InItem) const
{
    return UData.Items.Has(InItem);
}

const Tamblo::Item* UserController::GetItem(std::string_view InType, std::string_view InUID) const
{
    return UData.Items.Get(InType, InUID);
}

std::vector<Tamblo::Item> UserController::GetConsumables() const
{
    std::vector<Tamblo::Item> Found;
    // Get gives null when there is no map for this type, and the result is then empty. The stacks
    // are copied, so changing the result leaves the inventory alone.
    if (const Tamblo::ItemStore::ItemMap* Stacks = UData.Items.Get(Constants::Consumables::ResType))
        for (const auto& [UID, Stack] : *Stacks)
            if (Stack)
                Found.push_back(*Stack);
    return Found;
}

bool UserController::AddNewEntryRoutine(const FightEntryRef& InNewEntry, int InCostCounterDelta)
{
    // A refused entry returns before the save, so storage is written only after a real change.
    if (!UData.AddFightEntryRoutine(InNewEntry, InCostCounterDelta))
        return false;
    Save(ESaveData::USER_DATA);
    return true;
}

bool UserController::GridCellUnlock(glm::ivec2 InCell)
{
    if (!UData.OnGridCellUnlocked(InCell))
        return false;
    Save(ESaveData::USER_DATA);
    return true;
}

bool UserController::EntryLevelIUp(const FightEntryRef& InNewEntry)
{
    if (!UData.UpdateFightEntryDataOnMerge(InNewEntry))
        return false;
    Save(ESaveData::USER_DATA);
    return true;
}

bool UserController::RemoveEntry(glm::ivec2 InCell)
{
    // Entries are matched by their cell, and null ones are passed over. Only the first match is
    // erased, and Save is not called here.
    const auto Found = std::find_if(UData.Entries.begin(), UData.Entries.end(),
                                    [InCell](const FightEntryRef& InEntry)
                                    { return InEntry && InEntry->XPos == InCell.x && InEntry->YPos == InCell.y; });
    if (Found == UData.Entries.end())
        return false;
    UData.Entries.erase(Found);
    return true;
}

void UserController::FightComplete(EFightResult InResult, const Tamblo::Item& InReward)
{
    // The reward is given for every result, a loss or an exit included; what differs by result
    // comes after.
    AddItem(InReward);
    if (InResult == EFightResult::WIN)
    {
        // The level goes up before the reward is looked up, so a win at level 5 pays the road
        // reward of level 6.
        UData.CurrentLevel = Engine::SaturatingAdd(UData.CurrentLevel, 1);
        TRoad.SetLevel(UData.CurrentLevel);
        if (std::optional<Tamblo::Item> RoadReward = TRoad.GetReward(UData.CurrentLevel))
            AddItem(*RoadReward);
        // AddItem has saved the new level only if the road had a reward; this save covers a level
        // without one.
        Save(ESaveData::USER_DATA);
        Save(ESaveData::TROPHY_ROAD);
    }
    UpdateCombatStats(InResult);
}

void UserController::UpdateCombatStats(EFightResult InResult)
{
    Tamblo::Stats* Statistics = UStats.Get();
    // An exited fight counts neither as fought nor as won, so leaving doesn't move the win rate.
    if (InResult == EFightResult::EXIT || !Statistics)
        return;
    Statistics->Set_INT(Constants::UserStats::CombatsTotal,
                        Engine::SaturatingAdd(Statistics->Get_INT(Constants::UserStats::CombatsTotal), 1));
    if (InResult == EFightResult::WIN)
        Statistics->Set_INT(Constants::UserStats::CombatsWin,
                            Engine::SaturatingAdd(Statistics->Get_INT(Constants::UserStats::CombatsWin), 1));
    Statistics->Save();
}

int UserController::GetTotalCombats() const
{
    const Tamblo::Stats* Statistics = UStats.Get();
    return Statistics ? Statistics->Get_INT(Constants::UserStats::CombatsTotal) : 0;
}

float UserController::GetWinRate() const
{
    if (!TheGameMode::Exist())
        return 1.0f;
    const Tamblo::Stats* Statistics = UStats.Get();
    const int Wins = Statistics ? Statistics->Get_INT(Constants::UserStats::CombatsWin) : 0;
    // With 3 wins in 4 fights the rate is 3 / (4 + 2) = 0.5; with no fights yet it is 0 / 2 = 0.
    const int Fights = Engine::SaturatingAdd(GetTotalCombats(), WinRateExtraFights);
    if (Fights <= 0)
        return 0.0f;
    return static_cast<float>(Wins) / static_cast<float>(Fights);
}

std::optional<std::vector<UnitData>> UserController::GetUnits(std::string_view InEntryUID) const
{
    return UData.GetUnitByUID(InEntryUID);
}

void UserController::Save(ESaveData InWhat)
{
    switch (InWhat)
    {
    case ESaveData::USER_DATA:
        UData.Save();
        return;
    case ESaveData::STATS:
        if (const Tamblo::Stats* Statistics = UStats.Get())
            Statistics->Save();
        return;
    case ESaveData::TROPHY_ROAD:
        TRoad.Save();
        return;
    }
}

void UserController::DEBUG_SetWinRate(float InRate)
{
    Tamblo::Stats* Statistics = UStats.Get();
    if (!Statistics)
        return;
    // A rate of 0.5 stores 5 wins in 10 fights, and GetWinRate then reports 5 / 12, about 0.42,
    // because of the extra fights. The values are set without calling Save.
    Statistics->Set_INT(Constants::UserStats::CombatsTotal, DebugWinRateFights);
    Statistics->Set_INT(Constants::UserStats::CombatsWin,
                        Engine::RoundToInt(InRate * static_cast<float>(DebugWinRateFights)));
}

} // namespace Kelvarn
