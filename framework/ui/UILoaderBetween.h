#pragma once
// A full-screen overlay that fades in, fades out, or fades in, runs an action and fades out, on scaled time.
// - Each request first turns on exactly one of NormalObject (bInHint false) and HintObject (bInHint true),
//   activates the overlay and starts the fade as a routine of the overlay.
// - Fading in fades only the images whose object is active, from alpha 0, and leaves the overlay active;
//   fading out fades every image from alpha 1 and deactivates the overlay at its end, before the callback.
// - The overlay draws above its siblings: it moves to their end when created and on each fade in.
// - An unset fade time (-1) becomes 0.5 s at the first fade.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace Engine
{
class CanvasGroup;
class Image;
class Object;
template <class T>
class Fields;
} // namespace Engine

namespace Tamblo
{

class UILoaderBetween : public Engine::Component
{
public:
    using Callback = std::function<void()>;

    static constexpr float UnsetTime = -1.0f;
    static constexpr float DefaultTime = 0.5f;

    float timeToShowHide = UnsetTime;
    std::vector<Engine::Ref<Engine::Image>> LoaderBcgrImages;
    Engine::Ref<Engine::CanvasGroup> OverlayGroup;
    Engine::Ref<Engine::Object> UIWaitForPlayersText;
    Engine::Ref<Engine::Object> NormalObject;
    Engine::Ref<Engine::Object> HintObject;

    static void Describe(Engine::Fields<UILoaderBetween>& InFields);

    void Show(Callback InFinishCallback, bool bInHint);
    void Hide(Callback InFinishCallback, bool bInHint);
    void ShowHideOverlay(Callback InActionBetween, bool bInHint);
    void EnableFakeText();
    void SetTimeToShowHide();

protected:
    void OnCreate() override;

private:
    void Prepare(bool bInHint);
    void MoveToFront();
    Engine::Task<> FadeIn();
    Engine::Task<> FadeOut();
    Engine::Routine ShowRoutine(Callback InFinishCallback);
    Engine::Routine HideRoutine(Callback InFinishCallback);
    Engine::Routine ShowHideRoutine(Callback InActionBetween);

    Engine::Routine Running;
};

} // namespace Tamblo
