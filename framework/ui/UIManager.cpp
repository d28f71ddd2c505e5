/*
 * Keeps the open panels in order and follows each one's closing through callbacks. ShowPanel
 * appends an entry and hands the panel two callbacks; when the panel reports its close finished,
 * its entry is erased, its object is destroyed if asked, and the finish event is raised. Each
 * entry pairs a plain interface pointer with a reference to the component behind it, and that
 * reference tells whether the pointer may still be used. The canvas and the pop-ups' container are
 * searched by tag in the scene tree and then kept.
 */
#include "framework/ui/UIManager.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"
#include "framework/ui/IPanel.h"

#include <algorithm>

namespace Tamblo
{
namespace
{
// Depth-first: a node is tested before its children, so a tagged parent wins over a tagged child.
Engine::Object* FindTagged(Engine::Object& InNode, std::string_view InTag)
{
    if (InNode.HasTag(InTag))
        return &InNode;
    for (Engine::Object* Child : InNode.Children())
        if (Engine::Object* Found = FindTagged(*Child, InTag))
            return Found;
    return nullptr;
}

Engine::Object* FindTagged(const Engine::World& InWorld, std::string_view InTag)
{
    for (Engine::Object* Root : InWorld.Roots())
        if (Engine::Object* Found = FindTagged(*Root, InTag); Found && !Found->IsPendingDestroy())
            return Found;
    return nullptr;
}
} // namespace

void UIManager::OnCreate()
{
    AManager<UIManager>::OnCreate();
    // When the base call leaves the owner marked for destruction, nothing is subscribed and
    // SceneListener stays 0.
    if (Owner().IsPendingDestroy())
        return;
    Panels.clear();
    SceneListener =
        GetWorld().EventSceneLoaded.Add(this, [this](const std::string& InScene) { OnSceneLoaded(InScene); });
}

void UIManager::OnDestroy()
{
    GetWorld().EventSceneLoaded.RemoveById(SceneListener);
}

Engine::Canvas* UIManager::MainCanvas()
{
    if (!MCanvas)
        if (Engine::Object* Tagged = FindTagged(GetWorld(), MainCanvasTag))
            MCanvas = Engine::Ref<Engine::Canvas>(Tagged->Find<Engine::Canvas>());
    return MCanvas.Get();
}

std::vector<IPanel*> UIManager::GetPanels() const
{
    std::vector<IPanel*> Live;
    for (const OpenPanel& Open : Panels)
        if (Open.Guard)
            Live.push_back(Open.Panel);
    return Live;
}

void UIManager::ShowPanel(IPanel& InPanel)
{
    // The entry and the callbacks are in place before Show, so a panel that closes itself while
    // showing is already tracked. A panel that is no Entity gets an empty guard and counts as
    // gone.
    Panels.push_back({&InPanel, Engine::Ref<Engine::Entity>(dynamic_cast<const Engine::Entity*>(&InPanel))});
    // The callbacks hold a reference, not this, because a panel may outlive the manager.
    const Engine::Ref<UIManager> Self(this);
    InPanel.InitCloseCallbacksInUIManager(
        [Self](IPanel& InP)
        {
            if (UIManager* Live = Self.Get())
                Live->OnPanelClosingStart(InP);
        },
        [Self](IPanel& InP, bool bInDelete)
        {
            if (UIManager* Live = Self.Get())
                Live->OnPanelClosingFinish(InP, bInDelete);
        });
    InPanel.Show();
    PanelStartShowEvent.Raise(InPanel);
}

void UIManager::CloseTopPanel(bool /*bInIsByBackButton*/)
{
    Prune();
    if (!Panels.empty())
        Panels.back().Panel->Close();
}

void UIManager::CloseAll()
{
    Prune();
    // GetPanels returns a copy. A panel whose close finishes at once erases its entry from Panels,
    // which would break a loop over Panels itself.
    for (IPanel* Open : GetPanels())
        Open->Close();
}

void UIManager::OnPanelClosingStart(IPanel& InPanel)
{
    PanelStartCloseEvent.Raise(InPanel);
}

void UIManager::OnPanelClosingFinish(IPanel& InPanel, bool bInIsDeleteOnClose)
{
    // Removes every entry of this panel, so one that was shown twice leaves the stack at a single
    // finish.
    std::erase_if(Panels, [&InPanel](const OpenPanel& InOpen) { return InOpen.Panel == &InPanel; });
    if (bInIsDeleteOnClose)
        InPanel.GetPanelObject().Destroy();
    PanelFinishCloseEvent.Raise(InPanel);
}

void UIManager::FindPopups()
{
    if (PopupsContainer)
        return;
    if (Engine::Object* Tagged = FindTagged(GetWorld(), PopupsContainerTag))
        PopupsContainer = Engine::Ref<Engine::Object>(Tagged);
    else if (Engine::Canvas* Main = MainCanvas())
        PopupsContainer = Engine::Ref<Engine::Object>(Main->Owner());
    else if (Engine::SafeArea* Fitter = GetWorld().FindFirst<Engine::SafeArea>(true))
        PopupsContainer = Engine::Ref<Engine::Object>(Fitter->Owner());
}

void UIManager::OnSceneLoaded(const std::string& /*InScene*/)
{
    if (!Panels.empty())
        CloseAll();
    // A panel that finishes closing after this clear still reaches OnPanelClosingFinish: no entry
    // is left to erase, but the destroy and the event still happen.
    Panels.clear();
    FindPopups();
}

void UIManager::Prune()
{
    std::erase_if(Panels, [](const OpenPanel& InOpen) { return !InOpen.Guard; });
}

} // namespace Tamblo
