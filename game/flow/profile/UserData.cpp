/*
 * Turns the stored record into a usable player and keeps its squads, locked cells and counters up
 * to date. Load reads through StoredUserData, starts a new player when no squad is left, and
 * otherwise puts numbers in range and swaps squads for catalogue copies. The methods that change
 * squads or cells work in memory and answer with a bool, so their changes reach the store only
 * through a later Save. A merge finds its squad by cell, while a request for units goes by id.
 */
#include "game/flow/profile/UserData.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "framework/core/Constants.h"
#include "framework/persistence/Persistence.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"

#include <algorithm>

namespace Kelvarn
{
namespace
{
/// The cell every start squad asks for; the board moves each to the nearest free cell.
constexpr glm::ivec2 StartEntryCell{2, 1};

/// The record as read from the store: an inventory written as null reads as none here, where the record's own
/// inventory could not take it.
struct StoredUserData : UserData
{
    // Empty means the inventory was null; a stored inventory without items still fills it.
    std::optional<Tamblo::ItemStore> StoredItems;

    static void Describe(Engine::Fields<StoredUserData>& InFields)
    {
        // Listed first, so that it is the one a read finds under "Items".
        InFields.Add("Items", &StoredUserData::StoredItems).Inherit<UserData>();
    }

    // Moves the contents out, so the stored object is spent after this call.
    UserData Take()
    {
        // The cast moves the base part alone, which leaves StoredItems intact for the test below.
        UserData Made = std::move(static_cast<UserData&>(*this));
        if (StoredItems)
            Made.Items = std::move(*StoredItems);
        else
            Engine::Log::Warning("The saved player's Items are null; the inventory starts empty.");
        // Nulls go before Load looks for an empty list, so a record holding nothing but null
        // squads counts as one without squads.
        if (const std::size_t Nulls = std::erase(Made.Entries, nullptr))
            Engine::Log::Warning(fmt::format("The saved player's Entries hold {} nulls; they are left out.", Nulls));
        return Made;
    }
};

/// A number the game never writes (a level below 1, a count or an amount below 0, a team that is neither) is
/// put back in range, and the log says which.
void RepairNumbers(UserData& InData)
{
    const auto Repair = [](std::string_view InWhat, int& InOutValue, int InFixed)
    {
        // Logged before the assignment, while the old value can still be printed.
        Engine::Log::Warning(fmt::format("The saved player's {} was {}; it is {} now.", InWhat, InOutValue, InFixed));
        InOutValue = InFixed;
    };
    if (InData.CurrentLevel < 1)
        Repair("CurrentLevel", InData.CurrentLevel, 1);
    if (InData.EntryCostCounter < 0)
        Repair("EntryCostCounter", InData.EntryCostCounter, 0);
    if (InData.teamId != Constants::Teams::TEAM_1_ID && InData.teamId != Constants::Teams::TEAM_2_ID)
        Repair("teamId", InData.teamId, Constants::Teams::PLAYER_DEFAULT_TEAM);
    // A stack of -3 becomes 0 and stays listed under its kind and id; empty slots are passed over.
    if (InData.Items.Data)
        for (auto& [Kind, Stacks] : *InData.Items.Data)
            for (auto& [Id, Stack] : Stacks)
                if (Stack && Stack->Amount < 0)
                    Repair(fmt::format("{} {}", Kind, Id), Stack->Amount, 0);
    // The currency counter shows the soft currency's stack, which every player has from the start.
    if (!InData.Items.Get(Tamblo::Constants::ItemTypes::Resource, Constants::Inv::RES_SOFT))
    {
        Engine::Log::Warning("The saved player holds no SOFT; it holds 0 now.");
        InData.Items.Add(Tamblo::Item(std::string(Tamblo::Constants::ItemTypes::Resource),
                                      std::string(Constants::Inv::RES_SOFT), 0, 0),
                         true);
    }
}
} // namespace

// The strings are the keys of stored records: renaming one cuts existing saves off from that
// value, while renaming only the member does not.
void UserData::Describe(Engine::Fields<UserData>& InFields)
{
    InFields.Add("teamId", &UserData::teamId)
        .Add("Items", &UserData::Items)
        .Add("Entries", &UserData::Entries)
        .Add("EntryCostCounter", &UserData::EntryCostCounter)
        .Add("CurrentLevel", &UserData::CurrentLevel)
        .Add("LockedGridCells", &UserData::LockedGridCells)
        .AddReadOnly("LockedCellsAmount", &UserData::LockedCellsAmount);
}

UserData UserData::Load()
{
    // With nullopt as the fallback, a player without a record can be told from one whose values
    // happen to equal the defaults.
    std::optional<StoredUserData> Stored =
        Tamblo::Persistence::GetEncrypted<std::optional<StoredUserData>>(Constants::SaveKeys::UserData, std::nullopt);
    if (!Stored)
        return NewUserData();
    UserData Loaded = Stored->Take();
    // The whole record gives way here: level, inventory and locked cells start anew along with the
    // squads.
    if (Loaded.Entries.empty())
        return NewUserData();
    RepairNumbers(Loaded);
    // Repairs and fresh squads exist in memory only until the next Save.
    ValidateUnitData(Loaded);
    return Loaded;
}

UserData UserData::NewUserData()
{
    UserData Made;
    Made.teamId = Constants::Teams::PLAYER_DEFAULT_TEAM;
    Made.CurrentLevel = 1;
    // Without a configuration the new player has a team and level 1, but no squads, items or
    // locked cells.
    if (!Configs::Exist() || !Configs::I().InitialInventory)
        return Made;

    const auto& Initial = *Configs::I().InitialInventory;
    for (const Tamblo::Item& Start : Initial.Data)
    {
        // A start squad ends up in two places: Entries gets a record of its own with the start
        // cell, and the item is still added to the inventory below, like the others.
        if (Start.Type == Constants::IDS::FightEntry)
            if (std::optional<FightEntryData> Entry = KelvarnStatics::AsFightEntryData(&Start))
            {
                Entry->XPos = StartEntryCell.x;
                Entry->YPos = StartEntryCell.y;
                Made.Entries.push_back(std::make_shared<FightEntryData>(std::move(*Entry)));
            }
        Made.Items.Add(Start, true);
    }
    Made.LockedGridCells = Initial.LockedGridCells;
    return Made;
}

// The id, level and cell come from the save and the rest from the catalogue, so a changed
// catalogue reaches existing players when they load. Without a catalogue the squads stay as saved.
void UserData::ValidateUnitData(UserData& InData)
{
    if (!Configs::Exist() || !Configs::I().AllUnits)
        return;
    for (FightEntryRef& Entry : InData.Entries)
    {
        if (!Entry)
            continue;
        const FightEntryData* Catalogue = Configs::I().AllUnits->GetFightEntry(Entry->UID, Entry->Level);
        if (!Catalogue)
        {
            Engine::Log::Warning(
                fmt::format("The saved squad {} is not in the catalogue; it stays as saved.", Entry->UID));
            continue;
        }
        if (Catalogue->Level != Entry->Level)
            Engine::Log::Warning(fmt::format("The saved squad {} of level {} is of level {}, the nearest the catalogue "
                                             "has.",
                                             Entry->UID, Entry->Level, Catalogue->Level));
        // A copy is needed because the cell is written into it; two squads of the same id and
        // level would otherwise share one position.
        auto Fresh = std::make_shared<FightEntryData>(Catalogue);
        Fresh->XPos = Entry->XPos;
        Fresh->YPos = Entry->YPos;
        // Entry refers to the list's own element, so the squad keeps its place in the order. The
        // old record may go with this assignment, which is why its cell is read first.
        Entry = std::move(Fresh);
    }
}

void UserData::Save() const
{
    Tamblo::Persistence::SaveEncrypted(Constants::SaveKeys::UserData, *this);
}

bool UserData::AddFightEntryRoutine(const FightEntryRef& InNewEntry, int InCostCounterDelta)
{
    // Tested before either change, so a refused squad leaves the counter as it was.
    if (!InNewEntry)
        return false;
    // The sum stops at the limit of int instead of overflowing.
    EntryCostCounter = Engine::SaturatingAdd(EntryCostCounter, InCostCounterDelta);
    Entries.push_back(InNewEntry);
    return true;
}

bool UserData::OnGridCellUnlocked(glm::ivec2 InCell)
{
    const auto Found = std::find(LockedGridCells.begin(), LockedGridCells.end(), InCell);
    if (Found == LockedGridCells.end())
        return false;
    // One call removes one element, so a cell listed twice stays locked until a second call.
    LockedGridCells.erase(Found);
    return true;
}

bool UserData::UpdateFightEntryDataOnMerge(const FightEntryRef& InNewEntry)
{
    // The match looks at the cell and not at id or level, since the merged record may differ in
    // both. A null new record matches nothing and ends in the error branch.
    const auto Found = std::find_if(Entries.begin(), Entries.end(),
                                    [&InNewEntry](const FightEntryRef& InStored)
                                    { return InNewEntry && InStored && InStored->SamePos(InNewEntry.get()); });
    if (Found == Entries.end())
    {
        Engine::Log::Error("WOW! Something went wrong! Please fix it!");
        return false;
    }
    *Found = InNewEntry;
    return true;
}

std::optional<std::vector<UnitData>> UserData::GetUnitByUID(std::string_view InEntryUID) const
{
    // Nullopt is the answer to an empty id alone; an id that no squad has gives an empty list, so
    // the two results need separate tests.
    if (InEntryUID.empty())
        return std::nullopt;
    std::vector<UnitData> Units;
    for (const FightEntryRef& Entry : Entries)
    {
        // The loop goes on after a match, so two squads of this id with three readable units each
        // give six records.
        if (!Entry || Entry->UID != InEntryUID || !Entry->Units)
            continue;
        for (const Tamblo::Item& Unit : *Entry->Units)
            if (std::optional<UnitData> Data = KelvarnStatics::AsUnitData(&Unit))
                Units.push_back(std::move(*Data));
    }
    return Units;
}

int UserData::GetAverageEntriesLevel() const
{
    float Sum = 0.0f;
    int Count = 0;
    for (const FightEntryRef& Entry : Entries)
        if (Entry)
        {
            Sum += static_cast<float>(Entry->Level);
            ++Count;
        }
    // Levels 2 and 3 average 2.5 and give 2, while 3 and 4 average 3.5 and give 4. The test for 0
    // avoids a division by zero.
    return Count == 0 ? 0 : Engine::RoundToInt(Sum / static_cast<float>(Count));
}

} // namespace Kelvarn
