#pragma once
// The component of the analytics service that takes named events: it holds the device's service once
// started, and can write every event to the log as well.

#include "engine/core/Json.h"
#include "engine/device/Analytics.h"
#include "engine/scene/Component.h"

#include <string>

namespace BrontelAnalytics
{

class MetricsComp : public Engine::Component
{
public:
    bool bLogEventsOnDevice = false;
    /// The device's service; none until started.
    Engine::Device::AnalyticsSdk* Sdk = nullptr;

    static void Describe(Engine::Fields<MetricsComp>& InFields);

    /// Takes the device's service; false when there is none.
    bool StartSdk();
    /// Missing parameters are an empty list; with bInSendEventsBuffer the service sends what it holds at once.
    void SendCustomEvent(const std::string& InEventName, const Engine::Device::AnalyticsParams& InParams,
                         bool bInSendEventsBuffer);
};

} // namespace BrontelAnalytics
