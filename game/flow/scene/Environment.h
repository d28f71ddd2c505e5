#pragma once
// The backdrop behind the board and the arena: a floor, a mat and props, one template per backdrop id, loaded
// by address under the environment's object. The game mode starts it (BeginPlay) and ends it (EndPlay).
// - The path grids are scanned again whenever the fight's arena appears (FIGHT activated) or goes.
// - At the start the backdrop of KelvarnStatics::GetEnvironmentID is shown at once and without the effect.
// - After each fight, when the id has risen above the shown backdrop's, the switch effect plays and the new
//   backdrop is loaded half a second later. A backdrop never changes to a lower id.
// - A replacement is loaded first; the old backdrop goes only once the new one stands, so a load that fails,
//   or an object without an EnvironmentVisual, leaves the shown backdrop as it is. Loads end with the
//   environment; overlapping loads each install theirs in the order they finish.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/flow/state/GameStateController.h"

#include <string_view>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class EnvironmentVisual;
class TheGameMode;

class Environment : public Engine::Component
{
public:
    /// The backdrops' addresses; {0} is the id.
    static constexpr std::string_view EnvVisualPathFormat =
        "Assets/_Kelvarn/Prefabs/Environment/EnvironmentVisual_{0}.prefab";
    /// How long after a fight's end the new backdrop is loaded, in seconds of game time.
    static constexpr float SwitchDelaySeconds = 0.5f;

    /// Switched on when the backdrop is replaced.
    Engine::Ref<Engine::Object> SwitchEnvVisualVFX;
    int MaxEnvVisualID = 3;
    Engine::Ref<EnvironmentVisual> CurrentVisual;

    static void Describe(Engine::Fields<Environment>& InFields);

    void BeginPlay();
    void EndPlay();
    /// Loads the backdrop of the current id at once.
    void SpawnCurrentEnvVisual();
    /// Replaces the backdrop when the current id is above the shown one's; needs a game mode and a configuration.
    void RefreshEnvVisual();
    /// After InDelay seconds of game time, loads backdrop InEnvID and makes it the current one.
    Engine::Task<> LoadNewLevelVisual(int InEnvID, float InDelay);

private:
    void StartLoad(int InEnvID, float InDelay);
    int ClampedID(int InEnvID) const;
    void OnStateActivated(EGameState InState);
    void OnStateDeactivated(EGameState InState);

    std::vector<Engine::Task<>> Loads;
    Engine::Ref<TheGameMode> Subscribed;
};

} // namespace Kelvarn
