#pragma once
// Numbers of any size by id, with an event on every change. Unlike the item store, a removal may take a
// number below zero.

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "framework/economy/BigNum.h"

#include <string>
#include <string_view>

namespace Tamblo
{

class BigNumStore
{
public:
    /// The stored number after the change, and the change: negative for a removal.
    using OnBigNumChange = Engine::Event<const BigNum&, const BigNum&>;

    Engine::OrderedMap<std::string, BigNum> BigData;
    OnBigNumChange EventOnBigNumChange;

    /// Adds onto the stored number, or stores a copy; false for an empty id.
    bool Add(const BigNum& InNum);
    /// Subtracts from the stored number; false for an empty id or one that is not stored.
    bool Remove(const BigNum& InNum);
    /// The number is stored and holds at least InNum's amount.
    bool Has(const BigNum& InNum) const;
    /// A copy of the stored number, or 0 under that id when none is stored.
    BigNum Get(std::string_view InUID) const;
};

} // namespace Tamblo
