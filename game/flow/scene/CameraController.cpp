/*
 * Switches the view by swapping the priorities of two cameras when the game mode reports a state,
 * and fills the target group when a fight starts. The mode it subscribed to is remembered, so the
 * handlers are later removed from that same object. Cameras, group and units are looked up at the
 * moment of use, and a missing one is skipped.
 */
#include "game/flow/scene/CameraController.h"

#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/JsonFields.h"
#include "game/fight/FightGameStateController.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"

namespace Kelvarn
{

void CameraController::Describe(Engine::Fields<CameraController>& InFields)
{
    InFields.Add("MergeCam", &CameraController::MergeCam)
        .Add("FightCam", &CameraController::FightCam)
        .Add("TargetGroup", &CameraController::TargetGroup)
        .Add("DefaultCamGroupTrackRadius", &CameraController::DefaultCamGroupTrackRadius)
        .Add("DefaultCamGroupTrackWeight", &CameraController::DefaultCamGroupTrackWeight);
}

void CameraController::ToggleSubsToGameMode(bool bInSubs)
{
    if (bInSubs)
    {
        // A repeated subscription changes nothing, so one state change does not run the handlers
        // twice.
        if (Subscribed || !TheGameMode::Exist())
            return;
        Subscribed = &TheGameMode::I();
        Subscribed->EventOnStateActivated.Add(this, &CameraController::OnStateActivated);
        Subscribed->EventOnStateDeactivated.Add(this, &CameraController::OnStateDeactivated);
        return;
    }
    if (TheGameMode* Mode = Subscribed.Get())
    {
        Mode->EventOnStateActivated.Remove(this, &CameraController::OnStateActivated);
        Mode->EventOnStateDeactivated.Remove(this, &CameraController::OnStateDeactivated);
    }
    Subscribed = {};
}

// Either side may be passed in, whatever the name says: OnStateActivated hands over the player's
// own team.
void CameraController::AddEnemiesToTheTargetGroup(std::span<const Engine::Ref<FightUnit>> InUnits)
{
    Engine::CameraTargetGroup* Group = TargetGroup.Get();
    if (!Group)
        return;
    for (const Engine::Ref<FightUnit>& Unit : InUnits)
        if (const FightUnit* Live = Unit.Get())
            Group->AddMember(Live->Owner(), DefaultCamGroupTrackWeight, DefaultCamGroupTrackRadius);
}

void CameraController::OnStateActivated(EGameState InState)
{
    if (InState == EGameState::FIGHT)
    {
        MakeLive(FightCam.Get(), MergeCam.Get());
        // Without a fight controller or a unit list the cameras have still switched, and the group
        // merely gets no members from here.
        const FightGameStateController* Fight = TheGameMode::Exist() ? TheGameMode::I().FightStateCtr() : nullptr;
        const std::vector<Engine::Ref<FightUnit>>* Players =
            Fight ? Fight->GetUnitsByTeam(KelvarnStatics::PlayerTeamID()) : nullptr;
        if (Players)
            AddEnemiesToTheTargetGroup(*Players);
    }
    else if (InState == EGameState::MERGE)
        MakeLive(MergeCam.Get(), FightCam.Get());
}

void CameraController::OnStateDeactivated(EGameState InState)
{
    // Leaving the board must not touch the group, so other states return early.
    if (InState != EGameState::FIGHT)
        return;
    if (Engine::CameraTargetGroup* Group = TargetGroup.Get())
        Group->Clear();
}

void CameraController::MakeLive(Engine::VirtualCamera* InLive, Engine::VirtualCamera* InStandby)
{
    // Lowered first, so this call does not leave both cameras at 100 in between. For a fight,
    // MergeCam drops to 0 and then FightCam rises to 100.
    if (InStandby)
        InStandby->SetPriority(StandbyPriority);
    if (InLive)
        InLive->SetPriority(LivePriority);
}

} // namespace Kelvarn
