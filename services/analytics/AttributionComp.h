#pragma once
// The component that starts the device's attribution service. The developer key is a secret: it is the
// setting "AttributionDevKey", never content.

#include "engine/core/Json.h"
#include "engine/scene/Component.h"

#include <string>

namespace BrontelAnalytics
{

class AttributionComp : public Engine::Component
{
public:
    static constexpr const char* DevKeySetting = "AttributionDevKey";

    std::string DevKey;
    /// The application's id on the other store.
    std::string AppId;
    bool bIsDebug = false;

    static void Describe(Engine::Fields<AttributionComp>& InFields);

    /// Starts the service; false when the device has none.
    bool StartSdk();
};

} // namespace BrontelAnalytics
