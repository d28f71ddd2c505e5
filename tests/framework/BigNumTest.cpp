/*
 * Checks the economy's value types: big amounts, the store that holds them by UID, items with an
 * optional price, and the item table read from JSON. Amounts have no fixed width and may fall
 * below zero. The store reports each accepted change to its listeners, while refused calls change
 * nothing. Log sinks stand in where the only sign of a refusal is a message.
 */
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "framework/economy/BigNumStore.h"
#include "framework/economy/ItemWithPrice.h"
#include "framework/economy/ItemsSO.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace Tamblo;

// The coefficient is rounded to whole hundredths, multiplied in integers and divided by 100, which
// drops the fraction.
TEST(BigNumTest, ACoefficientScalesToHundredthsAndDividesTowardZero)
{
    struct Case
    {
        const char* Amount;
        float Coef;
        const char* Result;
    };
    // 7 x 0.333 becomes 7 x 33 = 231, and 231 / 100 gives 2. The negative case gives -2 and not
    // -3, because division goes toward zero. NaN counts as zero, and the last amount is far beyond
    // 64 bits, so a detour through a built-in type would show.
    const Case Cases[] = {{"1000", 1.0f, "1000"},
                          {"1000", 1.5f, "1500"},
                          {"7", 0.333f, "2"},
                          {"-7", 0.333f, "-2"},
                          {"10", 0.125f, "1"}, // 12.5 hundredths round to 12
                          {"10", std::numeric_limits<float>::quiet_NaN(), "0"},
                          {"123456789012345678901234567890", 2.0f, "246913578024691357802469135780"}};
    for (const Case& C : Cases)
    {
        BigNum N("SOFT", BigNum::Integer(C.Amount));
        N.ApplyCoef(C.Coef);
        EXPECT_EQ(N.Amount.str(), C.Result) << C.Amount << " x " << C.Coef;
    }
    EXPECT_EQ(BigNum().ToString(), "BigNum [ None , 0 ]");
}

TEST(BigNumTest, TheStoreAddsRemovesBelowZeroAndReportsEachChange)
{
    BigNumStore Store;
    std::vector<std::pair<std::string, std::string>> Heard;
    // Copies both amounts as text at the time of the call: the new total first, then the signed
    // change.
    Store.EventOnBigNumChange.Add(nullptr, [&](const BigNum& InCurrent, const BigNum& InDelta)
                                  { Heard.emplace_back(InCurrent.Amount.str(), InDelta.Amount.str()); });
    std::vector<std::string> Errors;
    // The sink holds a reference to the local Errors, so it has to be removed before the test
    // ends. The checks in between are EXPECTs, which do not return early.
    const int Sink = Engine::Log::AddSink([&](const Engine::LogLine& InLine) { Errors.push_back(InLine.Text); });

    EXPECT_FALSE(Store.Remove(BigNum("GEMS", 1))) << "nothing stored yet";
    // An amount without a UID is refused and raises no event.
    EXPECT_FALSE(Store.Add(BigNum("", 5)));
    EXPECT_TRUE(Store.Add(BigNum("GEMS", BigNum::Integer("100000000000000000000"))));
    EXPECT_TRUE(Store.Add(BigNum("GEMS", 1)));
    EXPECT_TRUE(Store.Has(BigNum("GEMS", BigNum::Integer("100000000000000000001"))));
    // A UID that was never stored is not the same as a zero amount: even asking for 0 fails.
    EXPECT_FALSE(Store.Has(BigNum("COINS", 0)));
    // Takes one more than is there, from 10^20 + 1 down to -1. Remove needs the UID to exist but
    // not the amount to cover it.
    EXPECT_TRUE(Store.Remove(BigNum("GEMS", BigNum::Integer("100000000000000000002"))));
    EXPECT_EQ(Store.Get("GEMS").Amount, -1);
    EXPECT_FALSE(Store.Remove(BigNum("COINS", 1)));

    // Get answers for an unknown UID with zero under that UID, and the size check shows that
    // asking adds no entry.
    const BigNum Unstored = Store.Get("COINS");
    EXPECT_EQ(Unstored.UID, "COINS");
    EXPECT_EQ(Unstored.Amount, 0);
    EXPECT_EQ(Store.BigData.Size(), 1u);
    EXPECT_EQ(Heard,
              (std::vector<std::pair<std::string, std::string>>{{"100000000000000000000", "100000000000000000000"},
                                                                {"100000000000000000001", "1"},
                                                                {"-1", "-100000000000000000002"}}));
    // Remove fails twice above, on the empty store and on a missing UID, yet one message is
    // expected.
    EXPECT_EQ(Errors, (std::vector<std::string>{"Unable remove BigNum -> there is no such number!"}));
    Engine::Log::RemoveSink(Sink);
}

