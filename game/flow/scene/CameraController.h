#pragma once
// Hands the view between the board and the arena as the game's state changes, and keeps the fighting units in
// the arena camera's target group. The game mode subscribes it at its start and unsubscribes it at its end.
// - MERGE activated: the board camera is live (priority 100 against 0).
// - FIGHT activated: the arena camera is live and frames the player's team; FIGHT deactivated: the target group is
// emptied, so it holds
//   units only while a fight runs. Enemies join as their groups wake, help units as they appear.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/flow/state/GameStateController.h"

#include <span>

namespace Engine
{
template <class T>
class Fields;
class VirtualCamera;
class CameraTargetGroup;
} // namespace Engine

namespace Kelvarn
{
class FightUnit;
class TheGameMode;

class CameraController : public Engine::Component
{
public:
    static constexpr int LivePriority = 100;
    static constexpr int StandbyPriority = 0;

    Engine::Ref<Engine::VirtualCamera> MergeCam;
    Engine::Ref<Engine::VirtualCamera> FightCam;
    Engine::Ref<Engine::CameraTargetGroup> TargetGroup;
    /// Given to every unit added to the group, in world units.
    float DefaultCamGroupTrackRadius = 2.0f;
    float DefaultCamGroupTrackWeight = 1.0f;

    static void Describe(Engine::Fields<CameraController>& InFields);

    /// Follows the game mode's state changes, or stops; nothing without a game mode.
    void ToggleSubsToGameMode(bool bInSubs);
    void BeginPlay() { ToggleSubsToGameMode(true); }
    void EndPlay() { ToggleSubsToGameMode(false); }

    /// Adds every unit of the list that still exists to the target group, with the default weight and radius.
    void AddEnemiesToTheTargetGroup(std::span<const Engine::Ref<FightUnit>> InUnits);

private:
    void OnStateActivated(EGameState InState);
    void OnStateDeactivated(EGameState InState);
    void MakeLive(Engine::VirtualCamera* InLive, Engine::VirtualCamera* InStandby);

    Engine::Ref<TheGameMode> Subscribed;
};

} // namespace Kelvarn
