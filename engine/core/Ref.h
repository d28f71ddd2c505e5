#pragma once
// Handles to engine-owned things. Whatever outlives a call holds a Ref<T>: an index and a generation into one
// table of live entities. A Ref is false once its target is destroyed, and stays false for good, also after
// the world that made it has ended.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine
{

/// The base of everything a Ref can point to: objects and components. Registers itself for its lifetime.
class Entity
{
public:
    Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    std::uint32_t SlotIndex() const { return Index; }
    std::uint32_t SlotGeneration() const { return Generation; }

protected:
    // Never destroyed as an Entity, so that an object, which has no virtual function of its own, carries no
    // vtable.
    ~Entity();

private:
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
};

namespace Detail
{
struct Slot
{
    Entity* Target = nullptr;
    std::uint32_t Generation = 1;
};
/// One table for the whole process; slot 0 is never handed out. Generations only ever grow, so a Ref never
/// finds a later tenant of its slot. Made before anything else, it outlasts every entity.
struct SlotTable
{
    std::vector<Slot> Slots;
    std::vector<std::uint32_t> Free;
    std::size_t Live = 0;
};
extern constinit SlotTable Entities;

/// Asked for every Ref followed, so it is here to be inlined.
inline Entity* Resolve(std::uint32_t InIndex, std::uint32_t InGeneration)
{
    if (InIndex >= Entities.Slots.size())
        return nullptr;
    const Slot& S = Entities.Slots[InIndex];
    return S.Generation == InGeneration ? S.Target : nullptr;
}

inline std::size_t LiveEntityCount()
{
    return Entities.Live;
}
} // namespace Detail

template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* InTarget)
    {
        if (InTarget)
        {
            Index = InTarget->SlotIndex();
            Generation = InTarget->SlotGeneration();
        }
    }
    Ref(const T& InTarget) : Ref(&InTarget) {}

    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& InOther)
        : Index(InOther.RawIndex()), Generation(InOther.RawGeneration())
    {
    }

    /// The target, or null once it is destroyed.
    T* Get() const { return Generation ? static_cast<T*>(Detail::Resolve(Index, Generation)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The same target seen as a U, or an empty Ref when it is none or not a U.
    template <class U>
    Ref<U> Cast() const
    {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    bool operator==(const Ref& InOther) const { return Index == InOther.Index && Generation == InOther.Generation; }
    bool operator==(const T* InOther) const { return Get() == InOther; }

    std::uint32_t RawIndex() const { return Index; }
    std::uint32_t RawGeneration() const { return Generation; }

private:
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
};

} // namespace Engine
