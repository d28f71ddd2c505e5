/*
 * Wires the offline device services into a world and adds one pump that drives them. The schedule
 * goes in first because the advertisements and the review flow are built with it, and both
 * analytics services share one file object.
 */
#include "platform/offline/OfflineServices.h"

#include "engine/async/Scheduler.h"
#include "engine/scene/World.h"
#include "platform/offline/OfflineAds.h"
#include "platform/offline/OfflineAnalytics.h"
#include "platform/offline/OfflineNotifications.h"
#include "platform/offline/OfflineReview.h"
#include "platform/offline/OfflineSchedule.h"

namespace Platform
{

OfflineAds& OfflineServices::Install(Engine::World& InWorld, const std::filesystem::path& InDataFolder,
                                     OfflineAdOptions InAdOptions)
{
    OfflineSchedule& Schedule = InWorld.SetService(std::make_shared<OfflineSchedule>(InWorld));
    auto Ads = std::make_shared<OfflineAds>(InWorld, Schedule, std::move(InAdOptions));
    // Taken before the pointer is moved away; the pump and the caller use it.
    OfflineAds& AdsRef = *Ads;
    InWorld.SetService<Engine::Device::AdMediation>(std::move(Ads));

    auto File = std::make_shared<AnalyticsFile>(InDataFolder);
    InWorld.SetService<Engine::Device::AnalyticsSdk>(std::make_shared<OfflineMetrics>(File));
    InWorld.SetService<Engine::Device::RevenueAnalytics>(std::make_shared<OfflineRevenueAnalytics>(File));
    InWorld.SetService<Engine::Device::Attribution>(std::make_shared<OfflineAttribution>());
    InWorld.SetService<Engine::Device::LocalNotifications>(std::make_shared<OfflineNotifications>(InDataFolder));
    InWorld.SetService<Engine::Device::StoreReview>(std::make_shared<OfflineReview>(Schedule));

    // The scheduler goes before the world's services, so both outlive every call of this pump.
    InWorld.Tasks().AddPump(
        [&Schedule, &AdsRef]
        {
            // Kept in a variable so that Tick runs whatever Deliver returned; the pump gives true
            // if either of them did.
            const bool bDelivered = Schedule.Deliver();
            return AdsRef.Tick() || bDelivered;
        });
    return AdsRef;
}

} // namespace Platform
