/*
 * Keeps a squad's unit objects, their places and its badge in step with a shared squad record.
 * Refresh drives the rest: it takes the record, matches the number of unit objects to it, then
 * places them and rewrites the badge. Units and the record's items run in parallel, so one index
 * names the same unit in both. SetPos writes through the shared record and does not move the
 * object.
 */
#include "game/board/FightEntry.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/unit/FightUnit.h"

#include <glm/geometric.hpp>

#include <array>

namespace Kelvarn
{
namespace
{
// Half the square root of two, so the diagonal (-H, H) has a length of about 1, like (0, 1): 0.5 +
// 0.5 under the root.
constexpr float H = 0.7071f;
/// Directions by squad size; the fourth unit stands in the middle of the other three.
constexpr std::array<std::array<glm::vec3, 4>, 4> Layout{{
    {{{0.0f, 0.0f, 0.0f}}},
    {{{-H, H, 0.0f}, {H, -H, 0.0f}}},
    {{{0.0f, 1.0f, 0.0f}, {-H, -H, 0.0f}, {H, -H, 0.0f}}},
    {{{0.0f, 1.0f, 0.0f}, {-H, -H, 0.0f}, {H, -H, 0.0f}, {0.0f, 0.0f, 0.0f}}},
}};
} // namespace

void FightEntry::Describe(Engine::Fields<FightEntry>& InFields)
{
    InFields.Add("PosUnitsOffset", &FightEntry::PosUnitsOffset)
        .Add("FightUnitPrefab", &FightEntry::FightUnitPrefab)
        .Add("LevelText", &FightEntry::LevelText);
}

void FightEntry::SetPos(glm::ivec2 InPos)
{
    if (!Data)
        return;
    Data->XPos = InPos.x;
    Data->YPos = InPos.y;
}

void FightEntry::Refresh(const FightEntryRef& InData, int InTeamID)
{
    if (!InData || !InData->Units)
        return;
    Data = InData;
    const std::vector<Tamblo::Item>& Items = *Data->Units;
    const std::size_t Wanted = Items.size();
    for (std::size_t I = 0; I < Units.size() && I < Wanted; ++I)
        if (FightUnit* Unit = Units[I].Get())
            Unit->Refresh(KelvarnStatics::AsUnitData(&Items[I]), InTeamID);
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    // A unit that cannot be made ends the loop and leaves Units shorter than the record; the
    // layout then goes by the units that exist.
    while (Units.size() < Wanted)
    {
        Engine::Object* Made = Assets ? Assets->InstantiateNow(FightUnitPrefab, &Owner()) : nullptr;
        FightUnit* Unit = Made ? Made->Find<FightUnit>() : nullptr;
        if (!Unit)
            break;
        Unit->Refresh(KelvarnStatics::AsUnitData(&Items[Units.size()]), InTeamID);
        Units.emplace_back(Unit);
    }
    while (Units.size() > Wanted)
    {
        // Taken off the list before EndPlay runs, so Units no longer holds a unit that is ending.
        const Engine::Ref<FightUnit> Last = Units.back();
        Units.pop_back();
        if (FightUnit* Unit = Last.Get())
            Unit->EndPlay(0.0f);
    }
    RefreshUnitsPositions();
    RefreshBadge();
}

void FightEntry::RefreshUnitsPositions()
{
    const int Amount = static_cast<int>(Units.size());
    for (int I = 0; I < Amount; ++I)
        if (FightUnit* Unit = Units[static_cast<std::size_t>(I)].Get())
            Unit->Owner().LocalPosition = GetUnitPossOffset(I, Amount);
}

glm::vec3 FightEntry::GetUnitPossOffset(int InUnitIndex, int InUnitsAmount) const
{
    if (InUnitsAmount < 1 || InUnitsAmount > static_cast<int>(Layout.size()) || InUnitIndex < 0 ||
        InUnitIndex >= InUnitsAmount)
    {
        Engine::Log::Error("Something went wrong here! Please fix it! Too many units?:)", &Owner());
        return glm::vec3(0.0f);
    }
    const glm::vec3 Scaled =
        Layout[static_cast<std::size_t>(InUnitsAmount - 1)][static_cast<std::size_t>(InUnitIndex)] * PosUnitsOffset;
    // With two units and PosUnitsOffset 0.75, unit 0 scales to (-0.53, 0.53, 0) and comes back as
    // (-0.71, 0.71, 0). The middle place has no direction, and normalising a zero vector would
    // divide by zero.
    return glm::length(Scaled) > 0.00001f ? glm::normalize(Scaled) : glm::vec3(0.0f);
}

void FightEntry::RefreshBadge()
{
    if (Engine::Label* Text = LevelText.Get())
        Text->Text = std::to_string(Level() + 1);
}

} // namespace Kelvarn
