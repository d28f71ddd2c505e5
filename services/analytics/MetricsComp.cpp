/*
 * Looks up the device's analytics service once, in StartSdk(), and keeps the pointer that
 * SendCustomEvent() then reports through.
 */
#include "services/analytics/MetricsComp.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace BrontelAnalytics
{

void MetricsComp::Describe(Engine::Fields<MetricsComp>& InFields)
{
    InFields.Add("bLogEventsOnDevice", &MetricsComp::bLogEventsOnDevice);
}

bool MetricsComp::StartSdk()
{
    Sdk = GetWorld().Service<Engine::Device::AnalyticsSdk>();
    return Sdk != nullptr;
}

void MetricsComp::SendCustomEvent(const std::string& InEventName, const Engine::Device::AnalyticsParams& InParams,
                                  bool bInSendEventsBuffer)
{
    // An event sent before StartSdk(), or after it found no service, is dropped and not queued for
    // later.
    if (!Sdk)
    {
        Engine::Log::Error("[Brontel] Metrics SDK has no instance; the event is lost.");
        return;
    }
    Sdk->ReportEvent(InEventName, InParams);
    if (bInSendEventsBuffer)
        Sdk->SendEventsBuffer();
    if (!bLogEventsOnDevice)
        return;
    // Each parameter goes on a line of its own, so an event without parameters logs just this
    // heading.
    std::string Text = "Event: " + InEventName + " and params: ";
    for (const auto& [Key, Value] : InParams)
        Text += "\n" + Key + ": " + Engine::Device::AnalyticsValueText(Value);
    Engine::Log::Info(Text);
}

} // namespace BrontelAnalytics
