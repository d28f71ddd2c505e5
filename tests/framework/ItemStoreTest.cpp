/*
 * Item stacks are kept by kind and id, and these tests check how amounts change, when stacks
 * appear and vanish, and what listeners hear. Several tests attach a recorder to the store's
 * change event and compare the recorded changes with the stored amounts. Removal reports through
 * both its result and an output item, whose meaning depends on whether it succeeded. The remaining
 * tests cover item arithmetic, copying and the JSON record.
 */
#include "framework/economy/ItemStore.h"
#include "engine/core/JsonFields.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace Tamblo;

// Holds values copied out of one event. The listener receives the live stack by reference, which
// may change or be deleted afterwards, so keeping the reference would not preserve what was heard.
struct Change
{
    std::string UID;
    int Amount;
    int Delta;
    bool bInstant;
};

// Subscribes for its own lifetime. Declare it after the store: locals are destroyed in reverse
// order, so the destructor can still unsubscribe from a living store. It also hears only what
// happens after its declaration, which lets tests fill the store first without recording that.
class Recorder
{
public:
    explicit Recorder(ItemStore& InStore) : Store(InStore) { Store.EventOnItemChanged.Add(this, &Recorder::Heard); }
    ~Recorder() { Store.EventOnItemChanged.Remove(this, &Recorder::Heard); }
    void Heard(Item& InCurrent, int InDelta, bool bInInstant)
    {
        Changes.push_back({InCurrent.UID, InCurrent.Amount, InDelta, bInInstant});
    }

    ItemStore& Store;
    std::vector<Change> Changes;
};

TEST(ItemStoreTest, AddingMakesTheMapsOnceAndStacksOntoTheFirstItem)
{
    ItemStore Store;
    Recorder Heard(Store);
    Item Soft("Resource", "SOFT", 100, 0);
    Store.Add(Soft, false);
    Soft.Amount = 1;
    ASSERT_NE(Store.Get("Resource", "SOFT"), nullptr);
    EXPECT_EQ(Store.Get("Resource", "SOFT")->Amount, 100) << "the store keeps its own copy";
    ASSERT_EQ(Heard.Changes.size(), 1u);
    EXPECT_EQ(Heard.Changes[0].Amount, 100);
    EXPECT_EQ(Heard.Changes[0].Delta, 100);

    Store.Add(Item("FightEntry", "FE_ONE", 1, 1), true);
    Store.Add(Item("FightEntry", "FE_ONE", 1, 3), true);
    // Stacking adds up Amount only, 1 + 1 = 2; MaxAmount stays at the first item's 1 and ignores
    // the 3 that came later.
    EXPECT_EQ(*Store.Get("FightEntry", "FE_ONE"), Item("FightEntry", "FE_ONE", 2, 1));
    EXPECT_TRUE(Heard.Changes.back().bInstant);

    Store.Add(std::vector<Item>{Item("Consumable", "HEAL", 2, 0), Item("Consumable", "HEAL", 3, 0)}, false);
    EXPECT_EQ(Store.Get("Consumable", "HEAL")->Amount, 5);
    // One event for SOFT, two for FE_ONE and one for each entry of the list: the two HEAL entries
    // share a stack but not an event.
    EXPECT_EQ(Heard.Changes.size(), 5u);
}

TEST(ItemStoreTest, AmountsSaturateInsteadOfWrapping)
{
    constexpr int Max = std::numeric_limits<int>::max();
    ItemStore Store;
    Store.Add(Item("Resource", "SOFT", Max - 5, 0), false);
    // Max - 5 + 100 would pass the limit by 95, which is signed overflow in C++, so the sum has to
    // be clamped before it is formed in an int.
    Store.Add(Item("Resource", "SOFT", 100, 0), false);
    EXPECT_EQ(Store.Get("Resource", "SOFT")->Amount, Max);

    // The result takes kind and id from the left operand, even when the right one names another
    // item, and both numbers are combined.
    EXPECT_EQ(Item("Unit", "U_ONE", 2, 3) + Item("Unit", "U_TWO", 1, 4), Item("Unit", "U_ONE", 3, 7));
    // Subtraction does not stop at zero: 3 - 4 gives -1. Only the limits of int clamp it.
    EXPECT_EQ(Item("Unit", "U_ONE", 2, 3) - Item("Unit", "U_TWO", 1, 4), Item("Unit", "U_ONE", 1, -1));
    EXPECT_EQ((Item("A", "B", Max, 0) + Item("A", "B", 1, 0)).Amount, Max);
    EXPECT_EQ((Item("A", "B", std::numeric_limits<int>::min(), 0) - Item("A", "B", 1, 0)).Amount,
              std::numeric_limits<int>::min());
}

