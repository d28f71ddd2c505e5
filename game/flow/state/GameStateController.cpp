/*
 * Runs the shared sequence of entering and leaving a game state, with the virtual routines as the
 * steps a derived controller fills in. Their default versions finish at once.
 */
#include "game/flow/state/GameStateController.h"

#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{

const char* ToString(EGameState InState)
{
    switch (InState)
    {
    case EGameState::NONE:
        return "NONE";
    case EGameState::MERGE:
        return "MERGE";
    case EGameState::FIGHT:
        return "FIGHT";
    }
    return "NONE";
}

Engine::CancelToken GameStateController::CToken() const
{
    return CTokenSrc ? CTokenSrc->Token() : Engine::CancelToken();
}

Engine::Task<> GameStateController::InternalActivateRoutine()
{
    co_return;
}

Engine::Task<> GameStateController::InternalDeactivateRoutine()
{
    co_return;
}

void GameStateController::Init(TheGameMode& InGameMode)
{
    SetEnabled(false);
    // Set before the set-up routine, which may then use the game mode.
    MyTheGameMode = Engine::Ref<TheGameMode>(&InGameMode);
    InternatInitRoutine();
}

Engine::Task<> GameStateController::Activate()
{
    // Replaced before the routine runs, so work started there gets a live token instead of the one
    // cancelled last time.
    CTokenSrc.emplace();
    co_await InternalActivateRoutine();
    SetEnabled(true);
    EventOnStateActivated.Raise(ResponsibleForState());
}

Engine::Task<> GameStateController::Deactivate()
{
    SetEnabled(false);
    // A deactivation without an earlier activation has no source to cancel.
    if (CTokenSrc)
        CTokenSrc->Cancel();
    co_await InternalDeactivateRoutine();
    EventOnStateDeactivated.Raise(ResponsibleForState());
}

} // namespace Kelvarn
