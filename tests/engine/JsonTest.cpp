/*
 * Checks that described types turn into JSON text and back, and that failures say where they
 * happened. A type lists its fields once in Describe, and both directions work from that list. The
 * last test reads a component through its registered type instead, where object references are
 * collected by the reader and looked up later by a resolver.
 */
#include "engine/core/JsonFields.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

enum class EKind
{
    None,
    First,
    Second
};

struct Leaf
{
    std::string Type;
    int Amount = 0;
    static void Describe(Fields<Leaf>& InFields) { InFields.Add("Type", &Leaf::Type).Add("Amount", &Leaf::Amount); }
};

// The defaults are part of the tests: they appear in the expected text and must survive a read
// that does not mention them.
struct Record
{
    int Count = 3;
    float Ratio = 0.85f;
    float Whole = 1.0f;
    EKind Kind = EKind::Second;
    std::vector<glm::ivec2> Cells{{3, 4}};
    OrderedMap<std::string, Leaf> ById;
    std::shared_ptr<Leaf> Missing;
    std::vector<std::shared_ptr<Leaf>> Entries;
    int Doubled() const { return Count * 2; }

    // The order of these calls is the order of the written keys. Doubled is computed, so it is
    // written but skipped when read.
    static void Describe(Fields<Record>& InFields)
    {
        InFields.Add("Count", &Record::Count)
            .Add("Ratio", &Record::Ratio)
            .Add("Whole", &Record::Whole)
            .Add("Kind", &Record::Kind)
            .Add("Cells", &Record::Cells)
            .Add("ById", &Record::ById)
            .Add("Missing", &Record::Missing)
            .Add("Entries", &Record::Entries)
            .AddReadOnly("Doubled", &Record::Doubled);
    }
};

// The map keeps insertion order, so zeta comes before alpha. An enum is written as its number, a
// whole float keeps its decimal, a null pointer becomes null, and a vector carries its length: 5
// for (3, 4).
TEST(JsonTest, RecordsWriteCompactInListedOrderWithShortestFloats)
{
    Record R;
    R.ById["zeta"] = {"Resource", 5};
    R.ById["alpha"] = {"Unit", 1};
    EXPECT_EQ(ToJsonText(R), R"({"Count":3,"Ratio":0.85,"Whole":1.0,"Kind":2,"Cells":[{"x":3,"y":4,"magnitude":5.0}],)"
                             R"("ById":{"zeta":{"Type":"Resource","Amount":5},"alpha":{"Type":"Unit","Amount":1}},)"
                             R"("Missing":null,"Entries":[],"Doubled":6})");
}

// The incoming magnitude of 8 does not fit (1, 2) and is ignored. The array read replaces the
// default cell rather than adding to it, and a null element becomes an empty pointer.
TEST(JsonTest, ReadingMatchesByNameIgnoresUnknownAndReadOnlyAndKeepsDefaults)
{
    Record R;
    const auto Failure = FromJsonText(
        R"({"Doubled":99,"Extra":{"a":1},"Count":7,"Cells":[{"x":1,"y":2,"magnitude":8.0}],"Entries":[null,{"Amount":2}]})",
        R);
    ASSERT_FALSE(Failure) << *Failure;
    EXPECT_EQ(R.Count, 7);
    EXPECT_FLOAT_EQ(R.Ratio, 0.85f);
    EXPECT_EQ(R.Cells, (std::vector<glm::ivec2>{{1, 2}}));
    ASSERT_EQ(R.Entries.size(), 2u);
    EXPECT_EQ(R.Entries[0], nullptr);
    EXPECT_EQ(R.Entries[1]->Amount, 2);
}

