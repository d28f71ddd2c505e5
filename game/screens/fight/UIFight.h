#pragma once
// The fight screen. The screen root begins it when FIGHT is activated: the fight's elements slide in, the
// consumable bar builds itself, the team bar takes its first counts and listens for deaths. The screen ends
// itself when the fight completes, whatever the result; the result panel that it holds opens two seconds
// later through the screen root.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{
class UIShowHideElement;
struct Item;
} // namespace Tamblo

namespace Kelvarn
{
class UIFightConsumables;
class UIFightHelpButton;
class UIFightResultPanel;
class UIFightTeamBar;
enum class EFightResult;

class UIFight : public Engine::Component
{
public:
    /// Shown while the fight runs; hidden between fights.
    std::vector<Engine::Ref<Tamblo::UIShowHideElement>> StateElements;
    Engine::Ref<UIFightConsumables> FightConsumables;
    Engine::Ref<UIFightResultPanel> FightResult;
    Engine::Ref<UIFightTeamBar> TeamsBar;
    Engine::Ref<UIFightHelpButton> helpButton;

    static void Describe(Engine::Fields<UIFight>& InFields);

    void BeginPlay();
    void EndPlay();
    void ToggleSubsToGameMode(bool bInSubs);
    void OnEventOnFightComplete(EFightResult InResult);
    /// On: slides the help button in unless it is already on screen. Off: slides it out.
    void ToggleHelpButton(bool bInOn);

    /// The screen root prepares and opens the result panel itself; these are for scene bindings.
    void Init();
    void UnInit() {}
    void ShowFightEndPanel(const Tamblo::Item& InReward, EFightResult InResult);
};

} // namespace Kelvarn
