/*
 * Turns one drop into player units: it takes the level of the player's squads, asks the unit table
 * for the reinforcements of that level and hands each to the fight controller without waiting for
 * it to appear.
 */
#include "game/fight/consumables/ConsumableReinforcement.h"

#include "engine/core/Random.h"
#include "game/fight/FightController.h"
#include "game/fight/FightGameStateController.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{

void ConsumableReinforcement::BeginPlay(glm::vec3 InPos)
{
    if (!TheGameMode::Exist() || !Configs::Exist() || !Configs::I().AllUnits)
        return;
    const int Level = KelvarnStatics::MaxPlayerEntryLevel(Constants::FightEntries::ONE);
    const std::vector<UnitData> Units = Configs::I().AllUnits->GetReinforceUnits(Level);
    FightGameStateController* FightState = TheGameMode::I().FightStateCtr();
    if (Units.empty() || !FightState)
        return;
    for (const UnitData& Unit : Units)
    {
        // Drawn anew for each unit, in x and y only. A circle point of (0.5, -0.25) becomes (1,
        // -0.5), so a drop at (4, 3, 0) spawns at (5, 2.5, 0).
        const glm::vec2 Offset = Engine::Random::Game().InsideUnitCircle() * SpreadRadius;
        FightController* Referee = FightState->Owner().Find<FightController>();
        if (!Referee)
            continue;
        GameInstance::PlaySound(Constants::Sounds::UseConsumREINFORCEMENT);
        static_cast<void>(Referee->SpawnNewUnitForPlayerTask(Unit, InPos + glm::vec3(Offset, 0.0f)));
    }
}

} // namespace Kelvarn
