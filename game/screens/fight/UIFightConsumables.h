#pragma once
// The fight's consumable bar: one button per consumable stack the player holds when the fight starts
// (empty stacks included), made one after another in the inventory's order, then the lock is asked.
// - Locked: every button and the bar go grey for the whole fight. Unlocked: the buttons follow the
//   inventory, so a use counts its button down and greys it at 0; a kind first gained mid-fight gets none.
// - EndPlay, at the fight's end, also ends a build still under way: no button appears after the fight.
// - Between fights the bar has no buttons.

#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{
class Image;
class Object;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
class UIFightConsumableButton;
class UIFightConsumablesLock;

class UIFightConsumables : public Engine::Component
{
public:
    static constexpr std::string_view ButtonPrefab = "Assets/_Kelvarn/Prefabs/UI/Fight/UIConsumableButton.prefab";

    Engine::Ref<Engine::Object> ButtonsParent;
    /// In creation order; empty between fights.
    std::optional<std::vector<Engine::Ref<UIFightConsumableButton>>> Buttons;
    Engine::Ref<UIFightConsumablesLock> Lock;
    Engine::Ref<Engine::Image> BGImage;

    static void Describe(Engine::Fields<UIFightConsumables>& InFields);

    /// Builds the bar; callers need not wait.
    Engine::Task<> BeginPlay();
    void EndPlay();
    /// The button's object for that id, else the bar's own.
    Engine::Object& GetConsumTransform(std::string_view InConsumID);
    UIFightConsumableButton* GetByUID(std::string_view InUID) const;
    Engine::Task<> InitConsumableButtonTask(Tamblo::Item InCosumItem);
    void ToggleSubsToItemChange(bool bInOn);
    void OnEventOnItemChanged(Tamblo::Item& InCurrent, int InDelta, bool bInInstant);

private:
    void DestroyButtons();

    /// Cancelled by EndPlay, so that a build under way stops with the fight.
    Engine::CancelSource Build;
    /// The button being made and not yet in Buttons.
    Engine::Ref<Engine::Object> Pending;
};

} // namespace Kelvarn
