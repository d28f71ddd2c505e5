#pragma once
// Reports the revenue of every advertisement shown to the revenue analytics service, once that service has
// checked its dependencies. The check may answer on another thread; its answer is taken up on the main thread,
// in the task phase, and only while this component lives.

#include "engine/async/Task.h"
#include "engine/device/Advertising.h"
#include "engine/scene/Component.h"

#include <string>

namespace BrontelAnalytics
{

class AdRevenueComp : public Engine::Component
{
public:
    static constexpr const char* MediationPlatform = "Quorvel";

    /// Set once the revenue service has started; cleared when this component goes.
    inline static bool bInitialized = false;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Task<> CheckDependencies();
    void ToggleRevenueListeners(bool bInOn);
    void LogAdPurchase(const std::string& InUnitId, const Engine::Device::AdRecord& InAd);

    Engine::Task<> Checking;
    Engine::Device::AdMediation* Mediation = nullptr;
};

} // namespace BrontelAnalytics
