#pragma once
// One slot of the lobby's consumable row: the consumable's icon and "x{amount}".
// - It follows only the consumable it was made for (same kind and id); other items are ignored.
// - It is grey while consumables are locked by level or while its amount is 0 or less.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string>

namespace Engine
{
class Image;
class Label;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{

class UIConsumableAmount : public Engine::Component
{
public:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Label> Amount;
    /// The consumable the slot was made for, as last shown.
    std::optional<Tamblo::Item> MyItem;

    static void Describe(Engine::Fields<UIConsumableAmount>& InFields);

    /// Shows the item and starts loading its icon.
    void BeginPlay(const Tamblo::Item& InItem);
    Engine::Task<> LoadConsumableSpriteTask();
    void RefreshAmount(const Tamblo::Item* InCurrentItem);
    /// Consumables locked by level (bInLocked) grey the slot whatever its amount.
    void ToggleGreyscale(bool bInLocked);

    std::string UID() const { return MyItem ? MyItem->UID : std::string(); }
    bool IsGrey() const;

private:
    void ShowGrey();

    bool bLockedByLevel = false;
};

} // namespace Kelvarn
