/*
 * Runs a dependency check as a task at start, and only a good answer enables collection and
 * attaches LogAdPurchase to the advertising service's revenue events. From then on each paid
 * record becomes one "ad_impression" event. Mediation is set while the handlers are attached and
 * is what OnDestroy uses to detach them.
 */
#include "services/analytics/AdRevenueComp.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/device/Analytics.h"
#include "engine/scene/World.h"
#include "services/ads/MediationComp.h"

#include <atomic>
#include <memory>

namespace BrontelAnalytics
{
namespace
{
/// Where the dependency check leaves its answer for the main thread.
struct CheckMailbox
{
    // Status is a plain field, so it may be read only after bDone has been seen true.
    std::atomic<bool> bDone = false;
    Engine::Device::EDependencyStatus Status = Engine::Device::EDependencyStatus::Other;
};

std::string FormatName(Engine::Device::EAdFormat InFormat)
{
    switch (InFormat)
    {
    case Engine::Device::EAdFormat::Banner:
        return "BANNER";
    case Engine::Device::EAdFormat::Interstitial:
        return "INTER";
    case Engine::Device::EAdFormat::Rewarded:
        return "REWARDED";
    case Engine::Device::EAdFormat::MediumRectangle:
        break;
    }
    // Reached by MediumRectangle, and by a value outside the enumeration.
    return "MREC";
}
} // namespace

void AdRevenueComp::OnStart()
{
    Checking = CheckDependencies();
}

void AdRevenueComp::OnDestroy()
{
    // Harmless when the check never finished: Mediation is still null then, and the call returns
    // at once.
    ToggleRevenueListeners(false);
    bInitialized = false;
}

Engine::Task<> AdRevenueComp::CheckDependencies()
{
    Engine::Device::RevenueAnalytics* Revenue = GetWorld().Service<Engine::Device::RevenueAnalytics>();
    if (!Revenue)
    {
        Engine::Log::Error("[Brontel] Revenue analytics: this device has no such service.");
        co_return;
    }
    // Shared with the callback, which may answer after this component has gone; it captures the
    // mailbox and not this, so a late answer still has somewhere to write.
    auto Mailbox = std::make_shared<CheckMailbox>();
    Revenue->CheckAndFixDependencies(
        [Mailbox](Engine::Device::EDependencyStatus InStatus)
        {
            Mailbox->Status = InStatus;
            // The release store comes after Status is written and pairs with the acquire load
            // below, so the task that sees true also sees the status.
            Mailbox->bDone.store(true, std::memory_order_release);
        });
    const auto Answered = [Mailbox] { return Mailbox->bDone.load(std::memory_order_acquire); };
    co_await Engine::WaitUntil(Answered);

    if (Mailbox->Status != Engine::Device::EDependencyStatus::Available)
    {
        Engine::Log::Error(fmt::format("[Brontel] Revenue analytics could not resolve its dependencies: {}",
                                       Engine::Device::DependencyStatusName(Mailbox->Status)));
        co_return;
    }
    Engine::Log::Info("Analytics exist");
    Revenue->SetCollectionEnabled(true);
    // Set before the handlers are attached, because LogAdPurchase drops records while this is
    // false.
    bInitialized = true;
    ToggleRevenueListeners(true);
}

void AdRevenueComp::ToggleRevenueListeners(bool bInOn)
{
    // Looked up only when turning on; turning off uses the stored pointer, so the handlers come
    // off the same service they were added to.
    if (bInOn)
        Mediation = GetWorld().Service<Engine::Device::AdMediation>();
    if (!Mediation)
        return;
    void (AdRevenueComp::*Handler)(const std::string&, const Engine::Device::AdRecord&) = &AdRevenueComp::LogAdPurchase;
    // The four events share one signature, so a single handler serves them all, and the record's
    // Format tells them apart.
    for (auto* Revenue : {&Mediation->Interstitial.RevenuePaid, &Mediation->Rewarded.RevenuePaid,
                          &Mediation->Banner.RevenuePaid, &Mediation->MediumRectangleRevenuePaid})
    {
        if (bInOn)
            Revenue->Add(this, Handler);
        else
            Revenue->Remove(this, Handler);
    }
    if (!bInOn)
        Mediation = nullptr;
}

void AdRevenueComp::LogAdPurchase(const std::string& InUnitId, const Engine::Device::AdRecord& InAd)
{
    Engine::Device::RevenueAnalytics* Revenue = GetWorld().Service<Engine::Device::RevenueAnalytics>();
    // Records with zero or negative revenue are not reported; 0.0 stops here, 0.002 goes on.
    if (InAd.Revenue <= 0.0 || !bInitialized || !Revenue || !Mediation || !Mediation->IsInitialized())
        return;
    Engine::Device::AnalyticsParams Params;
    Params.Set("ad_platform", std::string(MediationPlatform));
    Params.Set("ad_source", InAd.NetworkName);
    Params.Set("ad_unit_name", InUnitId);
    Params.Set("ad_format", FormatName(InAd.Format));
    // The amount is passed on unscaled, and the currency is fixed rather than read from the
    // record.
    Params.Set("value", InAd.Revenue);
    Params.Set("currency", std::string("USD"));
    Revenue->LogEvent("ad_impression", Params);
    Engine::Log::Info(fmt::format("Revenue logged {}", Quorvel::RecordText(InAd)));
}

} // namespace BrontelAnalytics
