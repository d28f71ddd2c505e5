#pragma once
// An item and what it costs, if anything.

#include "engine/core/Json.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string>

namespace Tamblo
{

struct ItemWithPrice
{
    Item Data;
    std::optional<Item> Cost;

    ItemWithPrice() = default;
    /// The item with MaxAmount 0 and no cost.
    ItemWithPrice(std::string InType, std::string InUID, int InAmount)
        : Data(std::move(InType), std::move(InUID), InAmount, 0)
    {
    }

    static void Describe(Engine::Fields<ItemWithPrice>& InFields);

    /// Combines the two items' numbers and keeps the left operand's cost.
    friend ItemWithPrice operator+(const ItemWithPrice& InLeft, const ItemWithPrice& InRight);
    friend ItemWithPrice operator-(const ItemWithPrice& InLeft, const ItemWithPrice& InRight);

    /// The item's own text.
    std::string ToString() const { return Data.ToString(); }
};

} // namespace Tamblo
