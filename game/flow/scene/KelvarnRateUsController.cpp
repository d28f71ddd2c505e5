/*
 * Calls the base class's prompt with the player's level when a fight's deactivation is reported,
 * and supplies the test that compares a level with the configured threshold. The subscription
 * lasts from OnStart to OnDestroy.
 */
#include "game/flow/scene/KelvarnRateUsController.h"

#include "engine/core/JsonFields.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{

void KelvarnRateUsController::Describe(Engine::Fields<KelvarnRateUsController>& InFields)
{
    InFields.Inherit<Tamblo::RateUsController>();
}

bool KelvarnRateUsController::ShowRateUsCondition(int InIntParam, bool /*bInBoolParam*/, float /*InFloatParam*/)
{
    if (!Configs::Exist())
        return false;
    const GeneralConfig* General = Configs::I().General.Get();
    // With RateUsShowAfter at 5, level 4 is refused and level 5 passes; a missing general
    // configuration refuses too.
    return General && InIntParam >= General->RateUsShowAfter;
}

void KelvarnRateUsController::OnStart()
{
    if (!TheGameMode::Exist())
        return;
    TheGameMode& Mode = TheGameMode::I();
    Mode.EventOnStateDeactivated.Add(this, &KelvarnRateUsController::OnStateDeactivated);
    Subscribed = &Mode;
}

void KelvarnRateUsController::OnDestroy()
{
    if (TheGameMode* Mode = Subscribed.Get())
        Mode->EventOnStateDeactivated.Remove(this, &KelvarnRateUsController::OnStateDeactivated);
}

void KelvarnRateUsController::OnStateDeactivated(EGameState InState)
{
    if (InState != EGameState::FIGHT || !TheGameMode::Exist())
        return;
    // Only the level matters to the condition above, so the other two arguments are fillers.
    if (const UserController* User = TheGameMode::I().User())
        ShowRateUs(User->CurrentLevelIndex(), false, 0.0f);
}

} // namespace Kelvarn
