#pragma once
// A designer-set list of priced items, looked up by id once the asset is loaded.

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/economy/ItemWithPrice.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

class ItemsSO
{
public:
    std::vector<ItemWithPrice> WithCost;
    /// When set, every entry's kind becomes this one at load.
    std::string OverrideItemsType;
    /// Built at load, by each entry's id.
    Engine::OrderedMap<std::string, ItemWithPrice> Table;

    static void Describe(Engine::Fields<ItemsSO>& InFields);

    /// Builds the table; logs "Empty item list!" when there are no entries.
    void OnLoaded();
    /// The entry of that id, or none.
    const ItemWithPrice* Get(std::string_view InUID) const;
};

} // namespace Tamblo
