#include "engine/core/Ref.h"

#include <vector>

namespace Engine
{
namespace
{
struct Slot
{
    Entity* Target = nullptr;
    std::uint32_t Generation = 1;
};

// One table for the whole process: generations only ever grow, so a Ref never finds a later tenant of its slot.
struct SlotTable
{
    std::vector<Slot> Slots{Slot{}}; // slot 0 is never handed out
    std::vector<std::uint32_t> Free;
    std::size_t Live = 0;
};

SlotTable& Table()
{
    static SlotTable Instance;
    return Instance;
}
} // namespace

Entity::Entity()
{
    SlotTable& T = Table();
    if (T.Free.empty())
    {
        Index = static_cast<std::uint32_t>(T.Slots.size());
        T.Slots.push_back({});
    }
    else
    {
        Index = T.Free.back();
        T.Free.pop_back();
    }
    Slot& S = T.Slots[Index];
    S.Target = this;
    Generation = S.Generation;
    ++T.Live;
}

Entity::~Entity()
{
    SlotTable& T = Table();
    Slot& S = T.Slots[Index];
    S.Target = nullptr;
    ++S.Generation;
    T.Free.push_back(Index);
    --T.Live;
}

namespace Detail
{
Entity* Resolve(std::uint32_t InIndex, std::uint32_t InGeneration)
{
    SlotTable& T = Table();
    if (InIndex >= T.Slots.size())
        return nullptr;
    const Slot& S = T.Slots[InIndex];
    return S.Generation == InGeneration ? S.Target : nullptr;
}

std::size_t LiveEntityCount()
{
    return Table().Live;
}
} // namespace Detail

} // namespace Engine
