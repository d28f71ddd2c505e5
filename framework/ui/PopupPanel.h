#pragma once
// A pop-up panel: its background fades in to BackgroundAlpha while its content punches in, and on close the
// background fades out over 0.6 s while the content shrinks away; all on unscaled time. The inner group takes
// no pointer input while the panel animates. The close ends with the background's fade, so a pop-up panel
// needs its Background. A closed panel is destroyed (bDeleteOnClose) or deactivated, ready to show again.

#include "engine/async/Task.h"
#include "framework/ui/Panel.h"

namespace Engine
{
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Engine

namespace Tamblo
{

class PopupPanel : public Panel
{
public:
    static constexpr float BackgroundShowSeconds = 0.3f;
    static constexpr float PunchSeconds = 0.5f;
    static constexpr float BackgroundHideSeconds = 0.6f;
    static constexpr float ShrinkSeconds = 0.4f;

    Engine::Ref<Engine::CanvasGroup> InnerCGroup;
    Engine::Ref<Engine::RectTransform> ScalableRect;
    Engine::Ref<Engine::Image> Background;
    Engine::Ref<Engine::Button> CloseButton;
    bool bDeleteOnClose = true;
    float BackgroundAlpha = 0.82f;

    static void Describe(Engine::Fields<PopupPanel>& InFields);

    bool IsDeleteOnClose() const override { return bDeleteOnClose; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;
    void OnCloseFinish() override;

private:
    void SetInnerInput(bool bInReceives);
    Engine::Task<> FinishShowLater();

    Engine::Task<> ShowTimer;
};

} // namespace Tamblo
