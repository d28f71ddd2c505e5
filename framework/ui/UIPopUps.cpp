/*
 * Shows texts on a small rotating set of pop-ups. Below the limit, ShowInfoPanel starts a load
 * whose callback shows the text and queues the new pop-up; at the limit, the front of the queue is
 * reused and moved to the back. Loads holds the load tasks while they run.
 */
#include "framework/ui/UIPopUps.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "framework/ui/UIPopupMessage.h"

#include <limits>

namespace Tamblo
{

void UIPopUps::Describe(Engine::Fields<UIPopUps>& InFields)
{
    InFields.Add("InfoPanelRef", &UIPopUps::InfoPanelRef);
}

void UIPopUps::ShowInfoPanel(const std::string& InSidText)
{
    // A pop-up destroyed by someone else can no longer be reused.
    std::erase_if(InfoPanels, [](const Engine::Ref<UIPopupMessage>& InPopup) { return !InPopup; });
    if (InfoPanels.size() >= MaxPopups)
    {
        // With A, B, C queued, the next text goes to A and the queue becomes B, C, A.
        Engine::Ref<UIPopupMessage> Oldest = InfoPanels.front();
        InfoPanels.pop_front();
        Oldest->Show(InSidText);
        Oldest->Owner().SetSiblingIndex(std::numeric_limits<int>::max());
        InfoPanels.push_back(Oldest);
        return;
    }
    const Engine::Ref<UIPopUps> Self(this);
    Spawn(InfoPanelRef,
          [Self, InSidText](Panel* InPanel)
          {
              auto* Message = dynamic_cast<UIPopupMessage*>(InPanel);
              // The load may complete after the spawner is gone, so it is looked up again here.
              UIPopUps* Live = Self.Get();
              if (!Message || !Live)
                  return;
              Message->Show(InSidText);
              Live->InfoPanels.emplace_back(Message);
          });
}

void UIPopUps::Spawn(const Engine::TemplateRef& InRef, std::function<void(Panel*)> InCallback)
{
    // Finished loads are dropped only when the next one starts.
    std::erase_if(Loads, [](const Engine::Task<>& InLoad) { return !InLoad.IsRunning(); });
    Loads.push_back(SpawnTask(InRef.Address(), std::move(InCallback)));
}

// The parameters are taken by value because the coroutine runs on after the caller's own strings
// may be gone.
Engine::Task<> UIPopUps::SpawnTask(std::string InAddress, std::function<void(Panel*)> InCallback)
{
    const Engine::Ref<Engine::Object> Parent(Owner());
    const Engine::Ref<Engine::Object> Made = co_await Engine::Catalogue::Instantiate(std::move(InAddress), Parent);
    if (Engine::Object* Loaded = Made.Get(); Loaded && InCallback)
        InCallback(Loaded->Find<Panel>());
}

} // namespace Tamblo
