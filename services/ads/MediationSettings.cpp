/*
 * Binds the settings that content may hold to their field names; SDKKey is absent from the list,
 * so a key written into content under that name does not reach the settings through this
 * description.
 */
#include "services/ads/MediationSettings.h"

#include "engine/visual/VisualJson.h"

namespace Quorvel
{

void MediationSettings::Describe(Engine::Fields<MediationSettings>& InFields)
{
    InFields.Add("bUseRewardeds", &MediationSettings::bUseRewardeds)
        .Add("bUseInters", &MediationSettings::bUseInters)
        .Add("bUseBanners", &MediationSettings::bUseBanners)
        .Add("bShowMediationDebugger", &MediationSettings::bShowMediationDebugger)
        .Add("BannerID", &MediationSettings::BannerID)
        .Add("InterstitialID", &MediationSettings::InterstitialID)
        .Add("RewardedID", &MediationSettings::RewardedID)
        .Add("BannerBackground", &MediationSettings::BannerBackground);
}

} // namespace Quorvel
