/*
 * The card holds no state of its own: on each update it asks the OfflineAds service for the state
 * of the showing and writes it into the label, ring, badge, button and status lines. A tap on the
 * close button goes the other way, to PressClose, and the service decides what comes of it. The
 * references are filled by name from content, and each one is checked before use, so a card that
 * lacks a part still works. The banner strip is passive and is laid out by whoever calls Place.
 */
#include "platform/offline/OfflineAdCard.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/offline/OfflineAds.h"

#include <cmath>

namespace Platform
{

void OfflineAdCard::Describe(Engine::Fields<OfflineAdCard>& InFields)
{
    InFields.Add("Timer", &OfflineAdCard::Timer)
        .Add("Countdown", &OfflineAdCard::Countdown)
        .Add("CountdownRing", &OfflineAdCard::CountdownRing)
        .Add("RewardedKind", &OfflineAdCard::RewardedKind)
        .Add("PlainKind", &OfflineAdCard::PlainKind)
        .Add("StatusEarned", &OfflineAdCard::StatusEarned)
        .Add("StatusWatch", &OfflineAdCard::StatusWatch)
        .Add("StatusClose", &OfflineAdCard::StatusClose)
        .Add("StatusWait", &OfflineAdCard::StatusWait)
        .Add("Close", &OfflineAdCard::Close)
        .Add("RewardBadge", &OfflineAdCard::RewardBadge);
}

namespace
{
void ShowOnly(const Engine::Ref<Engine::Object>& InLine, bool bInShown)
{
    // The active state is changed only when it differs, as this runs for every line on every
    // update.
    if (Engine::Object* Line = InLine.Get(); Line && Line->IsActiveSelf() != bInShown)
        Line->SetActive(bInShown);
}
} // namespace

OfflineAds* OfflineAdCard::Ads() const
{
    // The world may have another advertising service, or none; the cast then gives null and the
    // card stays as it is.
    return dynamic_cast<OfflineAds*>(GetWorld().Service<Engine::Device::AdMediation>());
}

void OfflineAdCard::OnCreate()
{
    if (Engine::Button* B = Close.Get())
        B->EventOnClick.Add(this, &OfflineAdCard::OnClose);
    // One update now fills the card from the current showing, so it does not appear with the
    // template's placeholder content.
    OnUpdate(0.0f);
}

void OfflineAdCard::OnDestroy()
{
    if (Engine::Button* B = Close.Get())
        B->EventOnClick.Remove(this, &OfflineAdCard::OnClose);
}

void OfflineAdCard::OnClose()
{
    if (OfflineAds* Found = Ads())
        Found->PressClose();
}

void OfflineAdCard::OnUpdate(float /*InDelta*/)
{
    const OfflineAds* Found = Ads();
    const std::optional<OfflineAds::CardState> State = Found ? Found->Card() : std::nullopt;
    if (!State)
        return;
    const bool bRewarded = State->Format == Engine::Device::EAdFormat::Rewarded;
    // The lower bound keeps the ring's division below away from zero when the countdown is set to
    // 0 seconds.
    const double Total = std::max(Found->CountdownSeconds(), 0.001);
    // Rounding up keeps the number in step with the time left: 4.2 seconds reads "5", 0.2 still
    // reads "1", and at 0 the text is empty.
    if (Engine::Label* L = Countdown.Get())
        L->Text = State->RemainingSeconds > 0.0 ? std::to_string(static_cast<int>(std::ceil(State->RemainingSeconds)))
                                                : std::string();
    if (Engine::Object* Clock = Timer.Get())
        Clock->SetActive(State->RemainingSeconds > 0.0);
    if (Engine::Image* Ring = CountdownRing.Get())
        Ring->FillAmount = static_cast<float>(State->RemainingSeconds / Total);
    ShowOnly(RewardedKind, bRewarded);
    ShowOnly(PlainKind, !bRewarded);
    if (Engine::Object* Badge = RewardBadge.Get())
        Badge->SetActive(State->bRewardEarned);
    if (Engine::Button* B = Close.Get())
    {
        B->SetInteractable(State->bCanClose);
        if (auto* Face = B->Owner().Find<Engine::Image>())
            Face->bGrey = !State->bCanClose;
    }
    // Exactly one of these four lines shows. The reward line wins, a rewarded card without its
    // reward asks to watch, and a plain card chooses by whether it can be closed. This relies on
    // the service giving rewards to the rewarded format only.
    ShowOnly(StatusEarned, State->bRewardEarned);
    ShowOnly(StatusWatch, !State->bRewardEarned && bRewarded);
    ShowOnly(StatusClose, !bRewarded && State->bCanClose);
    ShowOnly(StatusWait, !bRewarded && !State->bCanClose);
}

void OfflineAdBanner::Describe(Engine::Fields<OfflineAdBanner>& InFields)
{
    InFields.Add("Background", &OfflineAdBanner::Background);
}

void OfflineAdBanner::Place(int InRow, const glm::vec4& InColor)
{
    if (Engine::RectTransform* Strip = Owner().Find<Engine::RectTransform>())
    {
        // Row 0 is the top of the screen, 1 the middle, 2 the bottom; the strip spans the width.
        const float Y = InRow == 0 ? 1.0f : (InRow == 1 ? 0.5f : 0.0f);
        // Both anchors and the pivot share one height, so the strip sits against its edge: for row
        // 0 all are at 1 and the strip hangs down from the top. The width comes from the anchors,
        // which is why SizeDelta.x is 0.
        Strip->AnchorMin = {0.0f, Y};
        Strip->AnchorMax = {1.0f, Y};
        Strip->Pivot = {0.5f, Y};
        Strip->AnchoredPosition = {0.0f, 0.0f};
        Strip->SizeDelta = {0.0f, Height};
    }
    if (Engine::Image* Back = Background.Get())
        Back->Color = InColor;
}

void RegisterOfflineTypes()
{
    Engine::ComponentTypes::Register<OfflineAdCard>("OfflineAdCard");
    Engine::ComponentTypes::Register<OfflineAdBanner>("OfflineAdBanner");
}

} // namespace Platform
