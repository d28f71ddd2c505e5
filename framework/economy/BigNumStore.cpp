/*
 * Keeps one amount per id and raises an event after each change, passing the new total and the
 * signed change.
 */
#include "framework/economy/BigNumStore.h"

#include "engine/core/Log.h"

namespace Tamblo
{

bool BigNumStore::Add(const BigNum& InNum)
{
    if (InNum.UID.empty())
        return false;
    BigNum* Stored = BigData.Find(InNum.UID);
    // An id already held is summed, so adding 5 and then 3 leaves 8; a new id stores the number as
    // given.
    if (Stored)
        Stored->Amount += InNum.Amount;
    else
        Stored = &BigData.Set(InNum.UID, InNum);
    // A copy: a listener may change the store while it runs.
    const BigNum Current = *Stored;
    EventOnBigNumChange.Raise(Current, InNum);
    return true;
}

bool BigNumStore::Remove(const BigNum& InNum)
{
    if (InNum.UID.empty() || BigData.IsEmpty())
        return false;
    BigNum* Stored = BigData.Find(InNum.UID);
    if (!Stored)
    {
        Engine::Log::Error("Unable remove BigNum -> there is no such number!");
        return false;
    }
    Stored->Amount -= InNum.Amount;
    const BigNum Current = *Stored;
    // Negated so that listeners can treat removals and additions alike.
    const BigNum Delta(InNum.UID, -InNum.Amount);
    EventOnBigNumChange.Raise(Current, Delta);
    return true;
}

bool BigNumStore::Has(const BigNum& InNum) const
{
    const BigNum* Stored = BigData.Find(InNum.UID);
    // An id that was never stored fails even for an amount of zero.
    return Stored && Stored->Amount >= InNum.Amount;
}

BigNum BigNumStore::Get(std::string_view InUID) const
{
    if (const BigNum* Stored = BigData.Find(InUID))
        return *Stored;
    // An unknown id reads as zero without being added to the store.
    return BigNum(std::string(InUID), 0);
}

} // namespace Tamblo
