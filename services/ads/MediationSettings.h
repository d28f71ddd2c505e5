#pragma once
// The advertising service's settings, set in content with the manager. The SDK key is a secret: it is not
// content but the setting "MediationSdkKey", read when the service starts.

#include "engine/visual/Rgba.h"

#include <string>

namespace Engine
{
template <class T>
class Fields;
}

namespace Quorvel
{

struct MediationSettings
{
    static constexpr const char* SdkKeySetting = "MediationSdkKey";

    bool bUseRewardeds = true;
    bool bUseInters = true;
    bool bUseBanners = true;
    bool bShowMediationDebugger = false;
    std::string SDKKey;
    std::string BannerID;
    std::string InterstitialID;
    std::string RewardedID;
    Engine::Rgba BannerBackground{1.0f, 1.0f, 1.0f, 1.0f};

    static void Describe(Engine::Fields<MediationSettings>& InFields);
};

} // namespace Quorvel
