/*
 * Answers both steps of a store review by handing the callback to the schedule with a delay of
 * zero instead of calling it directly; launching ignores which flow it is given.
 */
#include "platform/offline/OfflineReview.h"

#include "engine/core/Log.h"

namespace Platform
{

void OfflineReview::RequestReviewFlow(FlowReady InDone)
{
    Schedule.After(0.0, [Done = std::move(InDone)] { Done(Engine::Device::ReviewFlow{"offline"}, std::string()); });
}

void OfflineReview::LaunchReviewFlow(const Engine::Device::ReviewFlow& /*InFlow*/, FlowDone InDone)
{
    Schedule.After(0.0,
                   [Done = std::move(InDone)]
                   {
                       Engine::Log::Info("Store review: the player was asked to rate the game.");
                       Done(std::string());
                   });
}

} // namespace Platform
