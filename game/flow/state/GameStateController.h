#pragma once
// The base of the game's state controllers: one per game state, found under the game mode's child object
// "GameStateControllers". A controller starts disabled; it is enabled only between the end of its activation
// and the start of its deactivation, so its per-frame work runs only while its state is settled and current.
// - Activate makes a fresh cancellation source, awaits InternalActivateRoutine, enables the component and
//   raises EventOnStateActivated.
// - Deactivate disables the component, cancels the source (every task bound to CToken() ends), awaits
//   InternalDeactivateRoutine and raises EventOnStateDeactivated.
// Both events carry ResponsibleForState(). After a deactivation CToken() stays the cancelled token until the next
// activation, so a task that takes it while the state ends ends at its first wait.
// Content places a controller with "Enabled": false; Init disables one that was not.

#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Kelvarn
{
class TheGameMode;

/// The game's states; their names appear in log lines.
enum class EGameState
{
    NONE = 0,
    MERGE = 1,
    FIGHT = 2
};

const char* ToString(EGameState InState);

class GameStateController : public Engine::Component
{
public:
    /// The state whose controller was activated or deactivated.
    using OnStateResult = Engine::Event<EGameState>;

    OnStateResult EventOnStateActivated;
    OnStateResult EventOnStateDeactivated;
    Engine::Ref<TheGameMode> MyTheGameMode;
    std::optional<Engine::CancelSource> CTokenSrc;

    /// The token of the current activation; a token that never cancels before the first one.
    Engine::CancelToken CToken() const;

    /// The state this controller runs.
    virtual EGameState ResponsibleForState() const { return EGameState::NONE; }
    /// One-time set-up after the game mode found the controller.
    virtual void InternatInitRoutine() {}
    /// The activation's own work, awaited before the component is enabled.
    virtual Engine::Task<> InternalActivateRoutine();
    /// The deactivation's own work, awaited after the state's token was cancelled.
    virtual Engine::Task<> InternalDeactivateRoutine();

    /// Binds the controller to its game mode and runs InternatInitRoutine.
    void Init(TheGameMode& InGameMode);
    Engine::Task<> Activate();
    Engine::Task<> Deactivate();
};

} // namespace Kelvarn
