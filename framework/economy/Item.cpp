/*
 * Gives an item its saved fields, its arithmetic and its log text. Both operators build a new item
 * and leave their operands as they were.
 */
#include "framework/economy/Item.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Numbers.h"

namespace Tamblo
{

void Item::Describe(Engine::Fields<Item>& InFields)
{
    InFields.Add("Type", &Item::Type)
        .Add("UID", &Item::UID)
        .Add("Amount", &Item::Amount)
        .Add("MaxAmount", &Item::MaxAmount);
}

Item operator+(const Item& InLeft, const Item& InRight)
{
    return Item(InLeft.Type, InLeft.UID, Engine::SaturatingAdd(InLeft.Amount, InRight.Amount),
                Engine::SaturatingAdd(InLeft.MaxAmount, InRight.MaxAmount));
}

Item operator-(const Item& InLeft, const Item& InRight)
{
    // Nothing stops at zero: 5/10 minus 7/2 gives -2/8. Only the int range limits a result, so
    // 2147483647 plus 1 stays 2147483647 in the sum above.
    return Item(InLeft.Type, InLeft.UID, Engine::SaturatingSub(InLeft.Amount, InRight.Amount),
                Engine::SaturatingSub(InLeft.MaxAmount, InRight.MaxAmount));
}

std::string Item::ToString() const
{
    return fmt::format("Item: {}/{} [{}/{}]", Type, UID, Amount, MaxAmount);
}

} // namespace Tamblo

template std::string Engine::ToJsonText(const Tamblo::Item&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Tamblo::Item&);
