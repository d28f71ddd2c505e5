#pragma once
// The store's review flow where there is no store: asking always succeeds, and launching notes in the log
// that the player was asked, then succeeds. Each answer comes in a later frame, through the schedule.

#include "engine/device/StoreReview.h"
#include "platform/offline/OfflineSchedule.h"

namespace Platform
{

class OfflineReview final : public Engine::Device::StoreReview
{
public:
    explicit OfflineReview(OfflineSchedule& InSchedule) : Schedule(InSchedule) {}

    void RequestReviewFlow(FlowReady InDone) override;
    void LaunchReviewFlow(const Engine::Device::ReviewFlow& InFlow, FlowDone InDone) override;

private:
    OfflineSchedule& Schedule;
};

} // namespace Platform
