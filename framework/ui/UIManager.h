#pragma once
// The stack of open panels, kept across scenes. ShowPanel puts a panel on top and shows it; a panel leaves the
// stack when its close finishes, and one deleted on close is destroyed then. Each scene load closes what is
// open, forgets it (panels still closing are no longer tracked) and looks for the pop-ups' container again.
// The top panel is closed whatever its back-button flag says.

#include "engine/core/Event.h"
#include "framework/core/AManager.h"

#include <string>
#include <vector>

namespace Engine
{
class Canvas;
}

namespace Tamblo
{
class IPanel;

class UIManager : public AManager<UIManager>
{
public:
    static constexpr std::string_view MainCanvasTag = "MainCanvas";
    static constexpr std::string_view PopupsContainerTag = "PopupsContainer";

    Engine::Ref<Engine::Object> PopupsContainer;

    Engine::Event<IPanel&> PanelStartShowEvent;
    Engine::Event<IPanel&> PanelStartCloseEvent;
    Engine::Event<IPanel&> PanelFinishCloseEvent;

    bool DontDOnLoad() const override { return true; }

    /// The open panels, oldest first; the last one is the top panel.
    std::vector<IPanel*> GetPanels() const;
    /// The cached canvas, else that of the object tagged "MainCanvas", or none.
    Engine::Canvas* MainCanvas();
    /// Appends InPanel (again, when it is already there), gives it the stack's close callbacks and shows it.
    void ShowPanel(IPanel& InPanel);
    void CloseTopPanel(bool bInIsByBackButton);
    void CloseAll();
    void OnPanelClosingStart(IPanel& InPanel);
    void OnPanelClosingFinish(IPanel& InPanel, bool bInIsDeleteOnClose);
    /// Only while no container is set: the object tagged "PopupsContainer", else the main canvas's, else the
    /// safe area's.
    void FindPopups();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& InScene);
    /// Drops the panels whose object is gone.
    void Prune();

    /// A panel, and the component it is, so that a destroyed one is never called.
    struct OpenPanel
    {
        IPanel* Panel = nullptr;
        Engine::Ref<Engine::Entity> Guard;
    };

    std::vector<OpenPanel> Panels;
    Engine::Ref<Engine::Canvas> MCanvas;
    int SceneListener = 0;
};

} // namespace Tamblo
