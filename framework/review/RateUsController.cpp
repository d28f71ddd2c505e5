/*
 * Decides whether to show the review prompt, loads it asynchronously, and turns the button pressed
 * into saved records and, on yes, a store request. ShowRateUs checks the condition, the saved
 * answer and the delay; Spawn then loads the panel, and its callback wires the buttons to the
 * virtual answer handlers. The panel and the store both reply later, so their callbacks work
 * through checked references or shared state.
 */
#include "framework/review/RateUsController.h"

#include "engine/assets/Catalogue.h"
#include "engine/async/Scheduler.h"
#include "engine/core/DateTime.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/device/StoreReview.h"
#include "engine/scene/World.h"
#include "framework/persistence/Persistence.h"
#include "framework/review/UIRateUs.h"

#include <memory>

namespace Tamblo
{

void RateUsController::Describe(Engine::Fields<RateUsController>& InFields)
{
    InFields.Add("RateUsDelaySec", &RateUsController::RateUsDelaySec)
        .Add("RateUsPanelParent", &RateUsController::RateUsPanelParent)
        .Add("UIInfoPanelRef", &RateUsController::UIInfoPanelRef);
}

void RateUsController::ShowRateUs(int InIntParam, bool bInBoolParam, float InFloatParam)
{
    if (!ShowRateUsCondition(InIntParam, bInBoolParam, InFloatParam))
        return;
    const int Answer = GetRateUsResult();
    // An answer of 1 fails both tests, and the delay matters only after -1.
    if (Answer == 0 || (Answer == -1 && IsRateUsDelayElapsed()))
        ShowRateUsPanel();
}

int RateUsController::GetRateUsResult()
{
    return Persistence::GetEncrypted<int>(RateUsResultSaveKey, 0);
}

bool RateUsController::IsRateUsDelayElapsed() const
{
    const std::string Stored = Persistence::GetEncrypted<std::string>(RateUsLastShow, {});
    const std::optional<Engine::DateTime> Refused = Engine::DateTime::ParseGeneralText(Stored);
    if (Stored.empty() || !Refused)
        return true;
    // With the default 259200 seconds, a refusal at noon allows the prompt again from noon three
    // days later. A clock set back before the refusal gives a negative difference and keeps it
    // waiting.
    return (Engine::DateTime::UtcNow() - *Refused).TotalSeconds() >= RateUsDelaySec;
}

void RateUsController::ReRateUsRoutine()
{
    if (IsRateUsDelayElapsed())
        ShowRateUsPanel();
}

void RateUsController::PlatformNativeRateUs()
{
    StartReview();
}

bool RateUsController::ShowRateUsCondition(int /*InIntParam*/, bool /*bInBoolParam*/, float /*InFloatParam*/)
{
    return true;
}

void RateUsController::ShowRateUsPanel()
{
    const Engine::Ref<RateUsController> Self(this);
    Spawn(UIInfoPanelRef,
          [Self](Panel* InPanel)
          {
              auto* Prompt = dynamic_cast<UIRateUs*>(InPanel);
              // Loading takes time, so the controller may be gone by now; a null panel also fails
              // the cast and ends here.
              if (!Prompt || !Self)
                  return;
              // Through the virtual operations, so that a game's overrides answer the buttons.
              auto Call = [Self](void (RateUsController::*InAnswer)())
              {
                  return [Self, InAnswer]
                  {
                      // The button may be pressed after the controller is destroyed, so the
                      // controller is looked up again at each press.
                      if (RateUsController* Live = Self.Get())
                          (Live->*InAnswer)();
                  };
              };
              Prompt->Toggle(true, Call(&RateUsController::OnYesClick), Call(&RateUsController::OnNoClick),
                             Call(&RateUsController::OnCloseClick));
          });
}

void RateUsController::Spawn(const Engine::TemplateRef& InRef, std::function<void(Panel*)> InCallback)
{
    std::erase_if(Loads, [](const Engine::Task<>& InLoad) { return !InLoad.IsRunning(); });
    Loads.push_back(SpawnTask(InRef.Address(), std::move(InCallback)));
}

// Both parameters are taken by value because the coroutine can go on after its caller has
// returned, when references to the caller's arguments could dangle.
Engine::Task<> RateUsController::SpawnTask(std::string InAddress, std::function<void(Panel*)> InCallback)
{
    const Engine::Ref<Engine::Object> Parent = RateUsPanelParent;
    const Engine::Ref<Engine::Object> Made = co_await Engine::Catalogue::Instantiate(std::move(InAddress), Parent);
    Engine::Object* Loaded = Made.Get();
    if (!Loaded)
        co_return;
    // Set before the callback shows the panel, so that CloseInstance can find the prompt as soon
    // as a button answers.
    UIRateUsInstance = Engine::Ref<UIRateUs>(Loaded->Find<UIRateUs>());
    if (InCallback)
        InCallback(Loaded->Find<Panel>());
}

void RateUsController::OnYesClick()
{
    // The yes is saved before the store is asked, so it stands even if the review flow fails or no
    // store service exists.
    Persistence::SaveEncrypted<int>(RateUsResultSaveKey, 1);
    StartReview();
    CloseInstance();
}

void RateUsController::OnNoClick()
{
    Refuse();
}

void RateUsController::OnCloseClick()
{
    Refuse();
}

void RateUsController::Refuse()
{
    Persistence::SaveEncrypted<int>(RateUsResultSaveKey, -1);
    Persistence::SaveEncrypted<std::string>(RateUsLastShow, Engine::DateTime::UtcNow().ToGeneralText());
    CloseInstance();
}

void RateUsController::CloseInstance()
{
    if (UIRateUs* Prompt = UIRateUsInstance.Get())
        Prompt->Toggle(false, {}, {}, {});
}

void RateUsController::StartReview()
{
    Review = AskUserForReview();
}

Engine::Routine RateUsController::AskUserForReview()
{
    Engine::Device::StoreReview* Store = GetWorld().Service<Engine::Device::StoreReview>();
    if (!Store)
    {
        Engine::Log::Warning("No store review service", &Owner());
        co_return;
    }
    struct Answer
    {
        bool bDone = false;
        std::optional<Engine::Device::ReviewFlow> Flow;
        std::string Error;
    };
    // Shared ownership lets the store's callback write its reply even if this routine has ended by
    // then.
    auto Asked = std::make_shared<Answer>();
    Store->RequestReviewFlow(
        [Asked](std::optional<Engine::Device::ReviewFlow> InFlow, std::string InError)
        {
            Asked->Flow = std::move(InFlow);
            Asked->Error = std::move(InError);
            // Set last, so the waiting routine finds the flow and the error already in place.
            Asked->bDone = true;
        });
    auto AskedDone = [Asked] { return Asked->bDone; };
    co_await Engine::WaitUntil(AskedDone);
    if (!Asked->Error.empty() || !Asked->Flow)
    {
        Engine::Log::Error(Asked->Error.empty() ? "No review flow" : Asked->Error, &Owner());
        co_return;
    }

    // A second Answer is needed because the first one's bDone is already true and would end the
    // next wait at once.
    auto Launched = std::make_shared<Answer>();
    Store->LaunchReviewFlow(*Asked->Flow,
                            [Launched](std::string InError)
                            {
                                Launched->Error = std::move(InError);
                                Launched->bDone = true;
                            });
    auto LaunchedDone = [Launched] { return Launched->bDone; };
    co_await Engine::WaitUntil(LaunchedDone);
    if (!Launched->Error.empty())
        Engine::Log::Error(Launched->Error, &Owner());
}

} // namespace Tamblo
