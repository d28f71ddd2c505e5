#pragma once
// The game's small rules, as static functions that any screen may call at any time: team ids, prices and
// whether the player can pay, the level of a bought squad, squad and unit records made from items, merge keys
// and groups, the first-meeting test, boss levels, reward icon addresses, the pre-fight consumable offer, squad
// levels, fight pause and a few shared presentation helpers.
// Every function reads the running Configs and TheGameMode and answers with a fixed fallback when either is
// missing: prices of 777 "SOFT", team 1, levels and counts of 0, false, none.

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/economy/Item.h"
#include "game/flow/config/FightEntryData.h"
#include "game/flow/config/UnitData.h"
#include "game/flow/unit/Attribute.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Object;
}

namespace Tamblo
{
class UIShowHideElement;
}

namespace Kelvarn
{
class FightEntry;
class FightUnit;
class MergeEntry;

class KelvarnStatics
{
public:
    /// The price any configured price falls back to.
    static constexpr int FallbackPrice = 777;

    static int PlayerTeamID();
    static int EnemyTeamID();

    /// The price of the next bought squad.
    static Tamblo::Item GetUnitCost();
    /// The price of the next unlocked cell.
    static Tamblo::Item GetCellCost();
    static bool UserHasResForUnitFromButton();
    static bool UserHasResForCellUnlock();
    /// The level of the next bought squad: one more for every LevelUpCycle squads bought.
    static int GetUnitFromButtonLevel();
    /// Cut toward zero to a multiple of 50.
    static int GetFiftyAlignedDigit(int InValue);

    /// A copy of the catalogue's unit for a "Unit" item (its level is the item's MaxAmount).
    static std::optional<UnitData> AsUnitData(const Tamblo::Item* InItem);
    /// A copy of the catalogue's squad for a "FightEntry" item (its level is the item's MaxAmount).
    static std::optional<FightEntryData> AsFightEntryData(const Tamblo::Item* InItem);

    /// The highest level among the player's squads with that id; 0 without one.
    static int MaxPlayerEntryLevel(std::string_view InEntryUID);
    static int AveragePlayerEntryLevel();
    /// True when none of the player's squads of this id holds a unit at this level or higher. Asked before the
    /// squad is stored.
    static bool IsUserFirstMetThisUnit(const FightEntryData* InData);
    /// Every BossLevelCycle-th level from 1; never with a cycle of 0.
    static bool IsBossLevel(int InLevel);
    static bool IsConsumableUnlockedByLevel();
    /// The pre-fight consumable offer: from one level after consumables unlock, when a held consumable is below
    /// 30 or all held ones together are below 90.
    static bool AddConsumablesForADPanelShowCondition();
    static std::optional<std::vector<Tamblo::Item>> GetUserConsumables();
    static bool IsConsumable(const Tamblo::Item* InItem);

    /// The icon address of a reward; the soft currency's for anything but a resource or a consumable.
    static std::string GetRewardSpritePath(const Tamblo::Item* InItem);
    /// The address of a unit's visual for a team, its level capped at the unit's highest visual level.
    static std::string GetUnitVisualPrefabPath(int InTeam, std::string_view InUnitUID, int InLevel);
    /// The backdrop id: the player's progress measure (see the .cpp); 1, logged, without a profile.
    static int GetEnvironmentID();
    static int PlayerTotalCombats();
    /// Pauses or resumes the current fight's units; false with no game mode or no current fight state,
    /// otherwise InPause.
    static bool ToggleFightPause(bool InPause);

    /// Both exist and their squads have the same id and the same level.
    static bool CanMerge(const MergeEntry* M1, const MergeEntry* M2);
    /// The merge key "{id}_{level}" of the squad; "NONE" without an entry or a squad.
    static std::string GetMergeEntryID(const MergeEntry* InEntry);
    /// The groups of two or more squads with the same merge key, in the order their keys first occur, sharing
    /// the list's entries; only InEntry's key's group when one is given. Gone entries are skipped; none for an
    /// empty list.
    static std::optional<std::vector<std::vector<Engine::Ref<MergeEntry>>>>
    GetMergePotentials(std::span<const Engine::Ref<MergeEntry>> InAll, const MergeEntry* InEntry);
    /// The catalogue's squad of the same id InDelta levels up (clamped to the catalogue's levels), at the squad's
    /// cell; the squad is refreshed with it. None, logged, without the catalogue's record. The caller saves it.
    static FightEntryRef LevelUp(FightEntry& InEntry, int InDelta);
    /// The damage of the unit's current DAMAGE; a damage of 0 without a unit.
    static AttributeModifier GetDamageAttributeModifier(FightUnit* InUnit);
    /// Applies the attacker's damage to the target; false when either is missing or it does not apply.
    static bool ApplyDamage(FightUnit* InAttacker, FightUnit* InTarget);

    /// The shared punch of a screen or world element; none without a target.
    static std::optional<Engine::TweenHandle> DODefaultPunchScale(const Engine::Ref<Engine::Object>& InTarget);
    /// Shows each element from its hidden pose, or hides it from where it stands.
    static void Toggle(std::span<const Engine::Ref<Tamblo::UIShowHideElement>> InElements, bool bInShow);
};

} // namespace Kelvarn
