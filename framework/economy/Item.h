#pragma once
// One stack of something owned, rewarded, paid or listed: a currency, a consumable, a squad, a unit, a price.
// Type is the kind ("Resource", "Consumable"...), UID the id within it ("SOFT"). MaxAmount is a second number
// whose meaning depends on the kind: a squad's level, a display scale. Amounts saturate rather than wrap.

#include "engine/core/Json.h"

#include <string>

namespace Tamblo
{

struct Item
{
    std::string Type;
    std::string UID;
    int Amount = 0;
    int MaxAmount = 0;

    Item() = default;
    Item(std::string InType, std::string InUID, int InAmount, int InMaxAmount)
        : Type(std::move(InType)), UID(std::move(InUID)), Amount(InAmount), MaxAmount(InMaxAmount)
    {
    }

    static void Describe(Engine::Fields<Item>& InFields);

    /// The left operand's kind and id with both numbers combined; the right operand's kind and id are not looked at.
    friend Item operator+(const Item& InLeft, const Item& InRight);
    friend Item operator-(const Item& InLeft, const Item& InRight);

    /// "Item: Type/UID [Amount/MaxAmount]"
    std::string ToString() const;

    bool operator==(const Item&) const = default;
};

} // namespace Tamblo
