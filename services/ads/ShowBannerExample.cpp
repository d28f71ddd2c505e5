/*
 * Turns clicks on the button found from its own object into alternating show and hide requests to
 * AdsManager, with bBannerIsShown holding the last one asked for.
 */
#include "services/ads/ShowBannerExample.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "services/ads/AdsManager.h"

namespace Quorvel
{

void ShowBannerExample::Describe(Engine::Fields<ShowBannerExample>& InFields)
{
    InFields.Add("bBannerIsShown", &ShowBannerExample::bBannerIsShown);
}

void ShowBannerExample::OnCreate()
{
    TheButton = Engine::Ref<Engine::Button>(Owner().Find<Engine::Button>());
    if (Engine::Button* B = TheButton.Get())
        B->EventOnClick.Add(this, &ShowBannerExample::OnClick);
}

void ShowBannerExample::OnDestroy()
{
    if (Engine::Button* B = TheButton.Get())
        B->EventOnClick.Remove(this, &ShowBannerExample::OnClick);
}

void ShowBannerExample::OnClick()
{
    // Tested before the flag flips, so a click without a manager leaves bBannerIsShown unchanged.
    if (!AdsManager::Exist())
    {
        Engine::Log::Info("AdsManager does not exist!");
        return;
    }
    // From false, the first click asks for the banner and the second hides it.
    bBannerIsShown = !bBannerIsShown;
    AdsManager::ToggleBanner(bBannerIsShown, Engine::Device::EBannerPosition::BottomCenter);
}

} // namespace Quorvel
