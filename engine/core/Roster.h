#pragma once
// The live members of one kind that a system walks every frame (drawables, animators). Members join and
// leave while the list is walked: leaving leaves a hole that the next Compact closes, so neither costs more
// than a step and nothing moves under a walk. Walk by index, up to the size read before the walk, and skip
// the holes; members added during a walk are met in the next one.
//
// T keeps its own place: a private `int RosterSlot = -1` with `friend class Roster<T>`.

#include <cstddef>
#include <vector>

namespace Engine
{

template <class T>
class Roster
{
public:
    void Add(T& InMember)
    {
        if (InMember.RosterSlot >= 0)
            return;
        InMember.RosterSlot = static_cast<int>(Members.size());
        Members.push_back(&InMember);
    }

    void Remove(T& InMember)
    {
        const int Slot = InMember.RosterSlot;
        if (Slot < 0 || Slot >= static_cast<int>(Members.size()) || Members[Slot] != &InMember)
            return;
        Members[Slot] = nullptr;
        InMember.RosterSlot = -1;
        bHoles = true;
    }

    std::size_t Size() const { return Members.size(); }
    /// The member at InIndex, or null for a hole.
    T* At(std::size_t InIndex) const { return Members[InIndex]; }

    /// Closes the holes; call it when no walk is under way.
    void Compact()
    {
        if (!bHoles)
            return;
        std::erase(Members, nullptr);
        for (std::size_t I = 0; I < Members.size(); ++I)
            Members[I]->RosterSlot = static_cast<int>(I);
        bHoles = false;
    }

private:
    std::vector<T*> Members;
    bool bHoles = false;
};

} // namespace Engine
