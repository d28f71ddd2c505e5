/*
 * Ties a UI button to a rewarded advertisement. A click locks the button and asks AdsManager for a
 * showing; the button is unlocked either at once, when the request is refused, or by the callback
 * when the showing ends.
 */
#include "services/ads/AdButton.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "services/ads/AdsManager.h"

namespace Quorvel
{

void AdButton::Describe(Engine::Fields<AdButton>& InFields)
{
    InFields.Add("Placement", &AdButton::Placement);
}

void AdButton::OnCreate()
{
    TheButton = Engine::Ref<Engine::Button>(Owner().Find<Engine::Button>());
    if (Engine::Button* B = TheButton.Get())
        B->EventOnClick.Add(this, &AdButton::OnClick);
    else
        Engine::Log::Error("[Brontel] Please add a Button component!", &Owner());
}

void AdButton::OnDestroy()
{
    if (Engine::Button* B = TheButton.Get())
        B->EventOnClick.Remove(this, &AdButton::OnClick);
}

void AdButton::OnClick()
{
    Engine::Button* B = TheButton.Get();
    if (!B)
        return;
    // Locked before the request, so that a callback arriving during ShowRewarded can unlock it and
    // is not overruled afterwards.
    B->SetInteractable(false);
    // The callback holds a Ref instead of this, so a component destroyed during the showing is
    // skipped.
    const Engine::Ref<AdButton> Self(this);
    const auto Finished = [Self](bool bInFinished)
    {
        if (AdButton* Live = Self.Get())
            Live->OnFinishAds(bInFinished);
    };
    if (AdsManager::ShowRewarded(Engine::Ref<Engine::Object>(&Owner()), Finished, Placement) ==
        AdsManager::EResultCode::OK)
        return;
    Engine::Log::Info("[Brontel] Ad has not been loaded yet");
    B->SetInteractable(true);
}

void AdButton::OnFinishAds(bool bInFinished)
{
    Engine::Log::Info(bInFinished ? "[Brontel] Give reward to user!"
                                  : "[Brontel] User closed rewarded ad before it was finished");
    if (Engine::Button* B = TheButton.Get())
        B->SetInteractable(true);
}

} // namespace Quorvel
