/*
 * Checks a list whose members store their own slot, by which they leave it again. Leaving makes a
 * hole; Compact closes holes only when they are more than a quarter of the slots, while CloseHoles
 * closes them regardless.
 */
#include "engine/core/Roster.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
struct Member
{
    int Id = 0;
    int Slot() const { return RosterSlot; }

private:
    friend class Engine::Roster<Member>;
    // Written by the roster through the friendship; -1 means the member is in no roster.
    int RosterSlot = -1;
};

/// The members met by a walk, holes left out, in order.
std::vector<int> Walk(const Engine::Roster<Member>& InRoster)
{
    std::vector<int> Ids;
    for (std::size_t I = 0; I < InRoster.Size(); ++I)
        if (const Member* M = InRoster.At(I))
            Ids.push_back(M->Id);
    return Ids;
}
} // namespace

TEST(RosterTest, HolesStayUntilAQuarterOfTheListThenCloseKeepingOrderAndSlots)
{
    std::array<Member, 8> Members;
    Engine::Roster<Member> Live;
    for (int I = 0; I < 8; ++I)
    {
        Members[I].Id = I;
        Live.Add(Members[I]);
    }

    Live.Remove(Members[2]);
    Live.Remove(Members[5]);
    Live.Compact();
    EXPECT_EQ(Live.Size(), 8u) << "two holes in eight are a quarter, not more: they stay";
    EXPECT_EQ(Live.At(2), nullptr);
    EXPECT_EQ(Members[2].Slot(), -1);
    EXPECT_EQ(Walk(Live), (std::vector<int>{0, 1, 3, 4, 6, 7}));

    Live.Add(Members[2]);
    EXPECT_EQ(Members[2].Slot(), 8) << "a member back is met at the end, its hole left a hole";
    Live.Remove(Members[0]);
    Live.Remove(Members[0]); // a second leave is nothing
    Live.Remove(Members[7]);
    // Slots 0, 2, 5 and 7 are the holes among nine, and 4 * 4 = 16 is more than 9.
    Live.Compact();
    EXPECT_EQ(Live.Size(), 5u) << "four holes in nine close";
    EXPECT_EQ(Walk(Live), (std::vector<int>{1, 3, 4, 6, 2}));
    for (std::size_t I = 0; I < Live.Size(); ++I)
        EXPECT_EQ(Live.At(I)->Slot(), static_cast<int>(I)) << "each member knows its place after closing";

    // Leaving after closing goes by the new place, and the hole counting starts again.
    Live.Remove(Members[6]);
    // One hole in five stays, as 1 * 4 is below 5; a count still holding the four closed holes
    // would close it.
    Live.Compact();
    EXPECT_EQ(Live.At(3), nullptr);
    EXPECT_EQ(Walk(Live), (std::vector<int>{1, 3, 4, 2}));
    Live.CloseHoles();
    EXPECT_EQ(Live.Size(), 4u) << "closing now takes even one hole";
    EXPECT_EQ(Members[2].Slot(), 3);
}