TEST(ItemStoreTest, FailedRemovalsChangeNothingAndReportWhatIsMissing)
{
    struct Case
    {
        const char* Type;
        const char* UID;
        int Amount;
        int Remained;
    };
    // After a failure Remained holds what could not be taken: 150 asked of 100 leaves 50. For a
    // negative amount, an unknown stack or an empty kind or id, the whole request comes back, so
    // -10 stays -10.
    const Case Cases[] = {{"Resource", "SOFT", 150, 50}, // the shortfall
                          {"Resource", "SOFT", -10, -10}, {"Resource", "HARD", 5, 5},
                          {"Consumable", "SOFT", 5, 5},   {"", "SOFT", 5, 5},
                          {"Resource", "", 5, 5}};
    for (const Case& C : Cases)
    {
        ItemStore Store;
        Store.Add(Item("Resource", "SOFT", 100, 0), false);
        Recorder Heard(Store);
        Item Remained;
        EXPECT_FALSE(Store.Remove(C.Type, C.UID, C.Amount, Remained, false, true)) << C.UID << " " << C.Amount;
        // Kind and id are those of the request, including empty ones, not those of a stored stack.
        EXPECT_EQ(Remained, Item(C.Type, C.UID, C.Remained, 0));
        EXPECT_EQ(Store.Get("Resource", "SOFT")->Amount, 100);
        EXPECT_TRUE(Heard.Changes.empty());
    }
    ItemStore Empty;
    Item Remained;
    EXPECT_FALSE(Empty.Remove(Item("Resource", "SOFT", 1, 0), Remained, false, false));
    EXPECT_EQ(Remained.Amount, 1);
}

TEST(ItemStoreTest, RemovingAllRaisesTheEventAtZeroThenDeletesTheStackOnlyWhenAsked)
{
    ItemStore Store;
    Store.Add(Item("Resource", "SOFT", 100, 0), false);
    Store.Add(Item("Consumable", "HEAL", 1, 0), false);
    Store.Add(Item("Consumable", "BOMB", 1, 0), false);
    Recorder Heard(Store);
    Item Remained;

    ASSERT_TRUE(Store.Remove("Resource", "SOFT", 100, Remained, true, false));
    EXPECT_EQ(Remained.Amount, 0);
    // Asking for an amount of 0 tells a stack held at 0 from one that does not exist.
    EXPECT_TRUE(Store.Has("Resource", "SOFT", 0)) << "kept at 0 without bRemoveIfZero";

    Store.Add(Item("Resource", "SOFT", 100, 0), false);
    Heard.Changes.clear();
    ASSERT_TRUE(Store.Remove("Resource", "SOFT", 100, Remained, true, true));
    // The event comes before the deletion, so the listener can still read the stack, already at 0,
    // together with the delta of -100.
    ASSERT_EQ(Heard.Changes.size(), 1u);
    EXPECT_EQ(Heard.Changes[0].Amount, 0);
    EXPECT_EQ(Heard.Changes[0].Delta, -100);
    EXPECT_EQ(Store.Get("Resource"), nullptr) << "the kind goes with its last stack";

    ASSERT_TRUE(Store.Remove("Consumable", "HEAL", 1, Remained, true, true));
    ASSERT_NE(Store.Get("Consumable"), nullptr) << "the kind stays while it holds another stack";
    EXPECT_EQ(Store.Get("Consumable", "HEAL"), nullptr);

    Store.Add(Item("Consumable", "HEAL", 3, 0), false);
    // On success Remained is what the stack still holds, 3 - 2 = 1, whereas after a failure it is
    // the shortfall.
    ASSERT_TRUE(Store.Remove("Consumable", "HEAL", 2, Remained, false, true));
    EXPECT_EQ(Remained.Amount, 1) << "success reports what is left";
}

TEST(ItemStoreTest, RemovingAListTakesEachIndependently)
{
    ItemStore Store;
    Store.Add(Item("Resource", "SOFT", 10, 0), false);
    Store.Add(Item("Consumable", "HEAL", 1, 0), false);
    Recorder Heard(Store);
    std::vector<Item> Remained;
    // Entries are taken in order: 10 - 4 leaves 6, HEAL falls 4 short and is left at 1, then 6 - 6
    // leaves 0. The failed entry neither undoes the first nor stops the third, and the list form
    // deletes a stack that reaches 0.
    Store.Remove({Item("Resource", "SOFT", 4, 0), Item("Consumable", "HEAL", 5, 0), Item("Resource", "SOFT", 6, 0)},
                 Remained, true);
    EXPECT_EQ(Remained, (std::vector<Item>{Item("Resource", "SOFT", 6, 0), Item("Consumable", "HEAL", 4, 0),
                                           Item("Resource", "SOFT", 0, 0)}));
    EXPECT_EQ(Store.Get("Resource"), nullptr);
    EXPECT_EQ(Store.Get("Consumable", "HEAL")->Amount, 1);
    // Only the two successful entries raise an event.
    ASSERT_EQ(Heard.Changes.size(), 2u);
    EXPECT_TRUE(Heard.Changes[0].bInstant);
}

