#pragma once
// The base of every panel: idle, showing, shown (idle again) or closing. Show and Close are taken only when
// idle; a subclass that animates ends its show in OnShowFinish and its close in OnCloseFinish, and until then
// the panel ignores further requests. The close callbacks come from the panel stack (UIManager).

#include "engine/scene/Component.h"
#include "framework/ui/IPanel.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class Panel : public Engine::Component, public IPanel
{
public:
    CloseStartCallback PanelCloseStartCallback;
    CloseFinishCallback PanelCloseFinishCallback;
    bool bShowingAnim = false;
    bool bClosingAnim = false;
    /// Set by the designer; the panel stack closes the top panel whatever it says.
    bool bCanCloseByBack = false;

    static void Describe(Engine::Fields<Panel>& InFields);

    Engine::Object& GetPanelObject() override { return Owner(); }
    bool IsShowing() const override { return bShowingAnim; }
    bool IsClosing() const override { return bClosingAnim; }
    bool IsCanCloseByBack() const override { return bCanCloseByBack; }
    void InitCloseCallbacksInUIManager(CloseStartCallback InCloseStart, CloseFinishCallback InCloseFinish) override;

    virtual bool IsDeleteOnClose() const { return false; }
    void Show() override;
    void Close() override;

protected:
    virtual void OnShowStart() {}
    virtual void OnShowFinish();
    virtual void OnCloseStart();
    virtual void OnCloseFinish();
};

} // namespace Tamblo
