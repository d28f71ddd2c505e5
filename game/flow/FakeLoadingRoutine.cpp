#include "game/flow/FakeLoadingRoutine.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Random.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace Kelvarn
{

void FakeLoadingRoutine::Describe(Engine::Fields<FakeLoadingRoutine>& InFields)
{
    InFields.Add("MySlider", &FakeLoadingRoutine::MySlider)
        .Add("LoadingTime", &FakeLoadingRoutine::LoadingTime)
        .Add("DeltaLoadingPercentage", &FakeLoadingRoutine::DeltaLoadingPercentage)
        .Add("SliderFillSpeed", &FakeLoadingRoutine::SliderFillSpeed)
        .Add("SliderAimValue", &FakeLoadingRoutine::SliderAimValue);
}

void FakeLoadingRoutine::StartLoading(CompleteCallback InCallback)
{
    OnComplete = std::move(InCallback);
    Running = Loading();
}

void FakeLoadingRoutine::OnUpdate(float InDelta)
{
    Engine::Slider* Bar = MySlider.Get();
    const float Share = std::clamp(InDelta * SliderFillSpeed, 0.0f, 1.0f);
    // An aim made infinite by a loading time of 0 must not meet a share of 0: that would be NaN.
    if (!Bar || Share <= 0.0f)
        return;
    const float Value = Bar->GetValue();
    Bar->SetValue(Value + (SliderAimValue - Value) * Share);
}

Engine::Routine FakeLoadingRoutine::Loading()
{
    Engine::Slider* Bar = MySlider.Get();
    float Progress = Bar ? Bar->GetValue() : 0.0f;
    const float Deviation = Engine::Random::Game().Range(-DeltaLoadingPercentage, DeltaLoadingPercentage);
    const float Step = 1.0f / (LoadingTime + Deviation * LoadingTime);
    while (Progress < 1.0f)
    {
        Progress += Step;
        SliderAimValue = Progress;
        co_await Engine::Delay(1.0f);
    }
    // A bar that was full from the start still aims at its first value: it would ease back down.
    SliderAimValue = std::max(SliderAimValue, 1.0f);
    if (Engine::Slider* Shown = MySlider.Get())
        Shown->SetValue(1.0f);
    if (CompleteCallback Done = std::exchange(OnComplete, nullptr))
        Done();
}

} // namespace Kelvarn
