#pragma once
// A list of values addressed by small ids that are reused once freed. Id 0 is never handed out, so it can
// mean "none".

#include <cstdint>
#include <vector>

namespace Engine
{

template <class T>
class SlotList
{
public:
    std::uint32_t Put(T InValue)
    {
        if (!Free.empty())
        {
            const std::uint32_t Id = Free.back();
            Free.pop_back();
            Items[Id] = std::move(InValue);
            return Id;
        }
        Items.push_back(std::move(InValue));
        return static_cast<std::uint32_t>(Items.size() - 1);
    }
    void Remove(std::uint32_t InId)
    {
        Items[InId] = T{};
        Free.push_back(InId);
    }
    bool InRange(std::uint32_t InId) const { return InId > 0 && InId < Items.size(); }
    T& operator[](std::uint32_t InId) { return Items[InId]; }
    const T& operator[](std::uint32_t InId) const { return Items[InId]; }
    std::size_t Size() const { return Items.size(); }
    const std::vector<T>& All() const { return Items; }

private:
    std::vector<T> Items{T{}};
    std::vector<std::uint32_t> Free;
};

} // namespace Engine
