/*
 * A background thread sleeps until a frame is armed, then gives that frame the limit to be
 * disarmed or replaced by a newer arm. Both threads touch the frame, the arm count and the flags
 * only under the lock. The destructor must set bEnding and wake the thread before joining it.
 */
#include "tools/pilot/StallWatch.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace KelvarnPilot
{

// Watcher is the last member declared, so the lock, the condition and the flags exist before its
// thread starts using them.
StallWatch::StallWatch(std::uint64_t InSeed, std::chrono::milliseconds InLimit)
    : Seed(InSeed), Limit(InLimit), Watcher([this] { Watch(); })
{
}

StallWatch::~StallWatch()
{
    {
        std::lock_guard Guard(Lock);
        bEnding = true;
    }
    Changed.notify_all();
    Watcher.join();
}

void StallWatch::Arm(std::uint64_t InFrame)
{
    {
        std::lock_guard Guard(Lock);
        Frame = InFrame;
        ++Arming;
        bArmed = true;
    }
    Changed.notify_all();
}

void StallWatch::Disarm()
{
    std::lock_guard Guard(Lock);
    // No wake-up is needed: the timed wait tests bArmed again when the limit passes.
    bArmed = false;
}

void StallWatch::Watch()
{
    std::unique_lock Guard(Lock);
    while (!bEnding)
    {
        Changed.wait(Guard, [this] { return bEnding || bArmed; });
        const std::uint64_t Watched = Arming;
        const bool bStuck = !Changed.wait_for(Guard, Limit, [&] { return bEnding || !bArmed || Arming != Watched; });
        if (!bStuck)
            continue;
        std::fputs(fmt::format("kelvarn-pilot: seed {}, frame {}: stall: the frame has not ended after {} s\n", Seed,
                               Frame, static_cast<double>(Limit.count()) / 1000.0)
                       .c_str(),
                   stderr);
        std::_Exit(1);
    }
}

} // namespace KelvarnPilot
