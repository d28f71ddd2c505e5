/*
 * Holds callbacks in a list and runs them once their time has come. After stamps a call with its
 * due time and the current frame; Deliver moves out the entries that are due and then runs them.
 */
#include "platform/offline/OfflineSchedule.h"

#include "engine/scene/World.h"

namespace Platform
{

void OfflineSchedule::After(double InSeconds, std::function<void()> InCall)
{
    const Engine::FrameTime& T = OwnerWorld.Time();
    Pending.push_back({T.UnscaledNow + InSeconds, T.Frame, std::move(InCall)});
}

bool OfflineSchedule::Deliver()
{
    const Engine::FrameTime& T = OwnerWorld.Time();
    std::vector<std::function<void()>> Due;
    std::erase_if(Pending,
                  [&](Entry& E)
                  {
                      // Nothing is due in the frame that scheduled it, however short the delay.
                      if (E.Frame >= T.Frame || E.DueAt > T.UnscaledNow)
                          return false;
                      Due.push_back(std::move(E.Call));
                      return true;
                  });
    // Run once the erase has finished, since a call may itself use After and add to Pending.
    for (std::function<void()>& Call : Due)
        Call();
    return !Due.empty();
}

} // namespace Platform
