#pragma once
// A component base that calls TickRoutine at a fixed interval of game time: first after an initial delay,
// then every interval. The interval is fixed when ticking starts. Ticking ends when it is stopped, when the
// component stops being active and enabled, and when it is destroyed.

#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "engine/core/Json.h"
#include "engine/scene/Component.h"

namespace Tamblo
{

class WithTickingCoroutine : public Engine::Component
{
public:
    float InitialDelayTimeInSec = 0.0f;
    float TickDeltaTimeInSec = 1.0f;
    bool bTickCoroutineIsRunning = false;

    static void Describe(Engine::Fields<WithTickingCoroutine>& InFields);

    /// Always keeps InInitialDelayInSec as the initial delay. Starting while ticking logs
    /// "Coroutine is already running!" and changes nothing else; stopping when not ticking does nothing more.
    void ToggleTickCoroutine(bool bInRun, float InInitialDelayInSec);

protected:
    virtual void TickRoutine() {}

private:
    Engine::Routine TickLoop(float InInterval, Engine::CancelToken InToken);

    Engine::Routine Ticking;
    Engine::CancelSource TickStop;
};

} // namespace Tamblo
