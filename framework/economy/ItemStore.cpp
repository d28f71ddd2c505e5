/*
 * Keeps items as shared stacks in a map of maps, kind first and then id. Lookups of a single stack
 * go through FindStack, which hands out a shared pointer, so Add and Remove can keep working on a
 * stack while listeners change the maps. Each change is written to the stack first and announced
 * afterwards, and an emptied stack is deleted only after its event. The list and Item overloads
 * all end in the same single-stack calls.
 */
#include "framework/economy/ItemStore.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Numbers.h"

namespace Tamblo
{
namespace
{
// The maps hold shared pointers, so a plain copy would leave two stores changing the same items.
// Each item is cloned instead; a null map or a null stack stays null.
std::optional<ItemStore::KindMap> DeepCopy(const std::optional<ItemStore::KindMap>& InData)
{
    if (!InData)
        return std::nullopt;
    ItemStore::KindMap Copy;
    for (const auto& [Kind, Stacks] : *InData)
    {
        // Made before the inner loop, so a kind without stacks is copied too.
        ItemStore::ItemMap& Into = Copy[Kind];
        for (const auto& [Id, Stack] : Stacks)
            Into.Set(Id, Stack ? std::make_shared<Item>(*Stack) : nullptr);
    }
    return Copy;
}
} // namespace

ItemStore::ItemStore(const ItemStore& InOther) : Data(DeepCopy(InOther.Data))
{
}

ItemStore& ItemStore::operator=(const ItemStore& InOther)
{
    // Only Data is replaced: the listeners already on this store stay and hear later changes to
    // the new stacks.
    if (this != &InOther)
        Data = DeepCopy(InOther.Data);
    return *this;
}

void ItemStore::Describe(Engine::Fields<ItemStore>& InFields)
{
    InFields.Add("Data", &ItemStore::Data);
}

std::shared_ptr<Item> ItemStore::FindStack(std::string_view InType, std::string_view InUID) const
{
    const ItemMap* Stacks = Get(InType);
    if (!Stacks || InUID.empty())
        return nullptr;
    const std::shared_ptr<Item>* Stack = Stacks->Find(InUID);
    return Stack ? *Stack : nullptr;
}

void ItemStore::Add(const Item& InItemToAdd, bool bInstant)
{
    if (!Data)
        Data.emplace();
    // Held here so that a listener which changes the store cannot take the stack from under the other listeners.
    std::shared_ptr<Item> Stack = FindStack(InItemToAdd.Type, InItemToAdd.UID);
    if (Stack)
        Stack->Amount = Engine::SaturatingAdd(Stack->Amount, InItemToAdd.Amount);
    else
    {
        Stack = std::make_shared<Item>(InItemToAdd);
        (*Data)[InItemToAdd.Type].Set(InItemToAdd.UID, Stack);
    }
    EventOnItemChanged.Raise(*Stack, InItemToAdd.Amount, bInstant);
}

void ItemStore::Add(const std::vector<Item>& InItems, bool bInstant)
{
    for (const Item& I : InItems)
        Add(I, bInstant);
}

bool ItemStore::Remove(std::string_view InType, std::string_view InUID, int InAmount, Item& OutRemained, bool bInstant,
                       bool bRemoveIfZero)
{
    // Filled in before any check, so a missing stack reports the whole amount as the shortfall.
    OutRemained = Item(std::string(InType), std::string(InUID), InAmount, 0);
    if (InAmount < 0)
        return false;
    std::shared_ptr<Item> Stack = FindStack(InType, InUID);
    if (!Stack)
        return false;
    // With 3 stored, removing 5 fails, leaves the 3 and reports 2; removing 2 succeeds and reports
    // 1.
    if (Stack->Amount < InAmount)
    {
        OutRemained.Amount = Engine::SaturatingSub(InAmount, Stack->Amount);
        return false;
    }
    // Cannot overflow: InAmount is at least 0 and no larger than the stack's amount here.
    Stack->Amount -= InAmount;
    OutRemained.Amount = Stack->Amount;
    EventOnItemChanged.Raise(*Stack, -InAmount, bInstant);

    if (!bRemoveIfZero || Stack->Amount != 0)
        return true;
    // A listener may have changed the store: delete only the stack this removal emptied.
    ItemMap* Stacks = Get(InType);
    // Looked up again because the event may have erased or replaced the entry. Stack still owns
    // the item, so comparing the pointers is valid even then.
    const std::shared_ptr<Item>* Stored = Stacks ? Stacks->Find(InUID) : nullptr;
    if (!Stored || *Stored != Stack)
        return true;
    Stacks->Erase(InUID);
    // Stacks points into Data, so it must not be used once its kind is erased.
    if (Stacks->IsEmpty())
        Data->Erase(InType);
    return true;
}

bool ItemStore::Remove(const Item& InItem, Item& OutRemained, bool bInstant, bool bRemoveIfZero)
{
    return Remove(InItem.Type, InItem.UID, InItem.Amount, OutRemained, bInstant, bRemoveIfZero);
}

void ItemStore::Remove(const std::vector<Item>& InItemsToRemove, std::vector<Item>& OutRemainedItems,
                       bool bRemoveIfZero)
{
    OutRemainedItems.clear();
    OutRemainedItems.reserve(InItemsToRemove.size());
    for (const Item& I : InItemsToRemove)
    {
        Item Remained;
        // Later entries see what earlier ones left: from a stack of 5, two removals of 3 report 2
        // left and then a shortfall of 1.
        Remove(I, Remained, true, bRemoveIfZero);
        OutRemainedItems.push_back(std::move(Remained));
    }
}

bool ItemStore::Has(std::string_view InType, std::string_view InUID, int InAmount) const
{
    const std::shared_ptr<Item> Stack = FindStack(InType, InUID);
    // An amount of 0 still needs a stored stack.
    return Stack && Stack->Amount >= InAmount;
}

bool ItemStore::Has(const Item& InItem) const
{
    return Has(InItem.Type, InItem.UID, InItem.Amount);
}

ItemStore::ItemMap* ItemStore::Get(std::string_view InType)
{
    if (!Data || InType.empty())
        return nullptr;
    return Data->Find(InType);
}

const ItemStore::ItemMap* ItemStore::Get(std::string_view InType) const
{
    return const_cast<ItemStore*>(this)->Get(InType);
}

Item* ItemStore::Get(std::string_view InType, std::string_view InUID)
{
    // The shared pointer ends here, so the caller's raw pointer lasts only as long as something
    // else, normally the store, holds the stack.
    return FindStack(InType, InUID).get();
}

const Item* ItemStore::Get(std::string_view InType, std::string_view InUID) const
{
    return FindStack(InType, InUID).get();
}

void ItemStore::Clear()
{
    if (Data)
        Data->Clear();
}

} // namespace Tamblo

template std::string Engine::ToJsonText(const Tamblo::ItemStore&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Tamblo::ItemStore&);
