/*
 * Runs a fight over the team lists in the shared stateData: it registers the units, starts them,
 * and reacts to their deaths until one team's list is empty. Each death arrives through
 * EventOnUnitDead, which shrinks the list, tests for the end and, if it has come, raises the
 * result. Queries such as the nearest enemy read the same lists, so a unit counts only while it is
 * registered there. BeginPlay must supply the state before anything else has an effect, and
 * EndPlay unsubscribes before it destroys the remaining units.
 */
#include "game/fight/FightController.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Kelvarn
{

void FightController::Describe(Engine::Fields<FightController>& /*InFields*/)
{
}

void FightController::BeginPlay(std::shared_ptr<FightStateData> a_state,
                                std::span<const Engine::Ref<FightUnit>> InPlayerUnits,
                                std::span<const Engine::Ref<FightUnit>> InEnemyUnits)
{
    stateData = std::move(a_state);
    if (!stateData)
        return;
    // Must precede InitUnits, which hangs every live unit under this container.
    InitUnitContainer();
    // The player's team first, so that it leads the team order.
    InitUnits(InPlayerUnits);
    InitUnits(InEnemyUnits);
    // Subscribed before BeginFight, so that a unit dying of its own begin is still taken off its
    // list.
    ToggleSubsToUnits(true);
    // x counts the player's units and y the enemy's, as handed in. GetRemainedUnitsPercent uses
    // them as its full strength.
    stateData->initialUnitsAmount = {static_cast<int>(InPlayerUnits.size()), static_cast<int>(InEnemyUnits.size())};
    BeginFight();
    // Set last: provided the state came in with the flag down, a death inside BeginFight shortens
    // its list but does not run the end check.
    stateData->isRunning = true;
}

void FightController::InitUnitContainer()
{
    UnitsContainer = Owner().Child(UnitsContainerName);
}

void FightController::InitUnits(std::span<const Engine::Ref<FightUnit>> InUnits)
{
    for (const Engine::Ref<FightUnit>& Unit : InUnits)
    {
        FightUnit* Live = Unit.Get();
        if (!Live)
            continue;
        Live->Owner().SetParent(UnitsContainer.Get(), true);
        InitAddUnit(Live);
    }
}

// Files the unit under its TeamID and opens a new entry for a team seen for the first time.
// Entries therefore stand in order of first arrival, the order in which GetNearestEnemy and
// FightEndCondition walk them.
void FightController::InitAddUnit(FightUnit* InUnit)
{
    if (!InUnit || !stateData)
        return;
    if (!stateData->units)
        stateData->units.emplace();
    if (std::vector<Engine::Ref<FightUnit>>* Team = stateData->Team(InUnit->TeamID))
    {
        Team->emplace_back(InUnit);
        return;
    }
    stateData->units->push_back(FightTeamUnits{InUnit->TeamID, {Engine::Ref<FightUnit>(InUnit)}});
}

void FightController::ToggleSubsToUnits(bool bSubs)
{
    if (!stateData || !stateData->units)
        return;
    for (const FightTeamUnits& Team : *stateData->units)
        for (const Engine::Ref<FightUnit>& Unit : Team.Units)
            ToggleSubsToUnit(Unit.Get(), bSubs);
}

void FightController::ToggleSubsToUnit(FightUnit* InUnit, bool bSubs)
{
    if (!InUnit)
        return;
    // Removing first keeps one subscription per unit however often this is called with true; a
    // double one would process the same death twice.
    InUnit->EventOnUnitDead.Remove(this, &FightController::InUnitOnEventOnUnitDead);
    if (bSubs)
        InUnit->EventOnUnitDead.Add(this, &FightController::InUnitOnEventOnUnitDead);
}

void FightController::BeginFight()
{
    const int PlayerTeam = KelvarnStatics::PlayerTeamID();
    // A copy: a unit may die of its own begin (a health already at 0) and leave its list.
    const FightTeams Teams = *stateData->units;
    for (const FightTeamUnits& Team : Teams)
        for (const Engine::Ref<FightUnit>& Unit : Team.Units)
            if (FightUnit* Live = Unit.Get())
            {
                Live->BeginPlay();
                // Only the player's units start fighting here. Enemy units get BeginPlay alone and
                // wait for EnemyPreset to call their BeginFight.
                if (Team.TeamID == PlayerTeam)
                    Live->BeginFight();
            }
}

const std::optional<FightTeams>* FightController::Units() const
{
    return stateData ? &stateData->units : nullptr;
}

std::vector<Engine::Ref<FightUnit>>* FightController::GetAllUnitsByTeam(int InTeamID) const
{
    return stateData ? stateData->Team(InTeamID) : nullptr;
}

// Searches just the first team whose id differs from InTeamID. If that team has no unit left the
// answer is null, and no further team is tried.
FightUnit* FightController::GetNearestEnemy(glm::vec3 InPos, int InTeamID) const
{
    if (!stateData || !stateData->units)
        return nullptr;
    for (const FightTeamUnits& Team : *stateData->units)
        if (Team.TeamID != InTeamID)
            return GetNearestFromList(InPos, &Team.Units);
    return nullptr;
}

FightUnit* FightController::GetNearestEnemy(const FightUnit* InUnit) const
{
    return InUnit ? GetNearestEnemy(InUnit->Owner().Position(), InUnit->TeamID) : nullptr;
}

FightUnit* FightController::GetNearestFromList(glm::vec3 InPos, const std::vector<Engine::Ref<FightUnit>>* InList)
{
    if (!InList)
        return nullptr;
    FightUnit* Best = nullptr;
    // The limit is compared with squared distances, so it is itself a squared length: a unit 10
    // away counts as 100.
    float BestSqr = NearestSearchLimit;
    for (const Engine::Ref<FightUnit>& Unit : *InList)
    {
        FightUnit* Live = Unit.Get();
        if (!Live)
            continue;
        const glm::vec3 Offset = Live->Owner().Position() - InPos;
        const float Sqr = glm::dot(Offset, Offset);
        // Strictly less, so of two units equally far away the earlier in the list is kept, and one
        // exactly at the limit is not found.
        if (Sqr < BestSqr)
        {
            Best = Live;
            BestSqr = Sqr;
        }
    }
    return Best;
}

// Returns the share of the starting strength still present: 3 units left of 4 give 0.75. A team
// without a list reports 1 with o_max 1 and o_current 0. Units spawned during the fight raise
// o_current but not o_max.
float FightController::GetRemainedUnitsPercent(int a_team, int& o_max, int& o_current) const
{
    o_max = 1;
    o_current = 0;
    const std::vector<Engine::Ref<FightUnit>>* Team = GetAllUnitsByTeam(a_team);
    if (!Team)
        return 1.0f;
    o_max =
        a_team == KelvarnStatics::PlayerTeamID() ? stateData->initialUnitsAmount.x : stateData->initialUnitsAmount.y;
    o_current = static_cast<int>(
        std::count_if(Team->begin(), Team->end(), [](const Engine::Ref<FightUnit>& InUnit) { return InUnit.Get(); }));
    return static_cast<float>(o_current) / static_cast<float>(o_max);
}

// The order matters. The unit leaves its list first, so that FightEndCondition can see an empty
// team and FightEndRoutine does not put the dead unit in the WIN state. The death that ends the
// fight raises EventOnFightComplete before its own EventOnUnitDead.
void FightController::InUnitOnEventOnUnitDead(FightUnit& InUnit)
{
    RemoveUnit(InUnit);
    // Done for the unit itself, since ToggleSubsToUnits no longer reaches it once it is off the
    // list.
    ToggleSubsToUnit(&InUnit, false);
    InUnit.SwitchState(FightUnit::EState::DEAD);
    int LoseTeamID = 0;
    if (stateData && stateData->isRunning && FightEndCondition(LoseTeamID))
        FightEndRoutine(LoseTeamID);
    if (InUnit.TeamID != KelvarnStatics::PlayerTeamID())
        GameInstance::HapticPositiveLight();
    EventOnUnitDead.Raise(InUnit);
}

void FightController::RemoveUnit(FightUnit& InUnit)
{
    std::vector<Engine::Ref<FightUnit>>* Team = GetAllUnitsByTeam(InUnit.TeamID);
    if (!Team)
        return;
    const auto Found =
        std::find_if(Team->begin(), Team->end(),
                     [&InUnit](const Engine::Ref<FightUnit>& InEntry) { return InEntry.Get() == &InUnit; });
    if (Found == Team->end())
    {
        Engine::Log::Error("Unable to remove unit! There is no such unit!", &Owner());
        return;
    }
    Team->erase(Found);
}

// A team that lost its last unit keeps its entry with an empty list, and that is what marks the
// loser. If several are empty, the first in team order loses. With no entries at all, nobody has
// lost.
bool FightController::FightEndCondition(int& OutLoseTeamID) const
{
    OutLoseTeamID = 0;
    if (!stateData || !stateData->units)
        return false;
    for (const FightTeamUnits& Team : *stateData->units)
        if (Team.Units.empty())
        {
            OutLoseTeamID = Team.TeamID;
            return true;
        }
    return false;
}

void FightController::FightEndRoutine(int InLoseTeamID)
{
    // Cleared before anything else, so that a death caused by the steps below cannot end the fight
    // a second time.
    stateData->isRunning = false;
    const FightTeams Survivors = *stateData->units;
    for (const FightTeamUnits& Team : Survivors)
        for (const Engine::Ref<FightUnit>& Unit : Team.Units)
            if (FightUnit* Live = Unit.Get())
                Live->SwitchState(FightUnit::EState::WIN);
    EFightResult Result = EFightResult::WIN;
    // Leaving kills the player's own team, which would otherwise read as LOSE, so the flag is
    // tested first.
    if (stateData->leaveFlag)
        Result = EFightResult::EXIT;
    else if (InLoseTeamID == KelvarnStatics::PlayerTeamID())
        Result = EFightResult::LOSE;
    EventOnFightComplete.Raise(Result);
}

void FightController::TogglePause(bool bPause)
{
    // Has an effect only between the end of BeginPlay and the end of the fight.
    if (!stateData || !stateData->isRunning || !stateData->units)
        return;
    for (const FightTeamUnits& Team : *stateData->units)
        for (const Engine::Ref<FightUnit>& Unit : Team.Units)
            if (FightUnit* Live = Unit.Get())
                Live->TogglePause(bPause);
}

void FightController::LeaveTheFight()
{
    if (!stateData)
        return;
    // Raised before the kill, because the last death may end the fight at once and the result is
    // chosen from this flag.
    stateData->leaveFlag = true;
    KillAllUnitsInTeam(KelvarnStatics::PlayerTeamID());
}

void FightController::KillAllUnitsInTeam(int TeamID)
{
    const std::vector<Engine::Ref<FightUnit>>* Team = GetAllUnitsByTeam(TeamID);
    if (!Team)
        return;
    // A copy is needed because each death erases its unit from the team's own list through
    // RemoveUnit, which would upset a loop over that list.
    const std::vector<Engine::Ref<FightUnit>> Doomed = *Team;
    const AttributeModifier Kill{Attribute::EType::HEALTH, AttributeModifier::EModifierType::ADD, KillHealthDelta,
                                 AttributeModifier::NONE};
    for (const Engine::Ref<FightUnit>& Unit : Doomed)
        if (FightUnit* Live = Unit.Get())
            Live->ApplyAttributeMF(Kill);
}

void FightController::EndPlay()
{
    if (!stateData)
        return;
    // Comes first, so that destroying the units below cannot be handled as deaths in a fight.
    ToggleSubsToUnits(false);
    if (!stateData->units)
        return;
    for (const FightTeamUnits& Team : *stateData->units)
        for (const Engine::Ref<FightUnit>& Unit : Team.Units)
            if (FightUnit* Live = Unit.Get())
                Tamblo::CustomDestroy(&Live->Owner());
    // The registry stays, with no team in it.
    stateData->units->clear();
}

void FightController::SpawnNewUnitRuntime(UnitData InNewUnit, glm::vec3 SpawnPos)
{
    // The caller gets nothing back and is not told when the unit has joined or that its load
    // failed.
    [[maybe_unused]] Engine::Task<> Spawn = SpawnNewUnitForPlayerTask(std::move(InNewUnit), SpawnPos);
}

Engine::Task<> FightController::SpawnNewUnitForPlayerTask(UnitData InUnitData, glm::vec3 InSpawnPos)
{
    std::string Address(Constants::Prefabs::FightUnit);
    const Engine::Ref<Engine::Object> Made =
        co_await Engine::Catalogue::Instantiate(std::move(Address), {}, TheGameMode::GetCancellationToken())
            .At(InSpawnPos);
    Engine::Object* Spawned = Made.Get();
    if (!Spawned)
        co_return;
    FightUnit* Unit = Spawned->Find<FightUnit>();
    if (!Unit)
        co_return;
    // Sets the team before InitAddUnit, which files the unit by its TeamID.
    Unit->Refresh(std::move(InUnitData), KelvarnStatics::PlayerTeamID());
    Unit->BeginPlay();
    Unit->BeginFight();
    InitAddUnit(Unit);
    // The subscription made in BeginPlay covered only the units present then, so a late unit needs
    // its own for its death to be noticed.
    ToggleSubsToUnit(Unit, true);
    const std::vector<Engine::Ref<FightUnit>> Joined{Engine::Ref<FightUnit>(Unit)};
    if (TheGameMode::Exist())
        TheGameMode::I().AddEnemiesToCamTargetGroup(Joined);
}

} // namespace Kelvarn
