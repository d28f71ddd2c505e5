#pragma once
// A map that keeps its entries in the order they were first inserted, for the maps the game walks and saves:
// walking it, and writing it to JSON, always gives that order. Lookups are linear; these maps are small.

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine
{

template <class K, class V>
class OrderedMap
{
public:
    using Entry = std::pair<K, V>;

    template <class Q>
    V* Find(const Q& InKey)
    {
        auto It = std::find_if(Entries.begin(), Entries.end(), [&](const Entry& E) { return E.first == InKey; });
        return It == Entries.end() ? nullptr : &It->second;
    }
    template <class Q>
    const V* Find(const Q& InKey) const
    {
        return const_cast<OrderedMap*>(this)->Find(InKey);
    }
    template <class Q>
    bool Contains(const Q& InKey) const
    {
        return Find(InKey) != nullptr;
    }

    /// The value under InKey, made at the end when missing.
    V& operator[](const K& InKey)
    {
        if (V* Found = Find(InKey))
            return *Found;
        Entries.emplace_back(InKey, V{});
        return Entries.back().second;
    }
    /// Sets InKey to InValue, keeping its place when it exists.
    V& Set(const K& InKey, V InValue)
    {
        V& Slot = (*this)[InKey];
        Slot = std::move(InValue);
        return Slot;
    }
    template <class Q>
    bool Erase(const Q& InKey)
    {
        auto It = std::find_if(Entries.begin(), Entries.end(), [&](const Entry& E) { return E.first == InKey; });
        if (It == Entries.end())
            return false;
        Entries.erase(It);
        return true;
    }
    void Clear() { Entries.clear(); }

    std::size_t Size() const { return Entries.size(); }
    bool IsEmpty() const { return Entries.empty(); }

    auto begin() { return Entries.begin(); }
    auto end() { return Entries.end(); }
    auto begin() const { return Entries.begin(); }
    auto end() const { return Entries.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> Entries;
};

} // namespace Engine
