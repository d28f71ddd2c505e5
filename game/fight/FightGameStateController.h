#pragma once
// The controller of the FIGHT state. Its activation picks the enemy line-up (the weakened line-up of a fight
// just lost, otherwise a new one from the levels configuration), loads the fight level with its groups, takes
// the board's very unit objects as the player's team, starts the fight controller and the consumables and
// sends the start analytics. While the fight runs it offers help when the player's team is down to half and
// counts the elapsed time; at the result it saves it, sends the end analytics and passes it on to the game
// mode. Its deactivation tears the fight down.
// - A new line-up is saved under "PrevFightLevelData" with LOSE under "PrevFightResult" before the fight
//   starts, so an interrupted fight counts as lost; the real result replaces it at the end. Only a saved LOSE
//   replays that line-up, with one more damage factor of ReduceDamageCoef on every group each time.
// - With an empty board no enemies are loaded and no fight starts; the consumables and the start event still
//   come. A change of state during the loads ends the activation there: nothing starts, nothing is sent.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/fight/FightController.h"
#include "game/fight/FightStateData.h"
#include "game/flow/config/FightLevelData.h"
#include "game/flow/state/GameStateController.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class FightConsumableController;
class FightLevel;
class FightUnit;

class FightGameStateController : public GameStateController
{
public:
    static constexpr std::string_view FightLevelAddress = "Assets/_Kelvarn/Prefabs/Levels/FightLevel.prefab";
    /// The player's remaining share at or below which help is offered.
    static constexpr float HelpOfferRatio = 0.5f;

    FightController::OnFightComplete EventOnFightComplete;
    /// The damage factor added to every enemy group each time a lost fight is replayed.
    float ReduceDamageCoef = 0.85f;
    Engine::Ref<FightController> FController;
    Engine::Ref<FightConsumableController> FConsumController;
    std::shared_ptr<FightStateData> stateData;
    Engine::Ref<FightLevel> CurrentFLevel;

    static void Describe(Engine::Fields<FightGameStateController>& InFields);

    EGameState ResponsibleForState() const override { return EGameState::FIGHT; }
    Engine::Task<> InternalActivateRoutine() override;
    Engine::Task<> InternalDeactivateRoutine() override;

    FightController* FCTR() const { return FController.Get(); }
    const std::shared_ptr<FightStateData>& StateData() const { return stateData; }

    std::vector<Engine::Ref<FightUnit>>* GetUnitsByTeam(int InTeamID) const;
    FightUnit* GetNearestEnemy(glm::vec3 InPos, int InTeamID) const;
    FightUnit* GetNearestEnemy(const FightUnit* InUnit) const;
    void TogglePause(bool bPause);
    void LeaveTheFight();
    /// Every squad type at the player's best level of it, spread left and right of the team's centre line.
    void SpawnFightHelp();

    /// One more {DAMAGE, MULTIPLY, InCoef} on every present group.
    static void AdjustLevelUnitsDamage(FightLevelData& InData, float InCoef);

protected:
    void OnUpdate(float InDelta) override;

private:
    Engine::Task<std::vector<Engine::Ref<FightUnit>>> LoadEnemiesTask();
    /// The line-up of this fight, saved before it starts.
    FightLevelData GetFightLevelData();
    /// The saved line-up when the last fight was lost with it.
    std::optional<FightLevelData> UsePrevFightDataIfLoseLastFight() const;
    void ToggleSubsToFightController(bool bSubs);
    void FControllerOnEventOnUnitDead(FightUnit& InUnit);
    void ToggleFightHelpButton(bool bOn) const;
    void FControllerOnEventOnFightComplete(EFightResult InResult);

    Engine::Ref<FightController> Subscribed;
};

} // namespace Kelvarn
