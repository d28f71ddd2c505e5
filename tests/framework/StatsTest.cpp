/*
 * Exercises Stats, a component that keeps named numbers and texts in one record under a save key.
 * BeginPlay must come first: it loads the record or creates one with starter entries, and the
 * getters and setters work on it in memory until Save writes it. Numbers are held as floats and
 * dates as texts, which the rounding and parsing cases here turn on.
 */
#include "FrameworkWorld.h"

#include "framework/economy/Stats.h"
#include "framework/persistence/Persistence.h"

namespace
{
using namespace Tamblo;
using TambloTest::FrameworkWorld;

class StatsTest : public FrameworkWorld
{
protected:
    Stats& Make() { return W->Create("Stats").Add<Stats>(); }
};

TEST_F(StatsTest, ANewRecordHoldsItsStarterEntries)
{
    Stats& S = Make();
    S.BeginPlay("DefaultStatsSaveKey");
    EXPECT_EQ(S.Get_INT("SomeNumber"), 123);
    EXPECT_EQ(S.Get_STR("DateTime_Created"), "06/01/2026 12:00:00") << "UTC, as general date text";
    EXPECT_EQ(S.Get_DT("DateTime_Created"), *Engine::DateTime::FromParts(2026, 6, 1, 12, 0));
    EXPECT_FALSE(Prefs->Has("DefaultStatsSaveKey_cr")) << "saved only when told";
}

TEST_F(StatsTest, NumbersAreFloatsReadBackHalfToEven)
{
    Stats& S = Make();
    S.BeginPlay("Key");
    EXPECT_EQ(S.Set_INT("CombatsTotal", 7), 7);
    S.Set_FLOAT("Half", 2.5f);
    S.Set_FLOAT("OddHalf", 3.5f);
    EXPECT_EQ(S.Get_INT("Half"), 2);
    EXPECT_EQ(S.Get_INT("OddHalf"), 4);
    // Out of int range, so the read is clamped to the largest int instead of overflowing.
    S.Set_FLOAT("Huge", 1e30f);
    EXPECT_EQ(S.Get_INT("Huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(S.Set_INT("Exact", 16777217), 16777216) << "past 2^24 a float loses the last unit";
    EXPECT_EQ(S.Get_INT("Missing"), 0);
    EXPECT_EQ(S.Get_STR("Missing"), "");
    EXPECT_EQ(S.Get_DT("Missing"), Engine::DateTime());
    // An empty name stores nothing, and the setter answers with the default instead of 5.
    EXPECT_EQ(S.Set_INT("", 5), 0);
    EXPECT_FLOAT_EQ(S.MyStats->DeltaStat("CombatsTotal", 1), 8.0f);
}

TEST_F(StatsTest, DatesAreGeneralTextsAndBadOnesReadAsTheZeroDate)
{
    Stats& S = Make();
    S.BeginPlay("Key");
    const Engine::DateTime When = *Engine::DateTime::FromParts(2026, 12, 31, 23, 59, 58);
    EXPECT_EQ(S.Set_DT("Shown", When), When);
    EXPECT_EQ(S.Get_STR("Shown"), "12/31/2026 23:59:58");
    // Dates share the text entries, so a plain text written under the same name replaces the date.
    S.Set_STRING("Shown", "yesterday");
    EXPECT_EQ(S.Get_DT("Shown"), Engine::DateTime());
}

TEST_F(StatsTest, TheRecordSurvivesARestartAndNothingIsStoredBeforeBeginPlay)
{
    Stats& Early = Make();
    EXPECT_EQ(Early.Set_INT("CombatsWin", 3), 0);
    EXPECT_EQ(Early.Set_STRING("Name", "x"), "");
    EXPECT_EQ(Early.Set_DT("When", Engine::DateTime::Now()), Engine::DateTime());
    // With no record yet, Save must not create one.
    Early.Save();
    EXPECT_FALSE(Early.MyStats.has_value());

    Early.BeginPlay("DefaultStatsSaveKey");
    Early.Set_INT("CombatsWin", 3);
    Early.Save();
    // Later is a new component, so its 3 can only come from the record saved above.
    StartWorld();
    Stats& Later = Make();
    Later.BeginPlay("DefaultStatsSaveKey");
    EXPECT_EQ(Later.Get_INT("CombatsWin"), 3);
    EXPECT_EQ(Later.Get_INT("SomeNumber"), 123);
    EXPECT_EQ(Later.MySaveKey, "DefaultStatsSaveKey");
    EXPECT_EQ(
        Engine::ToJsonText(*Later.MyStats),
        R"({"FloatData":{"SomeNumber":123.0,"CombatsWin":3.0},"StringData":{"DateTime_Created":"06/01/2026 12:00:00"}})");
}

TEST_F(StatsTest, AnUnreadableOrNullRecordStartsANewOne)
{
    Persistence::SaveEncrypted("Key", std::string("not stats"));
    Stats& S = Make();
    S.BeginPlay("Key");
    EXPECT_EQ(S.Get_INT("SomeNumber"), 123);
    EXPECT_EQ(Errors().size(), 1u);

    Prefs->SetString("Null", "null");
    S.BeginPlay("Null");
    EXPECT_EQ(S.Get_INT("SomeNumber"), 123);
    // Still the one error from the unreadable record: the second start adds none.
    EXPECT_EQ(Errors().size(), 1u);
}

} // namespace
