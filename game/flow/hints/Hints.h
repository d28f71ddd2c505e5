#pragma once
// The tutorial: an animated finger that shows a new player what to do next, one hint at a time, while that
// hint's blocker stops touches outside the hinted control.
// - Merge screen, in this order: tap the buy button (twice), drag a squad onto its partner, tap the fight
//   button. At the first fight with consumables unlocked: drag the explosion onto the first enemy, with the
//   fight standing still until a consumable is used.
// - Each hint is remembered as done ("HintSaveKey_" + its name, an enciphered 1) and never cleared. Once all
//   merge hints and the fight hint are done the component removes itself and its layer for good; the merge
//   hints also stop for good at level 6.
// - No hint traps the player: whatever the finger shows can be done at that moment. A buy hint needs the price
//   and room on the board. The consumable hint shows only while its fight runs and the bar has a button that
//   can be dragged (the explosion's, else the first that can); it points only at an enemy in the field between
//   the fight's bars, and goes with the fight (it is offered again at the next one). A pass that shows nothing
//   leaves no blocker on.
// - Without a game mode nothing is subscribed and nothing shows.

#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/board/DragAndDrop.h"
#include "game/flow/state/GameStateController.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
class Camera;
class Canvas;
class Object;
class RectTransform;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
class TheGameMode;
class UIFightConsumableButton;
class UIFightConsumables;
struct FightEntryData;
enum class EFightResult;

class Hints : public Engine::Component
{
public:
    /// The names are part of the save keys.
    enum class EHint
    {
        NONE = 0,
        BUY_UNIT = 1,
        BUY_UNIT_2 = 2,
        MERGE_UNIT = 3,
        FIGHT_CLICK = 4,
        CONSUM_USE = 5,
        ALL_MERGE = 6,
        ALL_FIGHT = 7,
    };

    static constexpr std::string_view SaveKeyPrefix = "HintSaveKey_";
    /// From this player level on the merge-screen hints are over.
    static constexpr int MergeHintsLevelLimit = 6;

    /// The layer that holds the finger while it is idle, stretched over the canvas.
    Engine::Ref<Engine::RectTransform> UIHint;
    Engine::Ref<Engine::RectTransform> HintFinger;
    Engine::Ref<Engine::RectTransform> BuyButton;
    Engine::Ref<Engine::RectTransform> FightButton;
    Engine::Ref<UIFightConsumables> FightConsumsPanel;
    Engine::Ref<Engine::Object> BuyButtonRaycastBlocker;
    Engine::Ref<Engine::Object> MergeRaycastBlocker;
    Engine::Ref<Engine::Object> FightButtonRaycastBlocker;
    Engine::Ref<Engine::Object> UseConsumRaycastBlocker;
    Engine::Ref<Engine::Camera> MyCam;
    Engine::Ref<Engine::Canvas> MyCanvas;
    /// The part of the screen between the fight's bars, where the throw's finger may point.
    Engine::Ref<Engine::RectTransform> ThrowField;
    EHint CurrentActiveHint = EHint::NONE;
    Engine::SequenceHandle CurrentSequence;

    static void Describe(Engine::Fields<Hints>& InFields);

    static std::string_view HintName(EHint InHint);
    static std::string GetHintSaveKey(EHint InHint);
    static bool IsHintDone(EHint InHint);
    void SetHintDone(EHint InHint);
    /// The hint and its blocker, the only one on; none for NONE and the two summaries.
    void SetCurrentActiveHint(EHint InHint);
    /// With ALL_MERGE and ALL_FIGHT done: the finger stops and the layer and this object go. True then.
    bool DestroyIfAllDone();
    /// Stops the finger and puts it back, hidden and unturned, under the layer; the active hint stays.
    void DisableHintFinger();
    /// The finger taps on InButton, over its middle, until stopped.
    void StartClickAnimOn(Engine::RectTransform& InButton);
    /// InWorld as seen through MyCam, from the canvas's centre in canvas units.
    glm::vec2 FromWorldToAnchoredPos(const glm::vec3& InWorld) const;

    void MergeStateHints();
    void FightStateHints();
    void BuyUnitHint();
    void MergeUnitHint(Engine::Object& InFrom, Engine::Object& InTo);
    void FightClickHint();
    Engine::Task<> FightUseConsumableHint(Engine::CancelToken InToken);

    bool AreBuyHintConditionsMet() const;
    bool AreMergeHintConditionsMet(Engine::Ref<Engine::Object>& OutFrom, Engine::Ref<Engine::Object>& OutTo) const;
    bool AreFightHintConditionsMet() const;
    bool AreFightConsumConditionsMet() const;
    void DisableAllRaycastBlockers();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ToggleSubsToTheGameModeEvents(bool bInSubs);
    void OnEventOnStateActivated(EGameState InState);
    void OnEventOnNewEntry(const FightEntryData& InData, bool bInLevelUp, bool bInFirstMet);
    void OnEventOnDrag(Engine::Object& InDragged, DragAndDrop::EDragEvent InType);
    void OnEventOnConsumableUse(const std::string& InConsumableID);
    void OnEventOnFightComplete(EFightResult InResult);

    /// The fight is over or gone: the consumable hint goes, undone, and its wait ends.
    void EndFightHint();
    /// The finger at InAnchored from the layer's centre, shown at scale 1 and unturned.
    void ShowFingerOnLayer(glm::vec2 InAnchored);
    Engine::Object* BlockerOf(EHint InHint) const;
    /// The bar's button the finger drags from: the explosion's while it can be dragged, else the first one that
    /// can; none when nothing can be thrown.
    UIFightConsumableButton* ThrowButton() const;
    /// Where the first enemy stands that shows in the throw's field, with no screen element over it that would
    /// take the drop.
    std::optional<glm::vec3> FirstEnemyInReach() const;

    Engine::Ref<TheGameMode> Subscribed;
    /// Cancelled when the fight that started the consumable hint completes.
    Engine::CancelSource FightHint;
};

} // namespace Kelvarn