TEST(ItemWithPriceTest, SumsKeepTheLeftCost)
{
    ItemWithPrice Squad("FightEntry", "FE_ONE", 2);
    EXPECT_EQ(Squad.Data, Item("FightEntry", "FE_ONE", 2, 0));
    EXPECT_FALSE(Squad.Cost.has_value());
    Squad.Cost = Item("Resource", "SOFT", 50, 0);
    ItemWithPrice Other("FightEntry", "FE_TWO", 3);
    Other.Data.MaxAmount = 1;
    // Type, UID and cost come from the left operand: 2 + 3 = 5 under FE_ONE, with the price of
    // Squad.
    const ItemWithPrice Sum = Squad + Other;
    EXPECT_EQ(Sum.Data, Item("FightEntry", "FE_ONE", 5, 1));
    EXPECT_EQ(Sum.Cost, Squad.Cost);
    EXPECT_EQ((Other - Squad).Data, Item("FightEntry", "FE_TWO", 1, 1));
    // The same rule seen from the other side: Other has no price, so the result has none, although
    // Squad on the right does.
    EXPECT_FALSE((Other - Squad).Cost.has_value());
    EXPECT_EQ(Sum.ToString(), "Item: FightEntry/FE_ONE [5/1]");
}

TEST(ItemsSOTest, TheTableIsBuiltByIdWithTheOverriddenKind)
{
    // Every entry is written with type X, so finding Consumable afterwards proves that the
    // override was applied.
    ItemsSO Asset;
    Engine::JsonReader Reader("items.json", true);
    ASSERT_TRUE(Engine::ReadJson(
        Engine::Json::parse(R"({"OverrideItemsType":"Consumable","WithCost":[)"
                            R"({"Data":{"Type":"X","UID":"HEAL","Amount":1,"MaxAmount":0},)"
                            R"("Cost":{"Type":"Resource","UID":"SOFT","Amount":30,"MaxAmount":0}},)"
                            R"({"Data":{"Type":"X","UID":"BOMB","Amount":2,"MaxAmount":0},"Cost":null}]})"),
        Asset, Reader))
        << Reader.FirstError();
    // Reading fills the list only; lookup by UID works once OnLoaded has built the table from it.
    Asset.OnLoaded();
    ASSERT_NE(Asset.Get("HEAL"), nullptr);
    EXPECT_EQ(Asset.Get("HEAL")->Data.Type, "Consumable");
    EXPECT_EQ(Asset.Get("HEAL")->Cost->Amount, 30);
    // A JSON null becomes an absent cost, not a cost of zero.
    EXPECT_FALSE(Asset.Get("BOMB")->Cost.has_value());
    EXPECT_EQ(Asset.Get(""), nullptr);
    EXPECT_EQ(Asset.Get("NONE"), nullptr);

    std::vector<std::string> Errors;
    const int Sink = Engine::Log::AddSink([&](const Engine::LogLine& InLine) { Errors.push_back(InLine.Text); });
    // Loading an empty list is reported in the log and does not throw.
    ItemsSO Empty;
    Empty.OnLoaded();
    EXPECT_EQ(Errors, (std::vector<std::string>{"Empty item list!"}));
    Engine::Log::RemoveSink(Sink);
}

} // namespace
