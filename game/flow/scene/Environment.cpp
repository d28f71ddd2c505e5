/*
 * Shows the backdrop for the player's current id and replaces it after a fight when that id has
 * grown. Both paths go through StartLoad, which keeps the running task in Loads, and end in
 * LoadNewLevelVisual, which installs the result as CurrentVisual. The same state events also
 * trigger the path scans, once with the arena in place and once after the fight.
 */
#include "game/flow/scene/Environment.h"

#include "engine/assets/Catalogue.h"
#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/paths/PathSystem.h"
#include "engine/scene/Object.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/scene/EnvironmentVisual.h"
#include "game/flow/state/TheGameMode.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Kelvarn
{

void Environment::Describe(Engine::Fields<Environment>& InFields)
{
    InFields.Add("SwitchEnvVisualVFX", &Environment::SwitchEnvVisualVFX)
        .Add("MaxEnvVisualID", &Environment::MaxEnvVisualID)
        .Add("CurrentVisual", &Environment::CurrentVisual);
}

void Environment::BeginPlay()
{
    SpawnCurrentEnvVisual();
    // The first backdrop is already on its way here, with or without a game mode; this test guards
    // only the subscription.
    if (!TheGameMode::Exist() || Subscribed)
        return;
    Subscribed = &TheGameMode::I();
    Subscribed->EventOnStateActivated.Add(this, &Environment::OnStateActivated);
    Subscribed->EventOnStateDeactivated.Add(this, &Environment::OnStateDeactivated);
}

void Environment::EndPlay()
{
    if (TheGameMode* Mode = Subscribed.Get())
    {
        Mode->EventOnStateActivated.Remove(this, &Environment::OnStateActivated);
        Mode->EventOnStateDeactivated.Remove(this, &Environment::OnStateDeactivated);
    }
    Subscribed = {};
}

void Environment::SpawnCurrentEnvVisual()
{
    StartLoad(ClampedID(KelvarnStatics::GetEnvironmentID()), 0.0f);
}

void Environment::RefreshEnvVisual()
{
    if (!TheGameMode::Exist() || !Configs::Exist())
        return;
    const int WantedID = KelvarnStatics::GetEnvironmentID();
    // Nothing is shown if the first load failed or is still running; the load is then started
    // without effect or delay.
    const EnvironmentVisual* Shown = CurrentVisual.Get();
    if (!Shown)
    {
        SpawnCurrentEnvVisual();
        return;
    }
    const int NewID = ClampedID(WantedID);
    // With backdrop 2 shown, a maximum of 3 and a wanted id of 5, NewID is 3 and the switch goes
    // ahead. Once 3 is shown, the same wanted id stops here.
    if (Shown->EnvID >= NewID)
        return;
    if (Engine::Object* Effect = SwitchEnvVisualVFX.Get())
        Effect->SetActive(true);
    StartLoad(NewID, SwitchDelaySeconds);
}

Engine::Task<> Environment::LoadNewLevelVisual(int InEnvID, float InDelay)
{
    if (InDelay > 0.0f)
        co_await Engine::Delay(InDelay);
    std::string Address = fmt::format(fmt::runtime(EnvVisualPathFormat), InEnvID);
    const Engine::Ref<Engine::Object> Made =
        co_await Engine::Catalogue::Instantiate(std::move(Address), Engine::Ref<Engine::Object>(&Owner()));
    Engine::Object* Loaded = Made.Get();
    EnvironmentVisual* Visual = Loaded ? Loaded->Find<EnvironmentVisual>() : nullptr;
    if (!Visual)
        co_return;
    // CurrentVisual is read after the waits, so the object removed is the one shown now and not
    // the one shown when this load began.
    if (EnvironmentVisual* Previous = CurrentVisual.Get())
        Tamblo::CustomDestroy(Engine::Ref<Engine::Object>(&Previous->Owner()));
    CurrentVisual = Visual;
}

void Environment::StartLoad(int InEnvID, float InDelay)
{
    // Finished tasks are dropped before each new one, which keeps the list from growing with every
    // switch.
    std::erase_if(Loads, [](const Engine::Task<>& InLoad) { return !InLoad.IsRunning(); });
    Loads.push_back(LoadNewLevelVisual(InEnvID, InDelay));
}

int Environment::ClampedID(int InEnvID) const
{
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds cross; a maximum of -1 gives id 0.
    return std::clamp(InEnvID, 0, std::max(MaxEnvVisualID, 0));
}

void Environment::OnStateActivated(EGameState InState)
{
    // The fight level now stands in the arena.
    if (InState == EGameState::FIGHT)
        Engine::PathSystem::Of(GetWorld()).ScanAll();
}

void Environment::OnStateDeactivated(EGameState InState)
{
    if (InState != EGameState::FIGHT)
        return;
    // Scans again so that the grids do not keep the state taken when the fight began.
    Engine::PathSystem::Of(GetWorld()).ScanAll();
    RefreshEnvVisual();
}

} // namespace Kelvarn
