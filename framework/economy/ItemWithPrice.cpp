/*
 * Saves an item with its optional cost and lets priced items be added and subtracted through
 * Item's own operators.
 */
#include "framework/economy/ItemWithPrice.h"

#include "engine/core/JsonFields.h"

namespace Tamblo
{

void ItemWithPrice::Describe(Engine::Fields<ItemWithPrice>& InFields)
{
    InFields.Add("Data", &ItemWithPrice::Data).Add("Cost", &ItemWithPrice::Cost);
}

ItemWithPrice operator+(const ItemWithPrice& InLeft, const ItemWithPrice& InRight)
{
    // Copying the left side brings its cost along: 3 costing 10 plus 2 costing 99 gives 5 costing
    // 10.
    ItemWithPrice Sum = InLeft;
    Sum.Data = InLeft.Data + InRight.Data;
    return Sum;
}

ItemWithPrice operator-(const ItemWithPrice& InLeft, const ItemWithPrice& InRight)
{
    ItemWithPrice Difference = InLeft;
    Difference.Data = InLeft.Data - InRight.Data;
    return Difference;
}

} // namespace Tamblo
