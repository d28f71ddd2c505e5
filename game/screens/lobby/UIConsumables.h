#pragma once
// The lobby's consumable row on the merge screen: one slot per consumable stack the player holds when the
// screen starts (empty stacks included), in the inventory's order.
// - The slots are made once; a kind first gained later gets none until the screen is built again.
// - From Init to the end of the scene the slots follow every change of their consumable's amount.
// - All slots are grey while the player's level is below the consumables' unlock level; this is tested at
//   Init and each time the row is enabled.
// - It is where consumables fly to: a slot, or the row itself for a kind without one.

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
class Object;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
class UIConsumableAmount;

class UIConsumables : public Engine::Component
{
public:
    using SlotMap = std::map<std::string, Engine::Ref<UIConsumableAmount>, std::less<>>;

    Engine::TemplateRef AmountEntryPrefab;
    Engine::Ref<Engine::Object> EntriesParent;
    /// The slots by consumable id; none before Init.
    std::optional<SlotMap> Consums;

    static void Describe(Engine::Fields<UIConsumables>& InFields);

    /// Once, when the merge screen starts.
    void Init();
    void UnInit();
    void ToggleGreyscale(bool bInEnable);
    void ToggleSubsToTheGameMode(bool bInSubs);
    void OnEventOnItemChanged(Tamblo::Item& InCurrent, int InDelta, bool bInInstant);
    void RefreshConsum(const Tamblo::Item* InItem);
    /// The slot's object for that id, else the row's own.
    Engine::Object& GetConsumTransform(std::string_view InUID);

protected:
    void OnEnable() override;

private:
    void GreyByLevel();
};

} // namespace Kelvarn
