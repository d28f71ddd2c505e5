#pragma once
// The game's review prompt: after every fight, once the board is back, it offers the prompt to a player whose
// level has reached the configuration's RateUsShowAfter. The level is the one after the fight, so the win that
// reaches it asks at once. Starts itself; without a game mode it never asks.

#include "engine/core/Ref.h"
#include "framework/review/RateUsController.h"
#include "game/flow/state/GameStateController.h"

namespace Kelvarn
{
class TheGameMode;

class KelvarnRateUsController : public Tamblo::RateUsController
{
public:
    static void Describe(Engine::Fields<KelvarnRateUsController>& InFields);

    /// True when a configuration exists and InIntParam, a player level, is at least RateUsShowAfter.
    bool ShowRateUsCondition(int InIntParam, bool bInBoolParam, float InFloatParam) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnStateDeactivated(EGameState InState);

    Engine::Ref<TheGameMode> Subscribed;
};

} // namespace Kelvarn
