/*
 * Each answer is worked out afresh from the running profile, reached through Profile(), and from
 * the Configs assets; a missing one is turned into a fallback before anything is read through it.
 * Prices and merge keys are computed in one place and reused: the two affordability checks call
 * the price functions, and the grouping of merge entries calls GetMergeEntryID. Most functions
 * only read. LevelUp, ToggleFightPause, ApplyDamage, Toggle and DODefaultPunchScale act on the
 * objects they are given or find, and LevelUp leaves the profile untouched.
 */
#include "game/flow/KelvarnStatics.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Object.h"
#include "framework/core/Constants.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/board/FightEntry.h"
#include "game/board/MergeEntry.h"
#include "game/fight/FightGameStateController.h"
#include "game/flow/Constants.h"
#include "game/flow/config/Configs.h"
#include "game/flow/config/LevelsConfig.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"

#include <fmt/format.h>

#include <algorithm>

namespace Kelvarn
{
namespace
{
/// Consumables: a stack below this, or all stacks together below SumShortage, makes the pre-fight offer.
constexpr int StackShortage = 30;
// This limit decides only when fewer than three stacks are held: three stacks of at least 30
// already reach 90. Two stacks of 40 pass the single-stack test, yet their 80 still makes the
// offer.
constexpr int SumShortage = 90;
/// The progress measure remaps each unit's highest level onto 0 to this.
constexpr float ProgressMeasureTop = 6.0f;
constexpr glm::vec3 PunchScale{0.25f, 0.25f, 0.25f};
constexpr float PunchSeconds = 0.25f;

/// The running profile, or none without a game mode or a profile component.
const UserController* Profile()
{
    return TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
}

// With a profile but no price config, the affordability checks measure the player against this
// price; without a profile they are false whatever the price.
Tamblo::Item FallbackPriceItem()
{
    return Tamblo::Item(std::string(Tamblo::Constants::ItemTypes::Resource), std::string(Constants::Inv::RES_SOFT),
                        KelvarnStatics::FallbackPrice, 0);
}

/// The player's progress: for every unit id held (the four player units always among them), its highest level
/// remapped from 0..its highest visual level onto 0..6, then the mean, rounded half to even.
int ProgressMeasure(const UserController& InProfile)
{
    // Seeding the four player units at 0 makes a unit not yet owned pull the mean down, and it
    // keeps the list from being empty, so the division at the end never has a zero divisor.
    std::vector<std::pair<std::string, int>> Highest;
    for (std::string_view Id :
         {Constants::Units::ONE, Constants::Units::TWO, Constants::Units::THREE, Constants::Units::FOUR})
        Highest.emplace_back(std::string(Id), 0);
    for (const UnitData& Unit : InProfile.Units())
    {
        auto Found = std::find_if(Highest.begin(), Highest.end(),
                                  [&Unit](const auto& InPair) { return InPair.first == Unit.UID; });
        // Any other id held, the boss for one, joins the list and so enlarges the divisor too.
        if (Found == Highest.end())
            Highest.emplace_back(Unit.UID, Unit.Level);
        else
            Found->second = std::max(Found->second, Unit.Level);
    }
    float Sum = 0.0f;
    for (const auto& [Id, Level] : Highest)
    {
        // Example: ONE at level 4 of 8 gives 4 * 6 / 8 = 3, TWO at 7 of 7 gives 6, THREE and FOUR
        // at level 0 give 0. The sum 9 over 4 units is 2.25, so the measure is 2. An id without
        // visual levels adds nothing here but is still counted in the divisor.
        const int VisualTop = AllUnitsConfig::GetMaxVisualLevelFor(Id);
        // A unit without visual levels has nothing to progress through.
        if (VisualTop > 0)
            Sum += static_cast<float>(Level) * ProgressMeasureTop / static_cast<float>(VisualTop);
    }
    return Engine::RoundToInt(Sum / static_cast<float>(Highest.size()));
}
} // namespace

int KelvarnStatics::PlayerTeamID()
{
    const UserController* User = Profile();
    return User ? User->TeamID() : Constants::Teams::TEAM_1_ID;
}

int KelvarnStatics::EnemyTeamID()
{
    // Any player team other than team 2 gets team 2 as its enemy, so the two ids never coincide.
    return PlayerTeamID() == Constants::Teams::TEAM_2_ID ? Constants::Teams::TEAM_1_ID : Constants::Teams::TEAM_2_ID;
}

Tamblo::Item KelvarnStatics::GetUnitCost()
{
    const UserController* User = Profile();
    if (!User || !Configs::Exist() || !Configs::I().AddFightEntry)
        return FallbackPriceItem();
    // The same purchase counter feeds GetUnitFromButtonLevel, so the price and the level of a
    // bought squad advance together.
    return Configs::I().AddFightEntry->GetEntryCost(User->EntryCostCounter());
}

Tamblo::Item KelvarnStatics::GetCellCost()
{
    const UserController* User = Profile();
    if (!User || !Configs::Exist() || !Configs::I().UnlockCells)
        return FallbackPriceItem();
    // The price is looked up by the number of cells still locked, not by the number already
    // opened.
    return Configs::I().UnlockCells->GetUnlockCost(User->LockedCellsAmount());
}

bool KelvarnStatics::UserHasResForUnitFromButton()
{
    const UserController* User = Profile();
    return User && User->HasItem(GetUnitCost());
}

bool KelvarnStatics::UserHasResForCellUnlock()
{
    const UserController* User = Profile();
    return User && User->HasItem(GetCellCost());
}

int KelvarnStatics::GetUnitFromButtonLevel()
{
    const UserController* User = Profile();
    if (!User || !Configs::Exist() || !Configs::I().AddFightEntry)
        return 0;
    const int Cycle = Configs::I().AddFightEntry->LevelUpCycle;
    // A cycle of 0 means bought squads never gain levels; it also has to be caught before the
    // division below.
    if (Cycle == 0)
        return 0;
    // Integer division gives the completed cycles: with a cycle of 5, counters 0 to 4 give level 0
    // and counter 12 gives level 2.
    return std::max(0, User->EntryCostCounter() / Cycle);
}

int KelvarnStatics::GetFiftyAlignedDigit(int InValue)
{
    // The integer division drops the remainder: 777 / 50 is 15, giving 750; 49 gives 0 and -70
    // gives -50.
    return InValue / 50 * 50;
}

std::optional<UnitData> KelvarnStatics::AsUnitData(const Tamblo::Item* InItem)
{
    if (!InItem || InItem->Type != Constants::IDS::Unit || !Configs::Exist() || !Configs::I().AllUnits)
        return std::nullopt;
    // A negative level yields no unit here, whereas AsFightEntryData gets its squad level clamped
    // into the catalogue's range.
    return Configs::I().AllUnits->GetUnitData(InItem->UID, InItem->MaxAmount);
}

std::optional<FightEntryData> KelvarnStatics::AsFightEntryData(const Tamblo::Item* InItem)
{
    if (!InItem || InItem->Type != Constants::IDS::FightEntry || !Configs::Exist() || !Configs::I().AllUnits)
        return std::nullopt;
    const FightEntryData* Catalogue = Configs::I().AllUnits->GetFightEntry(InItem->UID, InItem->MaxAmount);
    if (!Catalogue)
        return std::nullopt;
    return FightEntryData(Catalogue);
}

int KelvarnStatics::MaxPlayerEntryLevel(std::string_view InEntryUID)
{
    const UserController* User = Profile();
    if (InEntryUID.empty() || !User)
        return 0;
    int Highest = 0;
    for (const FightEntryRef& Entry : User->Entries())
        if (Entry && Entry->UID == InEntryUID)
            Highest = std::max(Highest, Entry->Level);
    return Highest;
}

int KelvarnStatics::AveragePlayerEntryLevel()
{
    const UserController* User = Profile();
    return User ? User->AverageEntriesLevel() : 0;
}

bool KelvarnStatics::IsUserFirstMetThisUnit(const FightEntryData* InData)
{
    const UserController* User = Profile();
    if (!InData || InData->UID.empty() || !User)
        return false;
    const std::optional<std::vector<UnitData>> Met = User->GetUnits(InData->UID);
    // No list at all for this id counts as a first meeting, and so does an empty one, since
    // none_of is true for an empty range.
    if (!Met)
        return true;
    // A higher level already held counts as having met the lower ones: holding level 3, a level 2
    // squad is not new but a level 4 squad is.
    return std::none_of(Met->begin(), Met->end(),
                        [InData](const UnitData& InUnit) { return InUnit.Level >= InData->Level; });
}

bool KelvarnStatics::IsBossLevel(int InLevel)
{
    // Level 0 has to be refused here, because 0 modulo any cycle is 0 and would count as a boss
    // level.
    if (InLevel <= 0 || !Configs::Exist() || !Configs::I().AllLevels)
        return false;
    const int Cycle = Configs::I().AllLevels->BossLevelCycle;
    return Cycle != 0 && InLevel % Cycle == 0;
}

bool KelvarnStatics::IsConsumableUnlockedByLevel()
{
    const UserController* User = Profile();
    if (!User || !Configs::Exist() || !Configs::I().Consumables)
        return false;
    return User->CurrentLevelIndex() >= Configs::I().Consumables->UnlockLevel;
}

bool KelvarnStatics::AddConsumablesForADPanelShowCondition()
{
    const UserController* User = Profile();
    if (!User || !Configs::Exist() || !Configs::I().Consumables)
        return false;
    // The unlock level itself is excluded here, while IsConsumableUnlockedByLevel includes it:
    // with an unlock level of 3, consumables are unlocked at 3 and the offer can first appear at
    // 4.
    if (User->CurrentLevelIndex() <= Configs::I().Consumables->UnlockLevel)
        return false;
    int Sum = 0;
    for (const Tamblo::Item& Held : User->GetConsumables())
    {
        if (Held.Amount < StackShortage)
            return true;
        // Saturating keeps very large stacks at the top of the int range; a wrapped, negative sum
        // would look like a shortage.
        Sum = Engine::SaturatingAdd(Sum, Held.Amount);
    }
    // With no consumables held the loop is skipped and the sum of 0 makes the offer.
    return Sum < SumShortage;
}

std::optional<std::vector<Tamblo::Item>> KelvarnStatics::GetUserConsumables()
{
    const UserController* User = Profile();
    if (!User)
        return std::nullopt;
    return User->GetConsumables();
}

bool KelvarnStatics::IsConsumable(const Tamblo::Item* InItem)
{
    return InItem && InItem->Type == Constants::Consumables::ResType;
}

std::string KelvarnStatics::GetRewardSpritePath(const Tamblo::Item* InItem)
{
    if (InItem && InItem->Type == Tamblo::Constants::ItemTypes::Resource)
        return fmt::format("{}T_{}.png", Constants::Paths::UI_KIT_FOLDER, InItem->UID);
    // IsConsumable accepts null, so a missing item falls through to the soft currency's icon
    // below.
    if (IsConsumable(InItem))
        return fmt::format("{}T_Icon_Consumable_{}.png", Constants::Paths::UI_KIT_FOLDER, InItem->UID);
    return fmt::format("{}T_{}.png", Constants::Paths::UI_KIT_FOLDER, Constants::Inv::RES_SOFT);
}

std::string KelvarnStatics::GetUnitVisualPrefabPath(int InTeam, std::string_view InUnitUID, int InLevel)
{
    // Every team id other than team 1's selects team 2's folder.
    const std::string_view Folder =
        InTeam == Constants::Teams::TEAM_1_ID ? Constants::Teams::TEAM_1_NAME : Constants::Teams::TEAM_2_NAME;
    if (InUnitUID.empty())
        return fmt::format("{}{}/UnitVisual_{}_0.prefab", Constants::Paths::UNIT_VISUALS_FOLDER, Folder,
                           Constants::Units::ONE);
    // Example: ONE at level 12 is drawn with visual 8. An id without visual levels has a cap of 0,
    // so any positive level asks for its visual 0.
    const int VisualLevel = std::min(InLevel, AllUnitsConfig::GetMaxVisualLevelFor(InUnitUID));
    return fmt::format("{}{}/UnitVisual_{}_{}.prefab", Constants::Paths::UNIT_VISUALS_FOLDER, Folder, InUnitUID,
                       VisualLevel);
}

int KelvarnStatics::GetEnvironmentID()
{
    const UserController* User = Profile();
    if (!User || !Configs::Exist())
    {
        Engine::Log::Error("Something went wrong! Please fix it!");
        return 1;
    }
    // A profile without units measures 0, which differs from the 1 returned above when there is
    // nothing to measure.
    return ProgressMeasure(*User);
}

bool KelvarnStatics::ToggleFightPause(bool InPause)
{
    FightGameStateController* Fight = TheGameMode::Exist() ? TheGameMode::I().FightStateCtr() : nullptr;
    if (!Fight)
        return false;
    // The result does not depend on a referee being present: with a fight state but no referee
    // nothing is paused, and InPause is still returned. Resuming returns false, the same answer as
    // having no fight.
    if (FightController* Referee = Fight->FCTR())
        Referee->TogglePause(InPause);
    return InPause;
}

int KelvarnStatics::PlayerTotalCombats()
{
    const UserController* User = Profile();
    return User ? User->GetTotalCombats() : 0;
}

std::optional<Engine::TweenHandle> KelvarnStatics::DODefaultPunchScale(const Engine::Ref<Engine::Object>& InTarget)
{
    if (!InTarget)
        return std::nullopt;
    return Engine::Tween::PunchScale(InTarget, PunchScale, PunchSeconds, 1, 1.0f);
}

void KelvarnStatics::Toggle(std::span<const Engine::Ref<Tamblo::UIShowHideElement>> InElements, bool bInShow)
{
    for (const Engine::Ref<Tamblo::UIShowHideElement>& Ref : InElements)
    {
        Tamblo::UIShowHideElement* Element = Ref.Get();
        // An element that is gone is passed over, so the rest of the group still switches.
        if (!Element)
            continue;
        if (bInShow)
            Element->Show(true);
        else
            Element->Hide(false);
    }
}

bool KelvarnStatics::CanMerge(const MergeEntry* M1, const MergeEntry* M2)
{
    const FightEntry* First = M1 ? M1->FEntry.Get() : nullptr;
    const FightEntry* Second = M2 ? M2->FEntry.Get() : nullptr;
    // The Data checks come before UID() and Level(), so neither is asked of a squad without a
    // record. The same entry passed as both arguments also answers true, so a caller comparing a
    // list with itself must leave out the identical pair.
    return First && Second && First->Data && Second->Data && First->UID() == Second->UID() &&
           First->Level() == Second->Level();
}

std::string KelvarnStatics::GetMergeEntryID(const MergeEntry* InEntry)
{
    const FightEntry* Squad = InEntry ? InEntry->FEntry.Get() : nullptr;
    if (!Squad || !Squad->Data)
        return "NONE";
    // Example: squad "FE_ONE" at level 2 has the key "FE_ONE_2". Equal keys mean equal id and
    // level, the condition CanMerge tests directly; the two have to change together.
    return fmt::format("{}_{}", Squad->UID(), Squad->Level());
}

std::optional<std::vector<std::vector<Engine::Ref<MergeEntry>>>>
KelvarnStatics::GetMergePotentials(std::span<const Engine::Ref<MergeEntry>> InAll, const MergeEntry* InEntry)
{
    // None is kept for an empty input; a list without any matching pair returns an empty set of
    // groups instead, so callers have two cases to handle.
    if (InAll.empty())
        return std::nullopt;
    const std::optional<std::string> Only = InEntry ? std::optional(GetMergeEntryID(InEntry)) : std::nullopt;
    Engine::OrderedMap<std::string, std::vector<Engine::Ref<MergeEntry>>> ByKey;
    for (const Engine::Ref<MergeEntry>& Entry : InAll)
    {
        if (!Entry)
            continue;
        std::string Key = GetMergeEntryID(Entry.Get());
        if (Only && Key != *Only)
            continue;
        // Example: entries with the keys A_1, B_2, A_1 end up as A_1 with two members and B_2 with
        // one; only the A_1 group is returned.
        ByKey[Key].push_back(Entry);
    }
    std::vector<std::vector<Engine::Ref<MergeEntry>>> Groups;
    for (auto& [Key, Group] : ByKey)
        if (Group.size() >= 2)
            Groups.push_back(std::move(Group));
    return Groups;
}

FightEntryRef KelvarnStatics::LevelUp(FightEntry& InEntry, int InDelta)
{
    // GetFightEntry clamps the level, so a squad already at its top level gets a record of that
    // same level and the call still succeeds. Null comes only from a missing catalogue or an id it
    // does not hold.
    const FightEntryData* Record = Configs::Exist() && Configs::I().AllUnits
                                       ? Configs::I().AllUnits->GetFightEntry(InEntry.UID(), InEntry.Level() + InDelta)
                                       : nullptr;
    if (!Record)
    {
        Engine::Log::Error(fmt::format("Unable to get config data for: {} {}", InEntry.UID(), InEntry.Level()),
                           &InEntry.Owner());
        return nullptr;
    }
    auto Raised = std::make_shared<FightEntryData>(Record);
    // The catalogue record carries its own configured cell, so the squad's present cell has to be
    // copied over it before Refresh; otherwise the squad's new record would place it elsewhere.
    const glm::ivec2 Cell = InEntry.Pos();
    Raised->XPos = Cell.x;
    Raised->YPos = Cell.y;
    InEntry.Refresh(Raised, PlayerTeamID());
    // This is the very record passed to Refresh, not a second copy.
    return Raised;
}

AttributeModifier KelvarnStatics::GetDamageAttributeModifier(FightUnit* InUnit)
{
    return AttributeModifier::Damage(InUnit ? InUnit->GetAttributeValue(Attribute::EType::DAMAGE) : 0.0f);
}

bool KelvarnStatics::ApplyDamage(FightUnit* InAttacker, FightUnit* InTarget)
{
    if (!InAttacker || !InTarget)
        return false;
    // The attacker's damage is read at the moment of the call, so later changes to its DAMAGE do
    // not alter this hit.
    return InTarget->ApplyAttributeMF(GetDamageAttributeModifier(InAttacker));
}

} // namespace Kelvarn
