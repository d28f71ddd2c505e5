#pragma once
// The root of the screens of the scene "Game", on the screen canvas. The game mode holds it, begins it once
// after the player's profile is loaded and before the first switch to MERGE, and ends it with itself.
// - It follows the game mode's states: MERGE activated begins the merge screen, FIGHT activated the fight
//   screen; MERGE deactivated hides the currency panel and the merge screen's elements (the fight screen ends
//   itself when the fight completes). The currency panel comes back with the fight's end panel
//   and stays through the return to MERGE.
// - It draws the reward road for the player's level at each MERGE activation.
// - It keeps the soft-currency counter in step with the inventory: every change is shown at once.
// - Its services: the fight's end panel, pop-up messages (with the "Notification" sound), the reward fly-in
//   from a world position to the counter or a consumable's slot, the counter's count-up and the pre-fight
//   consumable offer.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"
#include "game/flow/state/GameStateController.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace Engine
{
class Object;
template <class T>
class Fields;
} // namespace Engine

namespace Tamblo
{
class UILoaderBetween;
class UIPopUps;
class UIShowHideElement;
} // namespace Tamblo

namespace Kelvarn
{
class UIFight;
class UIMerge;
class UIResourceView;
class UISettingsPanel;
class UITrophyRoad;
enum class EFightResult;

class UI : public Engine::Component
{
public:
    static constexpr std::string_view ResVFXPrefab = "Assets/_Kelvarn/Prefabs/UI/UIResVFX_BunchAsync.prefab";
    /// How long the reward road stands still after a fight before it shows the fight's step.
    static constexpr float RoadAnimDelaySeconds = 0.5f;

    Engine::Ref<UIMerge> Merge;
    /// The fight screen; it holds the result panel.
    Engine::Ref<UIFight> Fight;
    Engine::Ref<Tamblo::UIShowHideElement> ResPanel;
    Engine::Ref<UIResourceView> ResourceView;
    Engine::Ref<UISettingsPanel> Settings;
    /// The reward road; its object also carries the show and hide of it.
    Engine::Ref<UITrophyRoad> TrophyRoad;
    /// Found among the root's children by BeginPlay.
    Engine::Ref<Tamblo::UIPopUps> PopUps;

    static void Describe(Engine::Fields<UI>& InFields);

    /// The scene's full-screen fade overlay, found by BeginPlay; none before.
    Tamblo::UILoaderBetween* LoaderOverlay() const;

    void BeginPlay();
    void EndPlay();

    /// Two seconds after a fight ends: the result panel opens, the reward road and the currency panel come back
    /// from their hidden poses, and the road shows the step the fight made.
    void ShowFightEndPanel(const Tamblo::Item& InReward, EFightResult InResult);
    /// The fight state's help offer on or off.
    void ToggleFightHelpButton(bool bInOn);
    /// InText is shown as given: callers pass the translated text.
    void ShowPopupMessage(const std::string& InText);
    /// Stars of InItem fly from the world position InStartPos to the counter, or, for a consumable, to its slot
    /// in the lobby's row at triple scale. Callers need not wait.
    Engine::Task<> ShowResVFX(Tamblo::Item InItem, glm::vec3 InStartPos);
    /// The pre-fight consumable offer; it starts the fight when it closes.
    void ShowPreFightConsumables();
    /// Counts the soft-currency counter up; any other item is ignored.
    void AnimRess(const Tamblo::Item* InRes, int InFrom, int InTo, int InSteps, float InDuration);

    /// For scene buttons.
    void ToggleSettings(bool bInShow);
    void OnResPanelClick();

    void InitResView();
    void ToggleSubsToGameMode(bool bInSubs);
    void GameMode_OnEventOnStateActivated(EGameState InState);
    void GameMode_OnEventOnStateDeactivated(EGameState InState);
    void GameMode_OnEventOnItemChanged(Tamblo::Item& InCurrent, int InDelta, bool bInInstant);

private:
    /// Where a fly-in of InItem lands, and the stars' scale there.
    struct FlyInTarget
    {
        Engine::Ref<Engine::Object> Destination;
        float Scale = 1.0f;
    };
    std::optional<FlyInTarget> FlyInTargetFor(const Tamblo::Item& InItem) const;

    Engine::Ref<Tamblo::UILoaderBetween> Loader;
};

} // namespace Kelvarn
