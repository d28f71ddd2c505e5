/*
 * Turns the loaded list into a table by id, which Get then searches; before OnLoaded has run the
 * table is empty.
 */
#include "framework/economy/ItemsSO.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace Tamblo
{

void ItemsSO::Describe(Engine::Fields<ItemsSO>& InFields)
{
    InFields.Add("WithCost", &ItemsSO::WithCost).Add("OverrideItemsType", &ItemsSO::OverrideItemsType);
}

void ItemsSO::OnLoaded()
{
    // Returns before the table is cleared, so an empty list leaves an earlier table in place.
    if (WithCost.empty())
    {
        Engine::Log::Error("Empty item list!");
        return;
    }
    Table.Clear();
    for (ItemWithPrice& Entry : WithCost)
    {
        // Written into the list entry before it is copied, so list and table agree on the kind.
        if (!OverrideItemsType.empty())
            Entry.Data.Type = OverrideItemsType;
        Table.Set(Entry.Data.UID, Entry);
    }
}

const ItemWithPrice* ItemsSO::Get(std::string_view InUID) const
{
    if (InUID.empty())
        return nullptr;
    return Table.Find(InUID);
}

} // namespace Tamblo
