/*
 * Runs a repeating tick as a cancellable routine that is started and stopped through one method. A
 * start sets the flag, makes a fresh cancel source and launches the loop, which checks both flag
 * and token before each tick.
 */
#include "framework/core/WithTickingCoroutine.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace Tamblo
{

void WithTickingCoroutine::Describe(Engine::Fields<WithTickingCoroutine>& InFields)
{
    InFields.Add("InitialDelayTimeInSec", &WithTickingCoroutine::InitialDelayTimeInSec)
        .Add("TickDeltaTimeInSec", &WithTickingCoroutine::TickDeltaTimeInSec);
}

void WithTickingCoroutine::ToggleTickCoroutine(bool bInRun, float InInitialDelayInSec)
{
    InitialDelayTimeInSec = InInitialDelayInSec;
    if (!bInRun)
    {
        bTickCoroutineIsRunning = false;
        // The stopped loop may still be waiting; cancelling keeps it from ticking beside a new one.
        TickStop.Cancel();
        Ticking = {};
        return;
    }
    // The routine itself, not the public flag, decides whether a start is refused.
    if (Ticking.IsRunning())
    {
        Engine::Log::Error("Coroutine is already running!", &Owner());
        return;
    }
    // Set before the loop is launched, since the loop ends once it finds the flag false.
    bTickCoroutineIsRunning = true;
    TickStop = Engine::CancelSource();
    Ticking = TickLoop(TickDeltaTimeInSec, TickStop.Token());
}

Engine::Routine WithTickingCoroutine::TickLoop(float InInterval, Engine::CancelToken InToken)
{
    // A delay of 2 and an interval of 5 tick at about 2, 7 and 12 seconds.
    co_await Engine::Delay(InitialDelayTimeInSec, InToken);
    while (bTickCoroutineIsRunning && !InToken.IsCancelled())
    {
        TickRoutine();
        co_await Engine::Delay(InInterval, InToken);
    }
}

} // namespace Tamblo
