/*
 * Looks up the world's attribution service, initialises it with the key from the settings and the
 * id held in the component, and starts it.
 */
#include "services/analytics/AttributionComp.h"

#include "engine/core/JsonFields.h"
#include "engine/device/Analytics.h"
#include "engine/scene/World.h"
#include "framework/core/Settings.h"

namespace BrontelAnalytics
{

void AttributionComp::Describe(Engine::Fields<AttributionComp>& InFields)
{
    // DevKey is left out of the described fields because StartSdk() fills it from the settings.
    InFields.Add("AppId", &AttributionComp::AppId).Add("bIsDebug", &AttributionComp::bIsDebug);
}

bool AttributionComp::StartSdk()
{
    Engine::Device::Attribution* Sdk = GetWorld().Service<Engine::Device::Attribution>();
    if (!Sdk)
        return false;
    const Tamblo::Settings* Held = Tamblo::Settings::Current();
    DevKey = Held ? Held->GetString(DevKeySetting).value_or("") : "";
    if (bIsDebug)
        Sdk->SetDebug(true);
    Sdk->Init(DevKey, AppId);
    Sdk->Start();
    return true;
}

} // namespace BrontelAnalytics
