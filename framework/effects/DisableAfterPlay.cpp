/*
 * Starts a timed wait each time the component is enabled and puts the object away when it ends.
 * Without an effect in PS no wait starts.
 */
#include "framework/effects/DisableAfterPlay.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "framework/pool/PoolExtensionMethods.h"

#include <algorithm>

namespace Tamblo
{

void DisableAfterPlay::Describe(Engine::Fields<DisableAfterPlay>& InFields)
{
    InFields.Add("PS", &DisableAfterPlay::PS)
        .Add("bDestroy", &DisableAfterPlay::bDestroy)
        .Add("Delay", &DisableAfterPlay::Delay);
}

void DisableAfterPlay::OnEnable()
{
    const Engine::ParticleEmitter* Effect = PS.Get();
    if (!Effect)
        return;
    // A stopped simulation never ends: it waits for ever rather than dividing by zero.
    const float Speed = std::max(Effect->SimulationSpeed, 1e-6f);
    // A duration of 2 at speed 0.5 with a Delay of 1 waits 2 / 0.5 + 1 = 5 seconds; Delay is not
    // divided by the speed.
    Pending = AfterPlayIn(Effect->Duration / Speed + Delay);
}

Engine::Routine DisableAfterPlay::AfterPlayIn(float InSeconds)
{
    co_await Engine::Delay(InSeconds);
    AfterPlay();
}

void DisableAfterPlay::AfterPlay()
{
    if (bDestroy)
        PoolDestroy(Engine::Ref<Engine::Object>(&Owner()));
    else
        Owner().SetActive(false);
}

} // namespace Tamblo
