#pragma once
// The review prompt's panel: a pop-up panel with a yes and a no button beside its close button. The prompt's
// controller wires the three buttons while the panel is up and unwires them before it closes.

#include "framework/ui/PopupPanel.h"

#include <functional>

namespace Tamblo
{

class UIRateUs : public PopupPanel
{
public:
    using Callback = std::function<void()>;

    Engine::Ref<Engine::Button> YesButton;
    Engine::Ref<Engine::Button> NoButton;
    Callback CurrentYesCallback;
    Callback CurrentNoCallback;
    Callback CurrentCloseCallback;

    static void Describe(Engine::Fields<UIRateUs>& InFields);

    /// On: keeps the callbacks and adds them to the yes, no and close buttons. Off: removes the kept ones (the
    /// callbacks given are then not used).
    void ToggleListeners(bool bInOn, Callback InYes, Callback InNo, Callback InClose);
    /// ToggleListeners, then Show or Close.
    void Toggle(bool bInShow, Callback InYes, Callback InNo, Callback InClose);
    /// Adds InCallback to the button's click, when there is a button; the id for RemoveClickListener, else 0.
    int AddClickListener(const Engine::Ref<Engine::Button>& InButton, Callback InCallback);
    void RemoveClickListener(const Engine::Ref<Engine::Button>& InButton, int InListener);

private:
    int YesListener = 0;
    int NoListener = 0;
    int CloseListener = 0;
};

} // namespace Tamblo
