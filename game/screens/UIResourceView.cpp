/*
 * Shows an item's icon and amount and animates changes of the number. RefreshAmount is the common
 * path: BeginPlay, outside events and every step of AnimateFromTo write through it, and it starts
 * a punch unless one is running. The punch flag is shared between Punch and its completion
 * callback, and CountUp lets a new count-up stop the one before it. BeginPlay has to receive an
 * item before fly-ins can start.
 */
#include "game/screens/UIResourceView.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/SpriteLoading.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"

#include <algorithm>

namespace Kelvarn
{
namespace
{
// A null component gives an empty reference, so Punch can treat an unset icon or label like a set
// one.
Engine::Ref<Engine::Object> ObjectOf(const Engine::Component* InComponent)
{
    return InComponent ? Engine::Ref<Engine::Object>(InComponent->Owner()) : Engine::Ref<Engine::Object>();
}
} // namespace

void UIResourceView::Describe(Engine::Fields<UIResourceView>& InFields)
{
    InFields.Add("Icon", &UIResourceView::Icon).Add("Amount", &UIResourceView::Amount);
}

void UIResourceView::BeginPlay(const Tamblo::Item* InItem)
{
    if (!InItem)
    {
        Engine::Log::Error("Something went wrong!", &Owner());
        return;
    }
    // A copy, so the counter does not depend on the caller's item staying alive. RefreshAmount
    // changes only the label, not the amount stored here.
    MyItem = *InItem;
    if (Engine::Image* Shown = Icon.Get())
        Tamblo::LoadSpriteAsync(*Shown, fmt::format("{}{}{}", IconPrefix, InItem->UID, IconSuffix));
    RefreshAmount(InItem->Amount);
}

void UIResourceView::RefreshAmount(int InAmount)
{
    if (Engine::Label* Number = Amount.Get())
        Number->Text = std::to_string(InAmount);
    if (!bPunchScaleAnimIsInProgress)
        Punch();
}

void UIResourceView::Punch()
{
    bPunchScaleAnimIsInProgress = true;
    const Engine::Ref<Engine::Object> IconObject = ObjectOf(Icon.Get());
    const Engine::Ref<Engine::Object> LabelObject = ObjectOf(Amount.Get());
    // Tweens still running on these objects would change the same scale as the new punch.
    Engine::Tween::KillAll(IconObject);
    Engine::Tween::KillAll(LabelObject);
    if (const std::optional<Engine::TweenHandle> IconPunch = KelvarnStatics::DODefaultPunchScale(IconObject))
        IconPunch->OnComplete(
            [IconObject]
            {
                // The reference is resolved again because the object may be gone when the tween
                // completes. Setting the scale to exactly 1 keeps small leftovers from adding up
                // over many punches.
                if (Engine::Object* Live = IconObject.Get())
                    Live->LocalScale = glm::vec3(1.0f);
            });
    const Engine::Ref<UIResourceView> Self(this);
    if (const std::optional<Engine::TweenHandle> LabelPunch = KelvarnStatics::DODefaultPunchScale(LabelObject))
        LabelPunch->OnComplete(
            [LabelObject, Self]
            {
                if (Engine::Object* Live = LabelObject.Get())
                    Live->LocalScale = glm::vec3(1.0f);
                // The label's completion, not the icon's, reopens the gate for the next punch.
                if (UIResourceView* View = Self.Get())
                    View->bPunchScaleAnimIsInProgress = false;
            });
}

Engine::Task<> UIResourceView::AnimateFromTo(int InFromValue, int InToValue, int InSteps, float InDuration,
                                             bool bInShowVFX)
{
    // Two count-ups on one counter would take turns writing it, and the older one could be the last to write.
    CountUp.Cancel();
    // A cancelled source cannot serve the new run, so the token below has to come from a fresh
    // one.
    CountUp = Engine::CancelSource();
    // Written as a negation so that a NaN duration also lands here. The step test keeps the
    // divisions below from dividing by zero.
    if (!(InDuration > 0.0f) || InSteps < 1)
    {
        RefreshAmount(InToValue);
        co_return;
    }
    const Engine::CancelToken Superseded = CountUp.Token();
    // Either cause ends the wait; Superseded is kept on its own so that the code after the wait
    // can tell which it was.
    const Engine::CancelToken Token = Engine::CancelToken::Either(TheGameMode::GetCancellationToken(), Superseded);
    const float StepSeconds = InDuration / static_cast<float>(InSteps);
    const float From = static_cast<float>(InFromValue);
    const float Span = static_cast<float>(InToValue) - From;
    // Each step is due a step after the one before it, counted from the start, so that waking on whole frames
    // does not add up over the steps.
    const double Start = GetWorld().Time().Now;
    // From 100 to 150 in 5 steps over 1 second, step 1 shows 110 at once, step 5 shows 150 at
    // about 0.8 seconds, and the last wait runs to 1.0.
    for (int Step = 1; Step <= InSteps; ++Step)
    {
        const float Done = std::clamp(static_cast<float>(Step) / static_cast<float>(InSteps), 0.0f, 1.0f);
        RefreshAmount(Engine::RoundToInt(From + Span * Done));
        const double Due = Start + static_cast<double>(StepSeconds) * Step;
        // A late wake shortens the next wait: waking at 0.23 instead of 0.2 leaves 0.17 until 0.4.
        // If the due time has passed, the wait is 0.
        const float Left = std::max(0.0f, static_cast<float>(Due - GetWorld().Time().Now));
        const bool bWaited = co_await Engine::Delay(Left, Token).Reporting();
        if (!bWaited)
        {
            // After a newer count-up has taken over, the number is its to write; after a state
            // change this run still owes the final amount.
            if (!Superseded.IsCancelled())
                RefreshAmount(InToValue);
            co_return;
        }
        if (bInShowVFX)
            FlyInFromIcon();
    }
    // The steps are computed in float, which cannot hold every large int: a target of 16777217
    // would end as 16777216. This writes the exact value.
    RefreshAmount(InToValue);
}

void UIResourceView::FlyInFromIcon() const
{
    UI* Root = TheGameMode::Exist() ? TheGameMode::I().UI.Get() : nullptr;
    if (Root && MyItem && Icon)
        static_cast<void>(Root->ShowResVFX(*MyItem, Icon->Owner().Position()));
}

} // namespace Kelvarn
