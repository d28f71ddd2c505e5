#pragma once
// Asks for a rewarded advertisement on behalf of a screen component, the way every advertisement button does:
// the button stays not interactable while the advertisement runs, and the component hears the result (whether
// the reward was earned) only if it still exists by then. When nothing can be shown the button stays
// interactable and the result never comes.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/flow/GameInstance.h"

#include <string>
#include <string_view>

namespace Kelvarn
{

template <class C>
void ShowRewardedAd(C& InCaller, std::string_view InPlacement, Engine::Button* InButton, void (C::*InOnResult)(bool))
{
    const Engine::Ref<C> Self(&InCaller);
    GameInstance::AdResultCallback Done = [Self, InOnResult](bool bInEarned)
    {
        if (C* Live = Self.Get())
            (Live->*InOnResult)(bInEarned);
    };
    const bool bShown = GameInstance::ShowAD(Engine::Ref<Engine::Object>(InCaller.Owner()), Quorvel::EAdType::REWARDED,
                                             std::string(InPlacement), std::move(Done));
    if (bShown && InButton)
        InButton->SetInteractable(false);
}

} // namespace Kelvarn
