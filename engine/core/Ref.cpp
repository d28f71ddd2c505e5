/*
 * Gives each entity a slot in one shared table for its lifetime, reusing the most recently freed
 * slot first.
 */
#include "engine/core/Ref.h"

namespace Engine
{
namespace Detail
{
constinit SlotTable Entities;
} // namespace Detail

Entity::Entity()
{
    Detail::SlotTable& T = Detail::Entities;
    if (T.Slots.empty())
        T.Slots.emplace_back(); // slot 0
    if (T.Free.empty())
    {
        Index = static_cast<std::uint32_t>(T.Slots.size());
        T.Slots.emplace_back();
    }
    else
    {
        Index = T.Free.back();
        T.Free.pop_back();
    }
    Detail::Slot& S = T.Slots[Index];
    S.Target = this;
    Generation = S.Generation;
    ++T.Live;
}

Entity::~Entity()
{
    Detail::SlotTable& T = Detail::Entities;
    Detail::Slot& S = T.Slots[Index];
    S.Target = nullptr;
    // A Ref that stored generation 1 now meets 2 and resolves to null, even once the slot is
    // reused.
    ++S.Generation;
    T.Free.push_back(Index);
    --T.Live;
}

} // namespace Engine
