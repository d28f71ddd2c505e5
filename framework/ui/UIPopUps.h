#pragma once
// The spawner of message pop-ups. Up to three are made from InfoPanelRef, under the spawner; from then on each
// message reuses the oldest, which moves above the others. A pop-up joins the queue only when its load has
// completed, so requests made while loads run each start another load. Pop-ups are never destroyed here.

#include "engine/assets/TemplateRef.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{
class Panel;
class UIPopupMessage;

class UIPopUps : public Engine::Component
{
public:
    static constexpr std::size_t MaxPopups = 3;

    Engine::TemplateRef InfoPanelRef;
    /// Every pop-up made so far, oldest first.
    std::deque<Engine::Ref<UIPopupMessage>> InfoPanels;

    static void Describe(Engine::Fields<UIPopUps>& InFields);

    void ShowInfoPanel(const std::string& InSidText);
    /// Instantiates InRef under the spawner and hands its Panel to InCallback, when the load gives one.
    void Spawn(const Engine::TemplateRef& InRef, std::function<void(Panel*)> InCallback);

private:
    Engine::Task<> SpawnTask(std::string InAddress, std::function<void(Panel*)> InCallback);

    std::vector<Engine::Task<>> Loads;
};

} // namespace Tamblo