TEST(ItemStoreTest, ListenersThatChangeTheStoreLeaveTheLiveStackValidForTheOthers)
{
    ItemStore Store;
    Store.Add(Item("Unit", "U_ONE", 1, 0), false);
    int SeenByLast = 0;
    bool bChanged = false;
    const int Grow =
        Store.EventOnItemChanged.Add(nullptr,
                                     [&](Item& InCurrent, int, bool)
                                     {
                                         // The changes below raise nested events that come back
                                         // into this listener. The id test ignores the added
                                         // stacks, and bChanged stops the removal of U_ONE from
                                         // starting the whole sequence again.
                                         if (InCurrent.UID != "U_ONE" || std::exchange(bChanged, true))
                                             return;
                                         // Adding this many stacks while InCurrent is in use would
                                         // leave it dangling if growth moved the existing stacks.
                                         for (int I = 0; I < 64; ++I)
                                             Store.Add(Item("Unit", "U_X" + std::to_string(I), 1, 0), true);
                                         Item Gone;
                                         Store.Remove("Unit", "U_ONE", InCurrent.Amount, Gone, true, true);
                                     });
    Store.EventOnItemChanged.Add(nullptr,
                                 [&](Item& InCurrent, int, bool)
                                 {
                                     // The offset of 100 tells an amount of 0 from a listener that
                                     // was never called. U_ONE goes from 1 to 2, the first
                                     // listener removes both, and this one records 0 + 100.
                                     if (InCurrent.UID == "U_ONE")
                                         SeenByLast = InCurrent.Amount + 100;
                                 });
    Store.Add(Item("Unit", "U_ONE", 1, 0), false);
    Store.EventOnItemChanged.RemoveById(Grow);
    EXPECT_EQ(SeenByLast, 100) << "the last listener sees the stack the first one emptied";
    EXPECT_EQ(Store.Get("Unit", "U_ONE"), nullptr);
    EXPECT_EQ(Store.Get("Unit")->Size(), 64u);
}

TEST(ItemStoreTest, HasAndGetNeedAKindAndAnId)
{
    ItemStore Store;
    EXPECT_FALSE(Store.Has("Resource", "SOFT", 0));
    EXPECT_EQ(Store.Get("Resource"), nullptr);
    Store.Add(Item("Resource", "SOFT", 5, 0), false);
    // The comparison is inclusive: 5 held satisfies a request for 5 but not for 6.
    EXPECT_TRUE(Store.Has(Item("Resource", "SOFT", 5, 0)));
    EXPECT_FALSE(Store.Has(Item("Resource", "SOFT", 6, 0)));
    EXPECT_FALSE(Store.Has("", "SOFT", 0));
    EXPECT_EQ(Store.Get("", "SOFT"), nullptr);
    EXPECT_EQ(Store.Get("Resource", ""), nullptr);
    EXPECT_EQ(Store.Get(""), nullptr);

    Recorder Heard(Store);
    // Clearing empties the store without raising change events, so a listener that mirrors the
    // store is not told.
    Store.Clear();
    EXPECT_FALSE(Store.Has("Resource", "SOFT", 0));
    EXPECT_TRUE(Heard.Changes.empty());
}

TEST(ItemStoreTest, ACopyHasItsOwnStacksAndNoListeners)
{
    ItemStore Store;
    Store.Add(Item("Resource", "SOFT", 5, 0), false);
    Recorder Heard(Store);
    ItemStore Copy = Store;
    Copy.Add(Item("Resource", "SOFT", 5, 0), false);
    EXPECT_EQ(Copy.Get("Resource", "SOFT")->Amount, 10);
    EXPECT_EQ(Store.Get("Resource", "SOFT")->Amount, 5);
    EXPECT_TRUE(Heard.Changes.empty());
}

TEST(ItemStoreTest, TheRecordHoldsTheStacksByKindAndIdAndSurvivesNullStacks)
{
    ItemStore Store;
    // A store that never received an item writes null, not an empty object, as its map is made by
    // the first Add.
    EXPECT_EQ(Engine::ToJsonText(Store), R"({"Data":null})");
    Store.Add(Item("Resource", "SOFT", 5, 0), false);
    Store.Add(Item("Unit", "U_ONE", 1, 2), false);
    EXPECT_EQ(Engine::ToJsonText(Store), R"({"Data":{"Resource":{"SOFT":{"Type":"Resource","UID":"SOFT","Amount":5,)"
                                         R"("MaxAmount":0}},"Unit":{"U_ONE":{"Type":"Unit","UID":"U_ONE","Amount":1,)"
                                         R"("MaxAmount":2}}}})");

    ItemStore Read;
    // FromJsonText returns an error or nothing, so false means the text was read.
    ASSERT_FALSE(Engine::FromJsonText(R"({"Data":{"Resource":{"SOFT":null}}})", Read));
    EXPECT_FALSE(Read.Has("Resource", "SOFT", 0));
    Item Remained;
    // A null stack counts as missing, so even removing 0 fails; the Add after it puts a real stack
    // in its place.
    EXPECT_FALSE(Read.Remove("Resource", "SOFT", 0, Remained, false, true));
    Read.Add(Item("Resource", "SOFT", 3, 0), false);
    EXPECT_EQ(Read.Get("Resource", "SOFT")->Amount, 3);
}

TEST(ItemTest, TextNamesKindIdAndNumbers)
{
    EXPECT_EQ(Item("Resource", "SOFT", 100, 0).ToString(), "Item: Resource/SOFT [100/0]");
    EXPECT_EQ(Item().ToString(), "Item: / [0/0]");
}

} // namespace