TEST(JsonTest, WrongTypesAndBadTextFailWithAPath)
{
    struct Case
    {
        const char* Text;
        const char* Says;
    };
    // The second number is beyond what a 32-bit int can hold and must be refused, not wrapped. The
    // path of a nested failure includes the map key.
    const Case Cases[] = {{R"({"Count":"seven"})", "/Count: expected an integer"},
                          {R"({"Count":99999999999})", "/Count: integer out of range"},
                          {R"({"ById":{"a":{"Amount":true}}})", "/ById/a/Amount"},
                          {R"({"Count":)", "not JSON"},
                          {R"([1,2])", "expected an object"}};
    for (const Case& C : Cases)
    {
        Record R;
        const auto Failure = FromJsonText(C.Text, R);
        ASSERT_TRUE(Failure) << C.Text;
        EXPECT_NE(Failure->find(C.Says), std::string::npos) << *Failure;
    }
}

TEST(JsonTest, PlainValuesAreBareJson)
{
    EXPECT_EQ(ToJsonText(0), "0");
    int Value = 5;
    // The result holds the failure message, so an empty one means success.
    ASSERT_FALSE(FromJsonText("0", Value));
    EXPECT_EQ(Value, 0);
    const DateTime Stamp = *DateTime::FromParts(2026, 12, 29, 18, 30, 5, EDateTimeKind::Utc);
    EXPECT_EQ(ToJsonText(Stamp), "\"2026-12-29T18:30:05Z\"");
    DateTime Back;
    ASSERT_FALSE(FromJsonText("\"2026-12-29T18:30:05Z\"", Back));
    EXPECT_EQ(Back, Stamp);
    EXPECT_EQ(Back.Kind(), EDateTimeKind::Utc);
}

class Lamp : public Component
{
public:
    float FlickerSeconds = 0.4f;
    Ref<Object> Glow;
    static void Describe(Fields<Lamp>& InFields)
    {
        InFields.Add("FlickerSeconds", &Lamp::FlickerSeconds).Add("Glow", &Lamp::Glow);
    }
};

// Root must be set before the reader resolves anything, as paths are looked up from it.
struct RootResolver : ReferenceResolver
{
    Object* Root = nullptr;
    Object* ResolveObject(std::string_view InPath) override { return Root->Find(InPath); }
};

// References are read as text first and become pointers in ResolveAll, so Glow is checked only
// after that call.
TEST(JsonTest, StrictReadsNameTheFileAndPathAndResolveReferencesLater)
{
    ComponentTypes::Register<Lamp>("Lamp");
    const ComponentType* Type = ComponentTypes::Find("Lamp");
    ASSERT_NE(Type, nullptr);
    World W;
    Object& Root = W.Create("Root");
    Object& Glow = W.Create("Glow", &Root);
    Lamp& L = static_cast<Lamp&>(Root.Attach(Type->Make()));

    JsonReader Reader("lamp.json", true);
    EXPECT_TRUE(Type->Read(L, Json::parse(R"({"FlickerSeconds":2,"Glow":"Glow"})"), Reader));
    RootResolver Resolver;
    Resolver.Root = &Root;
    Reader.ResolveAll(Resolver);
    EXPECT_TRUE(Reader.Ok()) << Reader.FirstError();
    EXPECT_EQ(L.Glow.Get(), &Glow);
    EXPECT_FLOAT_EQ(L.FlickerSeconds, 2.0f);

    // A strict reader reports the unknown field while reading, and the reference that leads
    // nowhere when resolving, which fixes the order of the two errors. The fresh reader starts
    // with an empty error list.
    JsonReader Bad("lamp.json", true);
    Type->Read(L, Json::parse(R"({"Flicker":1,"Glow":"Nowhere"})"), Bad);
    Bad.ResolveAll(Resolver);
    ASSERT_EQ(Bad.ErrorList().size(), 2u);
    EXPECT_EQ(Bad.ErrorList()[0], "lamp.json: /Flicker: unknown field");
    EXPECT_EQ(Bad.ErrorList()[1], "lamp.json: /Glow: no object at \"Nowhere\"");
}

} // namespace
