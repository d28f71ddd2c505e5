#pragma once
// The live members of one kind that a system walks every frame (drawables, animators). Members join and
// leave while the list is walked: leaving leaves a hole, so neither costs more than a step and nothing moves
// under a walk. Walk by index, up to the size read before the walk, and skip the holes; members added during a
// walk are met in the next one. Compact closes the holes once they are a quarter of the list: closing them
// renumbers every member, and a big fight loses a member in most frames.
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
        ++Holes;
    }

    std::size_t Size() const { return Members.size(); }
    /// The member at InIndex, or null for a hole.
    T* At(std::size_t InIndex) const { return Members[InIndex]; }

    /// Closes the holes once they are a quarter of the list; call it when no walk is under way.
    void Compact()
    {
        if (Holes * 4 > Members.size())
            CloseHoles();
    }
    /// Closes the holes now, keeping the members' order, so that each member's place counts the live ones
    /// before it.
    void CloseHoles()
    {
        if (Holes == 0)
            return;
        std::erase(Members, nullptr);
        for (std::size_t I = 0; I < Members.size(); ++I)
            Members[I]->RosterSlot = static_cast<int>(I);
        Holes = 0;
    }

private:
    std::vector<T*> Members;
    std::size_t Holes = 0;
};

} // namespace Engine
