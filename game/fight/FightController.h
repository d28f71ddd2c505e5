#pragma once
// The referee of one fight, on the fight state's object. It keeps the registry of live units by team, starts
// the fight, handles every death, decides when the fight is over and with which result, answers the nearest
// enemy and how much of a team is left, lets the player leave, pauses the brains and adds help to the
// player's team. It has no per-frame work: everything happens in its calls and in its death handler.
// - A fight ends only through deaths: the last unit of a team dies, or the player leaves (which kills the
//   player's team). No draw, no time limit. The end is decided only while the fight runs, so it comes once.
// - For the death that ends a fight, EventOnFightComplete comes before that death's EventOnUnitDead.
// - Until the first start there is no record: queries answer as for an empty registry and the commands do
//   nothing. Between fights the last record stays, its registry emptied by EndPlay.
// - A unit whose object was destroyed counts as absent everywhere.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/fight/EFightResult.h"
#include "game/fight/FightStateData.h"
#include "game/flow/config/UnitData.h"

#include <glm/vec3.hpp>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
class Object;
} // namespace Engine

namespace Kelvarn
{
class FightUnit;

class FightController : public Engine::Component
{
public:
    using EFightResult = Kelvarn::EFightResult;
    using OnFightComplete = Engine::Event<EFightResult>;
    using OnUnitDead = Engine::Event<FightUnit&>;

    static constexpr std::string_view UnitsContainerName = "UnitsContainer";
    /// Nothing nearer than this is found: squared distance.
    static constexpr float NearestSearchLimit = 1e9f;
    /// The health change that kills whatever it reaches.
    static constexpr float KillHealthDelta = -1e8f;

    OnFightComplete EventOnFightComplete;
    OnUnitDead EventOnUnitDead;
    /// The child "UnitsContainer", looked up at each start; the starting units go under it.
    Engine::Ref<Engine::Object> UnitsContainer;

    static void Describe(Engine::Fields<FightController>& InFields);

    /// Starts a fight with these units: registers them (the player's team first), begins them all and wakes
    /// the player's team; enemies stay asleep until their group wakes. Absent units are skipped.
    void BeginPlay(std::shared_ptr<FightStateData> a_state, std::span<const Engine::Ref<FightUnit>> InPlayerUnits,
                   std::span<const Engine::Ref<FightUnit>> InEnemyUnits);
    /// The registry of the current record; none before the first registration.
    const std::optional<FightTeams>* Units() const;
    /// The record of the last start, shared with the fight state that made it; none before.
    const std::shared_ptr<FightStateData>& StateData() const { return stateData; }

    /// The registry's own list of that team; none when the team was never registered.
    std::vector<Engine::Ref<FightUnit>>* GetAllUnitsByTeam(int InTeamID) const;
    /// The nearest unit of the first other team in team order (squared distances, a strict less-than, so a
    /// tie keeps the earlier registered unit); none without one.
    FightUnit* GetNearestEnemy(glm::vec3 InPos, int InTeamID) const;
    FightUnit* GetNearestEnemy(const FightUnit* InUnit) const;
    /// Live units of the team over those it started with (o_max: the player's start count for the player,
    /// the enemy's for any other team); 1 with o_max 1 and o_current 0 for a team never registered. Help
    /// counts in o_current only, so the ratio can exceed 1.
    float GetRemainedUnitsPercent(int a_team, int& o_max, int& o_current) const;

    /// Adds one awake unit to the player's team at InSpawnPos, outside the container, once its template has
    /// loaded; abandoned silently when the state changes first.
    Engine::Task<> SpawnNewUnitForPlayerTask(UnitData InUnitData, glm::vec3 InSpawnPos);
    /// The same, not awaited.
    void SpawnNewUnitRuntime(UnitData InNewUnit, glm::vec3 SpawnPos);

    /// Forwards to every registered unit while the fight runs.
    void TogglePause(bool bPause);
    /// The player's team dies; while the fight runs, its last death ends it with EXIT.
    void LeaveTheFight();
    /// A killing blow to every unit of the team, over a copy of its list.
    void KillAllUnitsInTeam(int TeamID);
    /// Destroys every registered unit and empties the registry.
    void EndPlay();

private:
    void InitUnitContainer();
    /// Under the container, keeping their places, and registered in order.
    void InitUnits(std::span<const Engine::Ref<FightUnit>> InUnits);
    void InitAddUnit(FightUnit* InUnit);
    void ToggleSubsToUnits(bool bSubs);
    void ToggleSubsToUnit(FightUnit* InUnit, bool bSubs);
    void BeginFight();
    void RemoveUnit(FightUnit& InUnit);
    void InUnitOnEventOnUnitDead(FightUnit& InUnit);
    bool FightEndCondition(int& OutLoseTeamID) const;
    void FightEndRoutine(int InLoseTeamID);
    static FightUnit* GetNearestFromList(glm::vec3 InPos, const std::vector<Engine::Ref<FightUnit>>* InList);

    std::shared_ptr<FightStateData> stateData;
};

} // namespace Kelvarn
