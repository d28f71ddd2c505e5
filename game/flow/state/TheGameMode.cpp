/*
 * Brings the scene up in one coroutine and moves between board and fight in another. Control comes
 * back through events: a controller reports its activation, the handler here subscribes to that
 * state's own events, and these are passed on to the game mode's listeners. CurrentStateCTR is the
 * hinge, because both those subscriptions and the cancellation token are looked up through it.
 * Cell unlocks and new or raised squads go to the profile first and are announced only if it
 * accepts them.
 */
#include "game/flow/state/TheGameMode.h"

#include "engine/device/AppLifecycle.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "framework/ui/UILoaderBetween.h"
#include "game/board/FightEntry.h"
#include "game/board/MergeController.h"
#include "game/board/MergeGameStateController.h"
#include "game/fight/FightGameStateController.h"
#include "game/fight/consumables/FightConsumableController.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/config/LevelsConfig.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/scene/CameraController.h"
#include "game/flow/scene/Environment.h"
#include "game/screens/UI.h"
#include "services/ads/AdsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Kelvarn
{
namespace
{
// CollectStateControllers finds the holder object by this exact name, so renaming it in the scene
// leaves the game mode without controllers.
constexpr std::string_view ControllersObjectName = "GameStateControllers";
constexpr float FightResultDelaySeconds = 2.0f;

/// The only switches there are: into the board from the start or a fight, and from the board into a fight.
bool IsAllowedSwitch(EGameState InFrom, EGameState InTo)
{
    if (InTo == EGameState::FIGHT)
        return InFrom == EGameState::MERGE;
    if (InTo == EGameState::MERGE)
        return InFrom == EGameState::NONE || InFrom == EGameState::FIGHT;
    // A request for NONE ends here, so that state cannot be entered again once the first switch
    // has left it.
    return false;
}
} // namespace

TheGameMode::TheGameMode() = default;
TheGameMode::~TheGameMode() = default;

void TheGameMode::Describe(Engine::Fields<TheGameMode>& InFields)
{
    // Only the screen root is registered as a field; the profile, camera, environment and state
    // controllers are looked up while StartRoutine runs.
    InFields.Add("UI", &TheGameMode::UI);
}

UserController* TheGameMode::User() const
{
    return UserCtr.Get();
}

void TheGameMode::OnStart()
{
    // A second game mode has already asked for its own removal; only the registered one starts the scene.
    if (Owner().IsPendingDestroy())
        return;
    // The handle is dropped; what ties the routine to this object is the LifeSource token that its
    // waits are given.
    [[maybe_unused]] Engine::Task<> Start = StartRoutine();
}

void TheGameMode::OnDestroy()
{
    // Comes first because StartRoutine may still be waiting for the load or for the next frame,
    // and both waits hold this token. If the start never got that far, the profile, camera and
    // environment references are still empty, which is why each step below checks before it acts.
    LifeSource.Cancel();
    if (UserController* Profile = User())
    {
        // Unsubscribed before EndPlay, so an item change raised while the profile shuts down is no
        // longer forwarded.
        Profile->EventOnItemChanged.Remove(this, &TheGameMode::OnUserItemChanged);
        Profile->EndPlay();
    }
    if (CameraController* Cameras = CamCTR.Get())
        Cameras->ToggleSubsToGameMode(false);
    if (Environment* Backdrop = Env.Get())
        Backdrop->EndPlay();
    if (Kelvarn::UI* Root = UI.Get())
        Root->EndPlay();
    ToggleSubsToStateControllers(false);
}

void TheGameMode::StartSceneReactions()
{
    // A missing camera controller or environment is only logged. The start goes on, and later uses
    // such as AddEnemiesToCamTargetGroup do nothing without a camera.
    CamCTR = Engine::Ref<CameraController>(Owner().FindInChildren<CameraController>());
    if (CameraController* Cameras = CamCTR.Get())
        Cameras->ToggleSubsToGameMode(true);
    else
        Engine::Log::Error("Unable to find CameraController component in Children!");

    Env = Engine::Ref<Environment>(Owner().FindInChildren<Environment>());
    if (Environment* Backdrop = Env.Get())
        Backdrop->BeginPlay();
    else
        Engine::Log::Error("Unable to find Environment component in Children!");
}

void TheGameMode::AddEnemiesToCamTargetGroup(std::span<const Engine::Ref<FightUnit>> InUnits)
{
    if (CameraController* Cameras = CamCTR.Get())
        Cameras->AddEnemiesToTheTargetGroup(InUnits);
}

Engine::Task<> TheGameMode::StartRoutine()
{
    // When a configuration already exists, both the load and the one-frame wait are skipped and
    // the start goes straight to the profile.
    if (!Configs::Exist())
    {
        // A configuration the game cannot run with ends the game before anything reads or writes the save.
        std::optional<std::string> Broken;
        Engine::CancelToken Life = LifeSource.Token();
        try
        {
            co_await Configs::Load(std::move(Life));
        }
        catch (const Configs::LoadError& Failure)
        {
            // The text is copied because the exception object does not outlive the handler, while
            // the message is needed after it.
            Broken = Failure.what();
        }
        if (Broken)
        {
            if (auto* App = GetWorld().Service<Engine::Device::AppLifecycle>())
                App->RequestQuit(*Broken);
            co_return;
        }
        // Reading the configuration is the frame's work; the player's board and the first screens take the next.
        co_await Engine::NextFrame(LifeSource.Token());
    }

    UserCtr = Engine::Ref<UserController>(Owner().Find<UserController>());
    if (UserController* Profile = User())
    {
        // Subscribed before BeginPlay, so that item changes raised while the profile starts also
        // reach EventOnItemChanged.
        Profile->EventOnItemChanged.Add(this, &TheGameMode::OnUserItemChanged);
        Profile->BeginPlay();
    }
    StartSceneReactions();

    CollectStateControllers();
    // Has to follow the collecting, which fills the list it walks, and precede the first switch;
    // otherwise the board's first activation would go unheard and OnMergeActivated would not run.
    ToggleSubsToStateControllers(true);
    if (Kelvarn::UI* Root = UI.Get())
        Root->BeginPlay();
    SwitchState(EState::MERGE);
    Quorvel::AdsManager::ToggleBanner(true, Engine::Device::EBannerPosition::BottomCenter);
}

void TheGameMode::CollectStateControllers()
{
    if (Engine::Object* Holder = Owner().Child(ControllersObjectName))
        for (Engine::Object* Child : Holder->Children())
            if (GameStateController* Controller = Child->Find<GameStateController>())
            {
                // Each child adds at most one controller, in child order. That order matters if
                // two answer for the same state, because SwitchStateRoutine takes the first match.
                GameStateCTRs.emplace_back(Controller);
                Controller->Init(*this);
            }
    if (GameStateCTRs.empty())
        Engine::Log::Error("Unable to init GameStateControllers list!");
}

void TheGameMode::ToggleSubsToStateControllers(bool bInSubs)
{
    for (const Engine::Ref<GameStateController>& Ref : GameStateCTRs)
    {
        // On teardown a controller may already be gone, in which case there is nothing left to
        // unsubscribe from.
        GameStateController* Controller = Ref.Get();
        if (!Controller)
            continue;
        if (bInSubs)
        {
            Controller->EventOnStateActivated.Add(this, &TheGameMode::OnControllerActivated);
            Controller->EventOnStateDeactivated.Add(this, &TheGameMode::OnControllerDeactivated);
        }
        else
        {
            Controller->EventOnStateActivated.Remove(this, &TheGameMode::OnControllerActivated);
            Controller->EventOnStateDeactivated.Remove(this, &TheGameMode::OnControllerDeactivated);
        }
    }
}

void TheGameMode::SwitchState(EState InNewState)
{
    // Not kept: a switch runs on by itself, bound to the game mode's life.
    [[maybe_unused]] Engine::Task<> Switch = SwitchStateRoutine(InNewState);
}

void TheGameMode::FightStatePlease()
{
    SwitchState(EState::FIGHT);
}

void TheGameMode::MergeStatePlease()
{
    SwitchState(EState::MERGE);
}

Engine::Task<> TheGameMode::SwitchStateRoutine(EState InNewState)
{
    // State moves at the start of a switch, so asking for FIGHT again while the change to FIGHT is
    // still under way also ends here.
    if (InNewState == State)
    {
        Engine::Log::Error(fmt::format("Already in State! {}", ToString(State)));
        co_return;
    }
    if (!IsAllowedSwitch(State, InNewState))
        co_return;

    // The old value is kept only for the error message below; from here on CurrentState() reports
    // the new state, although the old controller has not been deactivated yet.
    const EState Previous = std::exchange(State, InNewState);
    const auto Found = std::find_if(GameStateCTRs.begin(), GameStateCTRs.end(),
                                    [InNewState](const Engine::Ref<GameStateController>& InController)
                                    { return InController && InController->ResponsibleForState() == InNewState; });
    if (Found == GameStateCTRs.end())
    {
        Engine::Log::Error(fmt::format("Unable to switch state: {} -> {}!", ToString(Previous), ToString(InNewState)));
        co_return;
    }
    // Copied out of the list because the routine suspends below, and an iterator would not survive
    // a reallocation of GameStateCTRs in the meantime.
    const Engine::Ref<GameStateController> Next = *Found;

    // On the first switch, NONE to MERGE, there is no current controller and this step is skipped.
    if (GameStateController* Current = CurrentStateCTR.Get())
        co_await Current->Deactivate();
    // Must stand between the two awaits. While the old controller deactivates, MergeStateCtr,
    // FightStateCtr and the token still refer to it; once the new one activates, OnMergeActivated
    // and OnFightActivated look themselves up through this reference and would find nothing if it
    // were set later.
    CurrentStateCTR = Next;
    // Asked again through the reference, since the controller may have been destroyed while the
    // old one was deactivating.
    if (GameStateController* Incoming = Next.Get())
        co_await Incoming->Activate();
}

Engine::CancelToken TheGameMode::GetCancellationToken()
{
    if (!Exist())
        return {};
    // During a switch this is still the outgoing controller until its deactivation has finished,
    // so a task started in that phase is bound to the state being left.
    const GameStateController* Current = I().CurrentStateCTR.Get();
    return Current ? Current->CToken() : Engine::CancelToken();
}

MergeGameStateController* TheGameMode::MergeStateCtr() const
{
    // The cast gives null while the fight's controller is current, as well as when there is none,
    // so callers have to check.
    return GetCurrentStateController<MergeGameStateController>();
}

FightGameStateController* TheGameMode::FightStateCtr() const
{
    return GetCurrentStateController<FightGameStateController>();
}

void TheGameMode::OnControllerActivated(EGameState InState)
{
    if (InState == EState::MERGE)
        OnMergeActivated();
    else if (InState == EState::FIGHT)
        OnFightActivated();
    EventOnStateActivated.Raise(InState);
}

void TheGameMode::OnControllerDeactivated(EGameState InState)
{
    // FIGHT has no branch here because its subscriptions are dropped in FightComplete, when the
    // result arrives.
    if (InState == EState::MERGE)
        ToggleSubsToBoardDrag(false);
    EventOnStateDeactivated.Raise(InState);
}

void TheGameMode::OnMergeActivated()
{
    const Kelvarn::UI* Root = UI.Get();
    Tamblo::UILoaderBetween* Loader = Root ? Root->LoaderOverlay() : nullptr;
    if (Loader && Loader->IsActiveAndEnabled())
        Loader->Hide(nullptr, false);
    ToggleSubsToBoardDrag(true);
    GameInstance::SwithBGMusic(false);
}

void TheGameMode::ToggleSubsToBoardDrag(bool bInSubs)
{
    // Removal works on the remembered board, not on a fresh lookup, and runs even when
    // subscribing. Calling this twice with true therefore still leaves one subscription, and each
    // drag is forwarded once.
    if (MergeController* Board = BoardDrags.Get())
        Board->EventOnDrag.Remove(this, &TheGameMode::OnBoardDrag);
    BoardDrags = {};
    const MergeGameStateController* Merge = bInSubs ? MergeStateCtr() : nullptr;
    // The board's controller is expected on the same object as the merge state controller; without
    // it no drags are forwarded and BoardDrags stays empty.
    MergeController* Board = Merge ? Merge->Owner().Find<MergeController>() : nullptr;
    if (!Board)
        return;
    Board->EventOnDrag.Add(this, &TheGameMode::OnBoardDrag);
    BoardDrags = Board;
}

void TheGameMode::OnBoardDrag(Engine::Object& InDragged, DragAndDrop::EDragEvent InType)
{
    EventOnDrag.Raise(InDragged, InType);
}

void TheGameMode::OnFightActivated()
{
    ToggleSubsToFight(true);
    GameInstance::SwithBGMusic(true);
    GameInstance::PlaySound(Constants::Sounds::FightStart);
}

void TheGameMode::OnUserItemChanged(Tamblo::Item& InItem, int InDelta, bool bInInstant)
{
    EventOnItemChanged.Raise(InItem, InDelta, bInInstant);
}

void TheGameMode::GridCellUnlock(glm::ivec2 InCell)
{
    UserController* Profile = User();
    if (!Profile || !Profile->GridCellUnlock(InCell))
        return;
    GameInstance::HapticPositiveLight();
    EventOnCellUnlocked.Raise(InCell);
}

void TheGameMode::AddNewEntryRoutine(const FightEntryRef& InNewEntry, int InCostCounterDelta)
{
    // Asked before the profile holds the new squad, which would otherwise always have been met.
    const bool bFirstMet = KelvarnStatics::IsUserFirstMetThisUnit(InNewEntry.get());
    UserController* Profile = User();
    if (!Profile || !Profile->AddNewEntryRoutine(InNewEntry, InCostCounterDelta))
        return;
    // InNewEntry is dereferenced here, so an entry that the profile accepts must not be null.
    SendOnNewUnitEvent(*InNewEntry, false, bFirstMet);
}

void TheGameMode::LevelUpEntry(FightEntry& InUpgradeMe)
{
    // An empty result ends the call before the profile is touched, with no sound and no event.
    const FightEntryRef Raised = KelvarnStatics::LevelUp(InUpgradeMe, 1);
    if (!Raised)
        return;
    // Asked while the profile still holds the squad at its old level.
    const bool bFirstMet = KelvarnStatics::IsUserFirstMetThisUnit(Raised.get());
    UserController* Profile = User();
    if (!Profile || !Profile->EntryLevelIUp(Raised))
        return;
    SendOnNewUnitEvent(*Raised, true, bFirstMet);
}

void TheGameMode::SendOnNewUnitEvent(const FightEntryData& InData, bool bInLevelUp, bool bInFirstMet)
{
    GameInstance::PlaySound(Constants::Sounds::NewUnit);
    GameInstance::HapticPositiveLight();
    EventOnNewEntry.Raise(InData, bInLevelUp, bInFirstMet);
}

void TheGameMode::ToggleSubsToFight(bool bInSubs)
{
    // As with the board's drags, the old subscriptions go first and through the stored references,
    // so a repeated activation cannot make one fight's result count twice.
    if (FightGameStateController* Fight = FightEvents.Get())
        Fight->EventOnFightComplete.Remove(this, &TheGameMode::FightComplete);
    if (FightConsumableController* Consumables = ConsumableEvents.Get())
        Consumables->EventOnConsumableUse.Remove(this, &TheGameMode::ConsumableControllerOnUse);
    // Passing false empties both references, since the consumables are looked up through the
    // fight. Passing true works only while the fight's controller is current, which
    // SwitchStateRoutine sees to before it activates it.
    FightEvents = bInSubs ? FightStateCtr() : nullptr;
    ConsumableEvents = FightEvents ? FightEvents->Owner().Find<FightConsumableController>() : nullptr;
    if (FightGameStateController* Fight = FightEvents.Get())
        Fight->EventOnFightComplete.Add(this, &TheGameMode::FightComplete);
    if (FightConsumableController* Consumables = ConsumableEvents.Get())
        Consumables->EventOnConsumableUse.Add(this, &TheGameMode::ConsumableControllerOnUse);
}

void TheGameMode::ConsumableControllerOnUse(const std::string& InConsumableID)
{
    EventOnConsumableUse.Raise(InConsumableID);
}

void TheGameMode::FightComplete(EFightResult InResult)
{
    // Done first, so that a further result or consumable use from the same fight no longer arrives
    // here and the reward is paid once.
    ToggleSubsToFight(false);
    UserController* Profile = User();
    // The level fought: on a win the profile moves past it below.
    const int FoughtLevel = Profile ? Profile->CurrentLevelIndex() : 1;
    // Read before the profile is updated: if level index 3 was won, the reward is the one for 3,
    // whatever index the profile holds afterwards. Without a configuration or level table a
    // default item is used, and it still goes to the profile and the panel.
    const Tamblo::Item Reward = Configs::Exist() && Configs::I().AllLevels
                                    ? Configs::I().AllLevels->GetFightReward(FoughtLevel, InResult)
                                    : Tamblo::Item();
    if (Profile)
        Profile->FightComplete(InResult, Reward);
    // Started before the event is raised, so its delay takes the token of the fight's controller
    // even if a listener reacts by asking for the board.
    [[maybe_unused]] Engine::Task<> Result = ShowFightResultRoutine(Reward, InResult);
    EventOnFightComplete.Raise(InResult);
}

// Both parameters are taken by value because the routine outlives its caller: FightComplete's
// local Reward is gone long before the delay ends.
Engine::Task<> TheGameMode::ShowFightResultRoutine(Tamblo::Item InReward, EFightResult InResult)
{
    co_await Engine::Delay(FightResultDelaySeconds, GetCancellationToken());
    // Looked up only after the delay, as the screen root may have been destroyed during it.
    if (Kelvarn::UI* Root = UI.Get())
        Root->ShowFightEndPanel(InReward, InResult);
}

} // namespace Kelvarn
