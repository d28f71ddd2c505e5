#pragma once
// The loading bar of the first scene. StartLoading moves the bar's aim up in steps once a second of game time
// until it is full, then calls back once; every frame the bar eases towards its aim, so it creeps towards
// SliderAimValue (0.35 at first) even before loading starts, and each step starts from where the bar stands.
// - A step is 1 / (LoadingTime x (1 + r)), r uniform in [-DeltaLoadingPercentage, +DeltaLoadingPercentage]:
//   loading takes about LoadingTime x (1 + r) seconds, rounded up to whole seconds. A LoadingTime of 0 fills
//   the bar after one wait; a bar that is already full completes at once.
// - The steps stop, without calling back, when the component stops being active and enabled.

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Engine
{
template <class T>
class Fields;
class Slider;
} // namespace Engine

namespace Kelvarn
{

class FakeLoadingRoutine : public Engine::Component
{
public:
    using CompleteCallback = std::function<void()>;

    Engine::Ref<Engine::Slider> MySlider;
    /// Seconds.
    float LoadingTime = 2.0f;
    float DeltaLoadingPercentage = 0.5f;
    float SliderFillSpeed = 1.0f;
    float SliderAimValue = 0.35f;

    static void Describe(Engine::Fields<FakeLoadingRoutine>& InFields);

    void StartLoading(CompleteCallback InCallback);

protected:
    void OnUpdate(float InDelta) override;

private:
    Engine::Routine Loading();

    CompleteCallback OnComplete;
    Engine::Routine Running;
};

} // namespace Kelvarn
