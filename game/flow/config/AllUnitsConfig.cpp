/*
 * Holds the catalogue of units and squads and answers lookups by id and level. OnLoaded indexes
 * both lists by id, and it has to run before Check and the lookups, which go through those tables.
 * The tables store positions in the lists, so any change to the order or length of a list calls
 * for OnLoaded again. Check then establishes what the lookups rely on, above all that a record's
 * level equals its position.
 */
#include "game/flow/config/AllUnitsConfig.h"

#include "engine/core/Numbers.h"
#include "game/flow/Constants.h"
#include "game/flow/config/ConfigAssetJson.h"

#include <algorithm>
#include <memory>

namespace Kelvarn
{
namespace
{
/// A projectile id above 0 makes a unit ranged; this one flies at a fixed speed of its own.
constexpr int FixedSpeedProjectile = 10;

bool CheckAttributes(ConfigCheck& InCheck, const UnitData& InRecord, const std::string& InPath)
{
    const std::vector<Attribute>& List = InRecord.AttributesList;
    for (std::size_t K = 0; K < List.size(); ++K)
    {
        const std::string Path = fmt::format("{}/AttributesList/{}", InPath, K);
        const Attribute& Entry = List[K];
        // The search always ends at K at the latest, since the entry matches itself; stopping
        // earlier means the attribute was already listed, and the later copy is the one reported.
        const auto First =
            std::find_if(List.begin(), List.end(), [&](const Attribute& A) { return A.UID == Entry.UID; });
        if (static_cast<std::size_t>(First - List.begin()) != K)
            return InCheck.Fail(Path + "/UID", fmt::format("the attribute {} is listed twice", ToString(Entry.UID)));
        if (Entry.UID != Attribute::EType::PROJECTILE)
            continue;
        // The value is truncated before it is judged, so 0.9 counts as 0, not ranged. For a
        // projectile attribute MinValue holds the speed.
        const int Projectile = Engine::TruncateToInt(Entry.CurrentValue);
        // Written as a negated comparison so that a NaN speed is refused as well.
        if (Projectile > 0 && Projectile != FixedSpeedProjectile && !(Entry.MinValue > 0.0f))
            return InCheck.Fail(Path + "/MinValue", "a ranged unit needs a projectile speed above 0");
    }
    return true;
}
} // namespace

void AllUnitsConfig::Describe(Engine::Fields<AllUnitsConfig>& InFields)
{
    InFields.Add("Units", &AllUnitsConfig::Units).Add("Entries", &AllUnitsConfig::Entries);
}

std::optional<AllUnitsConfig> AllUnitsConfig::Parse(std::string_view InText, const std::string& InAddress,
                                                    std::vector<std::string>& OutErrors)
{
    return ReadConfigAsset<AllUnitsConfig>(InText, InAddress, OutErrors);
}

void AllUnitsConfig::OnLoaded()
{
    if (!Units.empty())
    {
        UnitsTable = {};
        // The first row of a repeated id keeps its place in the table; Check depends on this to
        // recognise the later one.
        for (std::size_t I = 0; I < Units.size(); ++I)
            if (!Units[I].UID.empty() && !UnitsTable.Contains(Units[I].UID))
                UnitsTable[Units[I].UID] = I;
    }
    if (!Entries.empty())
    {
        // Starting from an empty table keeps a second run from appending every position twice.
        MergeTable = {};
        // Positions are appended in list order, so the n-th record of an id becomes its level n,
        // even when other squads stand between them.
        for (std::size_t I = 0; I < Entries.size(); ++I)
            MergeTable[Entries[I].UID].push_back(I);
    }
}

// Stops at the first problem found. Units are checked before squads, as the squads refer to them.
bool AllUnitsConfig::Check(ConfigCheck& InCheck, glm::ivec2 InBoardSize) const
{
    for (std::size_t I = 0; I < Units.size(); ++I)
    {
        const UnitLevelsData& Row = Units[I];
        const std::string Path = fmt::format("/Units/{}", I);
        if (Row.UID.empty())
            return InCheck.Fail(Path + "/UID", "a unit needs an id");
        // Example: an id in rows 2 and 5 is indexed as 2, so row 2 passes and row 5 is reported.
        if (const std::size_t* First = UnitsTable.Find(Row.UID); First && *First != I)
            return InCheck.Fail(Path + "/UID", fmt::format("the unit \"{}\" is listed twice", Row.UID));
        if (Row.Data.empty())
            return InCheck.Fail(Path + "/Data", fmt::format("the unit \"{}\" has no levels", Row.UID));
        for (std::size_t J = 0; J < Row.Data.size(); ++J)
        {
            const UnitData& Record = Row.Data[J];
            const std::string RecordPath = fmt::format("{}/Data/{}", Path, J);
            if (Record.UID != Row.UID)
                return InCheck.Fail(RecordPath + "/UID", fmt::format("the record must be of \"{}\"", Row.UID));
            if (Record.Level != static_cast<int>(J))
                return InCheck.Fail(RecordPath + "/Level", fmt::format("the level must be its position, {}", J));
            if (!CheckAttributes(InCheck, Record, RecordPath))
                return false;
        }
    }
    Engine::OrderedMap<std::string, int> Seen;
    for (std::size_t I = 0; I < Entries.size(); ++I)
    {
        const FightEntryData& Record = Entries[I];
        const std::string Path = fmt::format("/Entries/{}", I);
        if (Record.UID.empty())
            return InCheck.Fail(Path + "/UID", "a squad needs an id");
        // The count before the increment is the level expected: records A, B, A, A must have the
        // levels 0, 0, 1, 2.
        const int Position = Seen[Record.UID]++;
        if (Record.Level != Position)
            return InCheck.Fail(
                Path + "/Level",
                fmt::format("the level must be its position among the \"{}\" records, {}", Record.UID, Position));
        if (!InCheck.CheckCell(Path + "/XPos", Record.Pos(), InBoardSize))
            return false;
        if (!Record.Units || Record.Units->empty())
            return InCheck.Fail(Path + "/Units", "a squad needs units");
        for (std::size_t K = 0; K < Record.Units->size(); ++K)
        {
            const Tamblo::Item& Unit = (*Record.Units)[K];
            // Only the id is looked up here; the level the squad asks for is not compared with the
            // unit's rows.
            if (!FindUnit(Unit.UID))
                return InCheck.Fail(fmt::format("{}/Units/{}/UID", Path, K),
                                    fmt::format("no unit \"{}\" in the catalogue", Unit.UID));
        }
    }
    return true;
}

// The pointer leads into the Units list and holds only as long as that list is not changed.
const UnitLevelsData* AllUnitsConfig::FindUnit(std::string_view InUID) const
{
    const std::size_t* Found = UnitsTable.Find(InUID);
    return Found ? &Units[*Found] : nullptr;
}

std::optional<UnitData> AllUnitsConfig::GetUnitData(std::string_view InUID, int InLevel) const
{
    if (InUID.empty() || InLevel < 0)
        return std::nullopt;
    const UnitLevelsData* Row = FindUnit(InUID);
    return Row ? Row->Get(InLevel) : std::nullopt;
}

const FightEntryData* AllUnitsConfig::GetFightEntry(std::string_view InUID, int InLevel) const
{
    const std::vector<std::size_t>* Levels = MergeTable.Find(InUID);
    if (!Levels || Levels->empty())
        return nullptr;
    // The emptiness test above keeps this at 0 or more, which clamp needs for a valid range. With
    // 4 records, level 9 gives record 3 and level -1 gives record 0.
    const int Top = static_cast<int>(Levels->size()) - 1;
    return &Entries[(*Levels)[static_cast<std::size_t>(std::clamp(InLevel, 0, Top))]];
}

// For callers that need a record of their own to alter; GetFightEntry hands out the catalogue's.
FightEntryRef AllUnitsConfig::CopyFightEntry(std::string_view InUID, int InLevel) const
{
    const FightEntryData* Record = GetFightEntry(InUID, InLevel);
    return Record ? std::make_shared<FightEntryData>(Record) : nullptr;
}

std::vector<UnitData> AllUnitsConfig::GetReinforceUnits(int InAverageUnitLevel) const
{
    std::vector<UnitData> Made;
    // At most one unit of each id is made, and an id without a record at this level is left out,
    // so the result may hold two, one or none.
    for (std::string_view Id : {Constants::Units::ONE, Constants::Units::TWO})
        if (std::optional<UnitData> Unit = GetUnitData(Id, InAverageUnitLevel))
            Made.push_back(std::move(*Unit));
    return Made;
}

// These caps are fixed in code and need no loaded catalogue. They limit the visual addresses and
// also scale the player's progress measure, so raising one lowers the progress that the same unit
// level yields.
int AllUnitsConfig::GetMaxVisualLevelFor(std::string_view InUnitID)
{
    namespace Units = Constants::Units;
    if (InUnitID == Units::ONE)
        return 8;
    if (InUnitID == Units::TWO)
        return 7;
    if (InUnitID == Units::THREE)
        return 6;
    if (InUnitID == Units::FOUR)
        return 5;
    if (InUnitID == Units::BOSS)
        return 4;
    return 0;
}

} // namespace Kelvarn
