#pragma once
// Calls to make later, on the main thread: what the offline services report, each after its delay of
// unscaled time (the game may stand still meanwhile). Deliver runs in the task phase; a call is never made
// inside the call that scheduled it, and calls due together are made in the order they were scheduled.

#include <functional>
#include <vector>

namespace Engine
{
class World;
}

namespace Platform
{

class OfflineSchedule
{
public:
    explicit OfflineSchedule(Engine::World& InWorld) : OwnerWorld(InWorld) {}

    /// InCall after InSeconds of unscaled time, and in a later frame than this one.
    void After(double InSeconds, std::function<void()> InCall);
    /// Makes the calls that are due; true when it made any.
    bool Deliver();
    bool IsEmpty() const { return Pending.empty(); }
    void Clear() { Pending.clear(); }

private:
    struct Entry
    {
        double DueAt = 0.0;
        unsigned long long Frame = 0;
        std::function<void()> Call;
    };

    Engine::World& OwnerWorld;
    std::vector<Entry> Pending;
};

} // namespace Platform
