/*
 * Turns the board's squads into a running fight and its outcome into saved data and analytics.
 * Activation collects the player's units, awaits the enemies, hands both to the fight controller
 * and then subscribes to its events, whose handlers drive the help button and pass the result on.
 * Deactivation undoes this, starting with the subscription. The steps share component references
 * that are resolved again at each use, so a component that is gone turns its call into nothing or
 * a null answer.
 */
#include "game/fight/FightGameStateController.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "framework/persistence/Persistence.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "framework/pool/TheObjectPool.h"
#include "game/board/FightEntry.h"
#include "game/board/MergeEntry.h"
#include "game/fight/FightLevel.h"
#include "game/fight/consumables/FightConsumableController.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/config/Configs.h"
#include "game/flow/config/LevelsConfig.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"
#include "game/screens/UI.h"

#include <algorithm>
#include <array>

namespace Kelvarn
{
namespace
{
/// The squads that help brings, in the order they stand.
constexpr std::array<std::string_view, 4> HelpSquads{Constants::FightEntries::ONE, Constants::FightEntries::TWO,
                                                     Constants::FightEntries::THREE, Constants::FightEntries::FOUR};
} // namespace

void FightGameStateController::Describe(Engine::Fields<FightGameStateController>& InFields)
{
    InFields.Add("ReduceDamageCoef", &FightGameStateController::ReduceDamageCoef);
}

Engine::Task<> FightGameStateController::InternalActivateRoutine()
{
    // A new record for each activation, so the flags, registry and elapsed time of the previous
    // fight cannot leak into this one.
    stateData = std::make_shared<FightStateData>();
    FController = Owner().Find<FightController>();
    FConsumController = Owner().Find<FightConsumableController>();

    std::vector<Engine::Ref<FightUnit>> Fighters;
    std::vector<Engine::Ref<MergeEntry>> Squads;
    // A copy of the list, so the loops below do not depend on the game mode's own list staying
    // unchanged across the await and the destruction of the squads.
    if (TheGameMode::Exist())
        Squads = TheGameMode::I().AllMergeEntries;
    for (const Engine::Ref<MergeEntry>& Squad : Squads)
        if (const MergeEntry* Live = Squad.Get())
            if (const FightEntry* Entry = Live->FEntry.Get())
                Fighters.insert(Fighters.end(), Entry->Units.begin(), Entry->Units.end());

    // The test is on squads, not on units: a board with squads that hold no units still loads the
    // level and starts the referee.
    if (!Squads.empty())
    {
        const std::vector<Engine::Ref<FightUnit>> Enemies = co_await LoadEnemiesTask();
        if (FightController* Referee = FController.Get())
            Referee->BeginPlay(stateData, Fighters, Enemies);
        // Must follow BeginPlay, which puts the units under the fight's own container. By now they
        // no longer hang on the squad objects destroyed here.
        for (const Engine::Ref<MergeEntry>& Squad : Squads)
            if (MergeEntry* Live = Squad.Get())
                Tamblo::CustomDestroy(&Live->Owner());
    }

    if (FightConsumableController* Consumables = FConsumController.Get())
        Consumables->BeginPlay();
    // Subscribing after the start means that events raised inside BeginPlay do not reach these
    // handlers.
    ToggleSubsToFightController(true);
    // NONE marks the start of a fight; the completion handler sends the real result through the
    // same call.
    GameInstance::AnalyticsCombatEvent(EFightResult::NONE);
}

// Gives an empty list when the level object cannot be made or has no FightLevel. In both cases
// GetFightLevelData is not reached, so the saved line-up and result stay as they were.
Engine::Task<std::vector<Engine::Ref<FightUnit>>> FightGameStateController::LoadEnemiesTask()
{
    std::vector<Engine::Ref<FightUnit>> Enemies;
    std::string Address(FightLevelAddress);
    const Engine::Ref<Engine::Object> Made =
        co_await Engine::Catalogue::Instantiate(std::move(Address), {}, TheGameMode::GetCancellationToken());
    Engine::Object* Level = Made.Get();
    if (!Level)
        co_return Enemies;
    CurrentFLevel = Level->Find<FightLevel>();
    FightLevel* Live = CurrentFLevel.Get();
    if (!Live)
    {
        Engine::Log::Error("There is not FightLevel Component!", &Owner());
        // The object still stands in the arena; the deactivation must find it to take it away.
        Tamblo::CustomDestroy(Level);
        co_return Enemies;
    }
    // The line-up is chosen and saved while this argument is evaluated, before the first group
    // loads. The units can be gathered only after the await, because the groups fill their lists
    // during it.
    co_await Live->BeginPlay(GetFightLevelData());
    Enemies = Live->GetAllUnits();
    co_return Enemies;
}

std::optional<FightLevelData> FightGameStateController::UsePrevFightDataIfLoseLastFight() const
{
    std::optional<FightLevelData> Saved =
        Tamblo::Persistence::GetEncrypted<std::optional<FightLevelData>>(Constants::SaveKeys::PrevFightLevelData, {});
    const int SavedResult = Tamblo::Persistence::GetEncrypted<int>(Constants::SaveKeys::PrevFightResult, 0);
    // Three conditions for a replay: a line-up was saved, its result is LOSE, and it has at least
    // one group, since an empty one would bring no enemies.
    if (!Saved || SavedResult != static_cast<int>(EFightResult::LOSE) || Saved->Presets.empty())
        return std::nullopt;
    return Saved;
}

void FightGameStateController::AdjustLevelUnitsDamage(FightLevelData& InData, float InCoef)
{
    const AttributeModifier Weaken{Attribute::EType::DAMAGE, AttributeModifier::EModifierType::MULTIPLY, InCoef,
                                   AttributeModifier::NONE};
    for (EnemyPresetData& Group : InData.Presets)
        Group.MFs.push_back(Weaken);
}

FightLevelData FightGameStateController::GetFightLevelData()
{
    if (std::optional<FightLevelData> Replay = UsePrevFightDataIfLoseLastFight())
    {
        AdjustLevelUnitsDamage(*Replay, ReduceDamageCoef);
        // Saving the weakened copy is what makes the factors add up from loss to loss. The stored
        // result needs no write here, as it is already LOSE.
        Tamblo::Persistence::SaveEncrypted(Constants::SaveKeys::PrevFightLevelData, *Replay);
        return std::move(*Replay);
    }
    FightLevelData Fresh;
    if (Configs::Exist() && Configs::I().AllLevels)
        Fresh = Configs::I().AllLevels->GetLevelData();
    Tamblo::Persistence::SaveEncrypted(Constants::SaveKeys::PrevFightLevelData, Fresh);
    Tamblo::Persistence::SaveEncrypted(Constants::SaveKeys::PrevFightResult, static_cast<int>(EFightResult::LOSE));
    return Fresh;
}

void FightGameStateController::ToggleSubsToFightController(bool bSubs)
{
    // Removal runs for both values of bSubs and goes through Subscribed, not FController, which
    // may point elsewhere by now. Repeated calls with true therefore leave one subscription, not
    // two.
    if (FightController* Previous = Subscribed.Get())
    {
        Previous->EventOnUnitDead.Remove(this, &FightGameStateController::FControllerOnEventOnUnitDead);
        Previous->EventOnFightComplete.Remove(this, &FightGameStateController::FControllerOnEventOnFightComplete);
    }
    Subscribed = {};
    FightController* Referee = bSubs ? FController.Get() : nullptr;
    if (!Referee)
        return;
    Referee->EventOnFightComplete.Add(this, &FightGameStateController::FControllerOnEventOnFightComplete);
    Referee->EventOnUnitDead.Add(this, &FightGameStateController::FControllerOnEventOnUnitDead);
    Subscribed = Referee;
}

void FightGameStateController::FControllerOnEventOnUnitDead(FightUnit& /*InUnit*/)
{
    const FightController* Referee = FController.Get();
    if (!Referee)
        return;
    int Max = 0;
    int Current = 0;
    // Runs on a death in either team. With 8 starting units, 5 left give 0.625 and no offer, while
    // 4 left give 0.5 and show the button.
    if (Referee->GetRemainedUnitsPercent(KelvarnStatics::PlayerTeamID(), Max, Current) <= HelpOfferRatio)
        ToggleFightHelpButton(true);
}

void FightGameStateController::ToggleFightHelpButton(bool bOn) const
{
    UI* Screens = TheGameMode::Exist() ? TheGameMode::I().UI.Get() : nullptr;
    if (Screens)
        Screens->ToggleFightHelpButton(bOn);
}

void FightGameStateController::FControllerOnEventOnFightComplete(EFightResult InResult)
{
    // Unsubscribing first matters: the death that ends the fight raises its EventOnUnitDead after
    // this event, and that handler would switch the help button on again.
    ToggleSubsToFightController(false);
    ToggleFightHelpButton(false);
    Tamblo::Persistence::SaveEncrypted(Constants::SaveKeys::PrevFightResult, static_cast<int>(InResult));
    GameInstance::AnalyticsCombatEvent(InResult);
    // Raised last, so a listener that reads the stored result or changes the state finds this
    // fight's result already saved.
    EventOnFightComplete.Raise(InResult);
}

Engine::Task<> FightGameStateController::InternalDeactivateRoutine()
{
    // Comes before both EndPlay calls, so nothing they raise can save a result or touch the button
    // during teardown.
    ToggleSubsToFightController(false);
    if (FightConsumableController* Consumables = FConsumController.Get())
        Consumables->EndPlay();
    if (FightController* Referee = FController.Get())
        Referee->EndPlay();
    if (FightLevel* Level = CurrentFLevel.Get())
        Tamblo::CustomDestroy(&Level->Owner());
    CurrentFLevel = {};
    co_return;
}

void FightGameStateController::OnUpdate(float InDelta)
{
    // stateData is null until the first activation, hence the first test.
    if (stateData && stateData->isRunning)
        stateData->ElapsedTime += InDelta;
}

std::vector<Engine::Ref<FightUnit>>* FightGameStateController::GetUnitsByTeam(int InTeamID) const
{
    // Null has two causes here: no fight controller, or a team that was never registered.
    const FightController* Referee = FController.Get();
    return Referee ? Referee->GetAllUnitsByTeam(InTeamID) : nullptr;
}

FightUnit* FightGameStateController::GetNearestEnemy(glm::vec3 InPos, int InTeamID) const
{
    const FightController* Referee = FController.Get();
    return Referee ? Referee->GetNearestEnemy(InPos, InTeamID) : nullptr;
}

FightUnit* FightGameStateController::GetNearestEnemy(const FightUnit* InUnit) const
{
    const FightController* Referee = FController.Get();
    return Referee ? Referee->GetNearestEnemy(InUnit) : nullptr;
}

void FightGameStateController::TogglePause(bool bPause)
{
    if (FightController* Referee = FController.Get())
        Referee->TogglePause(bPause);
}

void FightGameStateController::LeaveTheFight()
{
    if (FightController* Referee = FController.Get())
        Referee->LeaveTheFight();
}

void FightGameStateController::SpawnFightHelp()
{
    if (!TheGameMode::Exist() || !Configs::Exist() || !Configs::I().AllUnits)
        return;
    FightController* Referee = FController.Get();
    // Both bounds start out of reach, so a team without a live unit centres on 0.
    float Lowest = 99999.0f;
    float Highest = -99999.0f;
    if (const std::vector<Engine::Ref<FightUnit>>* Team = GetUnitsByTeam(KelvarnStatics::PlayerTeamID()))
        for (const Engine::Ref<FightUnit>& Unit : *Team)
            if (const FightUnit* Live = Unit.Get())
            {
                Lowest = std::min(Lowest, Live->Owner().Position().y);
                Highest = std::max(Highest, Live->Owner().Position().y);
            }
    // The middle between the lowest and highest unit, not the average: units at -6, 1 and 2 give
    // -2.
    const float CentreY = (Lowest + Highest) * 0.5f;
    Tamblo::TheObjectPool::Get(std::string(Constants::VFX::FightHelp), glm::vec3(0.0f, CentreY, 0.0f),
                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // Counts across all squads, so each squad continues the row where the last one stopped.
    // Skipped squads and items use up no place.
    int Spawned = 0;
    for (std::string_view SquadID : HelpSquads)
    {
        const FightEntryData* Squad =
            Configs::I().AllUnits->GetFightEntry(SquadID, KelvarnStatics::MaxPlayerEntryLevel(SquadID));
        if (!Squad || !Squad->Units)
            continue;
        for (const Tamblo::Item& Item : *Squad->Units)
        {
            std::optional<UnitData> Data = KelvarnStatics::AsUnitData(&Item);
            if (!Data)
                continue;
            GameInstance::PlaySound(Constants::Sounds::UseConsumREINFORCEMENT);
            // Even numbers go right and odd ones left, each at its own distance: 0, -1, 2, -3, 4,
            // so no two units share an X.
            const float X = Spawned % 2 == 0 ? static_cast<float>(Spawned) : -static_cast<float>(Spawned);
            // Not awaited: the loop goes on at once, and each unit joins the team when its
            // template has loaded.
            if (Referee)
                Referee->SpawnNewUnitRuntime(std::move(*Data), glm::vec3(X, CentreY, 0.0f));
            ++Spawned;
        }
    }
}

} // namespace Kelvarn
