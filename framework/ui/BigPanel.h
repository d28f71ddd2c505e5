#pragma once
// A full panel that fades its whole group in and out over 0.4 s of game time, taking no pointer input while it
// fades. A closed big panel stays active at alpha 0 unless the panel stack destroys it (bDeleteOnClose).

#include "framework/ui/Panel.h"

namespace Engine
{
class Button;
class CanvasGroup;
} // namespace Engine

namespace Tamblo
{

class BigPanel : public Panel
{
public:
    static constexpr float FadeSeconds = 0.4f;

    Engine::Ref<Engine::CanvasGroup> CGroup;
    Engine::Ref<Engine::Button> CloseButton;
    bool bDeleteOnClose = false;

    static void Describe(Engine::Fields<BigPanel>& InFields);

    bool IsDeleteOnClose() const override { return bDeleteOnClose; }

protected:
    void OnStart() override;
    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;

private:
    void SetInput(bool bInReceives);
    /// Calls InStep on this panel when the group's fade to InAlpha completes.
    void FadeThen(float InAlpha, void (BigPanel::*InStep)());
};

} // namespace Tamblo
