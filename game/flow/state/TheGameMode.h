#pragma once
// The game mode of the scene "Game": it starts everything in the scene in a fixed order, runs the state machine
// and is the event hub that the rest of the game listens to.
//
// State machine. States are NONE (at creation), MERGE and FIGHT, one controller each. Only NONE -> MERGE,
// MERGE -> FIGHT and FIGHT -> MERGE switch; a request for the current state logs "Already in State! {0}", every
// other request is ignored. A switch records CurrentState at once, then awaits the old controller's
// deactivation and the new one's activation; CurrentStateCTR changes between the two. Requests are neither
// queued nor guarded: screens ask only from a settled state.
//
// Hub. The game mode raises a controller's activation and deactivation only after its own handling of them,
// forwards every inventory change of the profile, raises the squad and cell events after the profile accepted
// the change, and on a fight's end pays the reward of the level that was fought before it tells its listeners.
//
// Start, before the first frame: the configuration (loaded when none exists), the profile, the camera
// controller and the environment found among its children, the state controllers, the screen root, the first
// switch to MERGE (not awaited) and the banner at the bottom centre.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/AManager.h"
#include "framework/economy/Item.h"
#include "framework/economy/ItemStore.h"
#include "game/board/DragAndDrop.h"
#include "game/flow/config/FightEntryData.h"
#include "game/flow/state/GameStateController.h"

#include <glm/vec2.hpp>

#include <span>
#include <string>
#include <vector>

namespace Kelvarn
{
class CameraController;
class Environment;
class FightEntry;
class FightConsumableController;
class FightGameStateController;
class FightUnit;
class MergeController;
class MergeEntry;
class MergeGameStateController;
class UI;
class UserController;
enum class EFightResult;

class TheGameMode : public Tamblo::AManager<TheGameMode>
{
public:
    using EState = EGameState;
    /// The squad's record, whether it was raised one level (false for a new squad), and whether none of the
    /// player's squads of its id had a unit at its level or higher before the change.
    using OnNewEntry = Engine::Event<const FightEntryData&, bool, bool>;
    /// The unlocked cell.
    using OnCellUnlocked = Engine::Event<glm::ivec2>;
    /// The result of the fight that just ended.
    using OnFightComplete = Engine::Event<EFightResult>;
    /// The id of the consumable used on the field.
    using OnConsumableUse = Engine::Event<const std::string&>;

    GameStateController::OnStateResult EventOnStateActivated;
    GameStateController::OnStateResult EventOnStateDeactivated;

    OnNewEntry EventOnNewEntry;
    OnCellUnlocked EventOnCellUnlocked;
    Tamblo::ItemStore::OnItemChanged EventOnItemChanged;
    OnFightComplete EventOnFightComplete;
    OnConsumableUse EventOnConsumableUse;
    /// A squad's drag starts or ends on the board; forwarded from the board's MergeController while MERGE is
    /// active.
    DragAndDrop::OnDragNDropEvent EventOnDrag;

    /// The board's squads as the merge state left them at its deactivation.
    std::vector<Engine::Ref<MergeEntry>> AllMergeEntries;
    Engine::Ref<Kelvarn::UI> UI;
    Engine::Ref<CameraController> CamCTR;
    Engine::Ref<Environment> Env;

    std::vector<Engine::Ref<GameStateController>> GameStateCTRs;
    Engine::Ref<GameStateController> CurrentStateCTR;

    TheGameMode();
    ~TheGameMode() override;

    /// The screen root is set in the scene.
    static void Describe(Engine::Fields<TheGameMode>& InFields);

    EState CurrentState() const { return State; }
    /// The profile controller on the game mode's own object, or none.
    UserController* User() const;

    /// Starts a switch and returns at once; see the rules above.
    void SwitchState(EState InNewState);
    void FightStatePlease();
    void MergeStatePlease();

    /// The current controller's token, or a token that never cancels when there is no game mode or no current
    /// controller. Every task bound to a state takes its token here.
    static Engine::CancelToken GetCancellationToken();

    /// The current controller if it is a T.
    template <class T>
    T* GetCurrentStateController() const
    {
        return dynamic_cast<T*>(CurrentStateCTR.Get());
    }
    /// Non-empty only while that controller is the current one (through its own deactivation).
    MergeGameStateController* MergeStateCtr() const;
    FightGameStateController* FightStateCtr() const;

    /// Unlocks the cell in the profile; on success the haptic tick and EventOnCellUnlocked.
    void GridCellUnlock(glm::ivec2 InCell);
    /// Stores a squad the board just placed and raises EventOnNewEntry when the profile took it.
    void AddNewEntryRoutine(const FightEntryRef& InNewEntry, int InCostCounterDelta);
    /// The "NewUnit" sound, the haptic tick, then EventOnNewEntry.
    void SendOnNewUnitEvent(const FightEntryData& InData, bool bInLevelUp, bool bInFirstMet);
    /// Raises the board squad one level (the top level stays the top) at its cell, stores it in the profile
    /// and, when the profile took it, raises EventOnNewEntry with the level-up flag.
    void LevelUpEntry(FightEntry& InUpgradeMe);
    /// The end of a fight: pays the reward of the level just fought, updates the profile, opens the result panel
    /// 2 s later unless the state moves on first, and raises EventOnFightComplete without waiting for the panel.
    void FightComplete(EFightResult InResult);
    /// Has the camera frame these units too, from now until the fight ends; called as enemy groups wake and
    /// help units appear.
    void AddEnemiesToCamTargetGroup(std::span<const Engine::Ref<FightUnit>> InUnits);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Task<> StartRoutine();
    Engine::Task<> SwitchStateRoutine(EState InNewState);
    Engine::Task<> ShowFightResultRoutine(Tamblo::Item InReward, EFightResult InResult);

    /// The camera controller and the environment among the children, subscribed and begun.
    void StartSceneReactions();
    void CollectStateControllers();
    void ToggleSubsToStateControllers(bool bInSubs);
    void OnControllerActivated(EGameState InState);
    void OnControllerDeactivated(EGameState InState);
    void OnMergeActivated();
    /// Forwards the board's drags while MERGE is active.
    void ToggleSubsToBoardDrag(bool bInSubs);
    void OnBoardDrag(Engine::Object& InDragged, DragAndDrop::EDragEvent InType);
    void OnFightActivated();
    /// The fight's result and consumable uses, from the fight state's activation to its result.
    void ToggleSubsToFight(bool bInSubs);
    void ConsumableControllerOnUse(const std::string& InConsumableID);
    void OnUserItemChanged(Tamblo::Item& InItem, int InDelta, bool bInInstant);

    EState State = EState::NONE;
    Engine::Ref<UserController> UserCtr;
    /// The board whose drags are forwarded, while MERGE is active.
    Engine::Ref<MergeController> BoardDrags;
    /// The fight whose result and consumables are heard, from its activation to its result.
    Engine::Ref<FightGameStateController> FightEvents;
    Engine::Ref<FightConsumableController> ConsumableEvents;
    /// Cancelled when the game mode goes, for the configuration's load.
    Engine::CancelSource LifeSource;
};

} // namespace Kelvarn
