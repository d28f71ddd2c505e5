#pragma once
// The controller of the MERGE state (the board). Each activation builds the board from the player's saved
// squads and shows the bonus squad and the level-up offer when they are due; each deactivation hides them,
// hands the board's squads to the game mode for the fight and lets go of the board.
// While MERGE is current it is the one door through which the screens and the bonus squad change the board:
// buying a squad, adding one by id and level, the bonus squads after an advertisement, unlocking the next
// locked cell and changing the team's look. A squad that cannot be placed costs nothing.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "game/flow/config/FightEntryData.h"
#include "game/flow/state/GameStateController.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class FightEntry;
class MergeController;
class UILevelUpUnitButton;
class UnitBonusEntry;

class MergeGameStateController : public GameStateController
{
public:
    static constexpr std::string_view BonusEntryAddress = "Assets/_Kelvarn/Prefabs/Merge/UnitBonusEntry.prefab";
    /// The cell a bought squad asks for.
    static inline const glm::ivec2 BoughtEntryCell{2, 2};
    /// Squads above this level are never offered a level-up.
    static constexpr int UpgradeMaxLevel = 6;

    bool bFreeUnits = false;
    Engine::Ref<UILevelUpUnitButton> UpUnitButton;
    Engine::Ref<MergeController> MController;
    /// None until it is first shown; then kept, shown and hidden, for the rest of the scene.
    Engine::Ref<UnitBonusEntry> BonusEntry;

    static void Describe(Engine::Fields<MergeGameStateController>& InFields);

    EGameState ResponsibleForState() const override { return EGameState::MERGE; }
    void InternatInitRoutine() override;
    Engine::Task<> InternalActivateRoutine() override;
    Engine::Task<> InternalDeactivateRoutine() override;

    /// Buys one squad with soft currency; nothing when the player cannot pay.
    void BuyEntry();
    /// The catalogue's squad of that id and level.
    void AddEntry(const std::string& a_id, int a_lvl);
    /// Places a prepared squad and records it; false when it could not be placed.
    bool AddEntry(const FightEntryRef& InNewEntry, int InUnitCostCounterDelta);
    /// InAmount random squads: the first on the bonus squad's cell, the next ones nearest to it.
    void AddBonusFightEntry(int InAmount);
    /// Unlocks the next locked cell, paid or free.
    void UnlockCell(bool bFreeUnlock);
    void ChangeTeamRoutine(int a_newtTeamId);

    void ToggleBonusUnitEntry(bool bEnable);
    void ToggleUpgradeUnitButton(bool bEnable);
    /// The lowest-level squad of level 6 or less whose id has a unit of a higher level among the saved squads,
    /// the first on a tie; none while the board has a merge pair.
    FightEntry* GetUpgradeCandidate() const;
    bool HasMergePairs() const;
    /// Whether the board has a free cell for one more squad.
    bool BoardHasPlace() const;
    bool DoesUserHaveUnitWithHigherLevel(const std::string& InUnitID, int InLevel) const;
    /// At least two counted fights and two empty cells.
    bool AreBonusEntryShowConditionsMet() const;
    /// A random squad at the bought level plus InLevelModifier (at least 0); none without the catalogue's.
    FightEntryRef GetNewBonusEntry(int InLevelModifier) const;
    Engine::Task<> InstantiateBonusEntryTask();
    void BonusEntryRoutine();
    void MyTheGameModeOnEventOnNewEntry(const FightEntryData& InData, bool bInLevelUp, bool bInFirstMet);

private:
    void ToggleSubsToGameMode(bool bSubs);

    Engine::Task<> BonusLoad;
    bool bSubscribed = false;
};

} // namespace Kelvarn
