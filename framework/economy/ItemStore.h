#pragma once
// The inventory: stacks of items by kind and then by id, with an event on every change.
// - A stack is stored under its own UID in the map of its own Type. The store keeps its own copies of the
//   items added, never the caller's object; a stack keeps its place (and its address) while it is stored.
// - Adding onto a stack adds its Amount, saturating; the stack's MaxAmount stays as the first one set it.
// - Removing more than a stack holds, or a negative amount, removes nothing and fails.
// - Listeners run inside Add and Remove, with the live stack; they may change the store.
// - Copying a store copies its stacks, not its listeners.
// Saved inside the record that owns it, as the member "Data" (null until the first addition).

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/economy/Item.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

class ItemStore
{
public:
    using ItemMap = Engine::OrderedMap<std::string, std::shared_ptr<Item>>;
    using KindMap = Engine::OrderedMap<std::string, ItemMap>;
    /// The stack after the change, the change of its Amount, and whether listeners should skip animations.
    using OnItemChanged = Engine::Event<Item&, int, bool>;

    std::optional<KindMap> Data;
    OnItemChanged EventOnItemChanged;

    ItemStore() = default;
    ItemStore(const ItemStore& InOther);
    ItemStore& operator=(const ItemStore& InOther);
    ItemStore(ItemStore&&) = default;
    ItemStore& operator=(ItemStore&&) = default;

    static void Describe(Engine::Fields<ItemStore>& InFields);

    void Add(const Item& InItemToAdd, bool bInstant);
    /// Adds each in order.
    void Add(const std::vector<Item>& InItems, bool bInstant);

    /// OutRemained reports the shortfall on failure and what the stack still holds on success. With
    /// bRemoveIfZero an emptied stack is deleted after the event, and its kind too once it holds nothing.
    bool Remove(std::string_view InType, std::string_view InUID, int InAmount, Item& OutRemained, bool bInstant,
                bool bRemoveIfZero);
    bool Remove(const Item& InItem, Item& OutRemained, bool bInstant, bool bRemoveIfZero);
    /// Removes each independently, in order, as instant changes; a failed one neither stops nor undoes the others.
    void Remove(const std::vector<Item>& InItemsToRemove, std::vector<Item>& OutRemainedItems, bool bRemoveIfZero);

    /// The kind and id are non-empty and the stack holds at least InAmount.
    bool Has(std::string_view InType, std::string_view InUID, int InAmount) const;
    bool Has(const Item& InItem) const;

    /// The store's own map of a kind, or none.
    ItemMap* Get(std::string_view InType);
    const ItemMap* Get(std::string_view InType) const;
    /// The stored stack itself, or none.
    Item* Get(std::string_view InType, std::string_view InUID);
    const Item* Get(std::string_view InType, std::string_view InUID) const;
    Item* Get(const Item& InItem) { return Get(InItem.Type, InItem.UID); }
    const Item* Get(const Item& InItem) const { return Get(InItem.Type, InItem.UID); }

    /// Empties the store without raising the event.
    void Clear();

private:
    std::shared_ptr<Item> FindStack(std::string_view InType, std::string_view InUID) const;
};

} // namespace Tamblo
