/*
 * Loads templates by address through a Catalogue, instantiates them in a World and compares the
 * resulting object tree, or the logged error lines, with what the content folder should yield. The
 * fixture registers the probe component types before each test, and its Make method joins loading
 * and instantiating into one call that gives null on failure. The tests of good templates inspect
 * fields, references and callbacks, while those of broken ones compare log text, so a reworded
 * message breaks them.
 */
#include "ContentProbes.h"
#include "LogCapture.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using namespace Testing;

class TemplateTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterContentProbes(); }

    Object* Make(const std::string& InAddress, Object* InParent = nullptr)
    {
        // Loaded keeps the template only for this call, so the returned object has to stand on its
        // own afterwards.
        std::shared_ptr<const Template> Loaded = Assets.LoadTemplate(InAddress);
        return Loaded ? Assets.InstantiateNow(*Loaded, InParent) : nullptr;
    }

    // Declared before Assets, because members are initialised in this order and Install needs a
    // constructed world.
    World TheWorld;
    Catalogue& Assets = Catalogue::Install(TheWorld, ContentFolder());
};

TEST_F(TemplateTest, ExtendingMergesTheDerivedValuesOverTheBase)
{
    Object* Captain = Make("Test/Derived.prefab");
    ASSERT_NE(Captain, nullptr);
    EXPECT_EQ(Captain->Name(), "Captain");
    EXPECT_EQ(Captain->Tags, std::vector<std::string>{"Unit"});
    EXPECT_EQ(Captain->Layer, 2);

    const Beacon* Light = Captain->Find<Beacon>();
    ASSERT_NE(Light, nullptr);
    // The base holds 0.5 here, as the plain Unit further down shows.
    EXPECT_FLOAT_EQ(Light->FlickerSeconds, 2.0f);
    EXPECT_EQ(Light->Label, "base");
    EXPECT_EQ(Light->Offset, glm::vec3(1, 2, 9)) << "one axis overridden, the others inherited";
    EXPECT_EQ(Light->Glow.Get(), Captain->Find("Body/Glow"));
    EXPECT_EQ(Light->Tally.Get(), Captain->Find("Body")->Find<Counter>());

    const Counter* Own = Captain->Find<Counter>();
    ASSERT_NE(Own, nullptr) << "a component added by the derived template";
    EXPECT_EQ(Own->Count, 7);
    EXPECT_FALSE(Own->IsEnabled());

    Object* Body = Captain->Find("Body");
    ASSERT_NE(Body, nullptr);
    EXPECT_EQ(Body->LocalPosition, glm::vec3(0, 1, 0));
    EXPECT_EQ(Body->Find<Counter>()->Count, 3);
    EXPECT_EQ(Body->Find<Counter>()->Steps, (std::vector<int>{1, 2}));
    ASSERT_EQ(Body->Children().size(), 2u);
    EXPECT_FALSE(Body->Child("Glow")->IsActiveSelf());
    EXPECT_EQ(Body->Child("Hat")->Layer, 5);

    std::vector<std::string> Names;
    for (const Object* Child : Captain->Children())
        Names.push_back(Child->Name());
    EXPECT_EQ(Names, (std::vector<std::string>{"Body", "Shadow", "Flag"}));
    // A quarter turn about z carries +Y to -X; a 90 read as radians would give about (-0.89,
    // -0.45, 0) instead.
    const glm::vec3 Facing = Captain->Child("Flag")->AxisY();
    EXPECT_NEAR(glm::distance(Facing, glm::vec3(-1, 0, 0)), 0.0f, 1e-5f) << "rotation in degrees about z";

    // The base's own instances are untouched by what the derived one overrode.
    Object* Unit = Make("Test/Base.prefab");
    ASSERT_NE(Unit, nullptr);
    EXPECT_EQ(Unit->Name(), "Unit");
    EXPECT_FLOAT_EQ(Unit->Find<Beacon>()->FlickerSeconds, 0.5f);
    EXPECT_EQ(Unit->Find<Beacon>()->Offset, glm::vec3(1, 2, 3));
    // The counter on the root and the hat come from the derived template alone, so finding either
    // here would mean that merging had written into the shared base.
    EXPECT_EQ(Unit->Find<Counter>(), nullptr);
    EXPECT_EQ(Unit->Find("Body/Hat"), nullptr);
}

TEST_F(TemplateTest, EveryObjectFieldAndReferenceExistsBeforeTheFirstCallback)
{
    Object& Parent = TheWorld.Create("Parent");
    Object* Captain = Make("Test/Derived.prefab", &Parent);
    ASSERT_NE(Captain, nullptr);
    const Beacon* Light = Captain->Find<Beacon>();
    EXPECT_TRUE(Light->bCreated);
    EXPECT_TRUE(Light->bSawGlow);
    // Equals the Count on Body, which Tally refers to, so that field was filled before the
    // beacon's callback ran.
    EXPECT_EQ(Light->SawTally, 3) << "a field of a component further down the tree was already read";
    // Captain, Body, Glow, Hat, Shadow and Flag make the six.
    EXPECT_EQ(Light->SawObjectsInTree, 7) << "the parent and all six objects of the template";
    EXPECT_TRUE(Captain->IsActiveInHierarchy());
    EXPECT_FALSE(Captain->Find("Body/Glow")->IsActiveInHierarchy());
}

TEST_F(TemplateTest, AnInactiveTemplateStaysInactiveAndUncreated)
{
    Object* Hidden = Make("Test/Hidden.prefab");
    ASSERT_NE(Hidden, nullptr);
    EXPECT_EQ(Hidden->Name(), "Hidden") << "a nameless root is named after its address";
    EXPECT_FALSE(Hidden->IsActiveSelf());
    EXPECT_FALSE(Hidden->Find<Beacon>()->bCreated);
}

TEST_F(TemplateTest, ATemplateNamedByAFieldLoadsWithItsHolder)
{
    Object* Holder = Make("Test/Squad.prefab");
    ASSERT_NE(Holder, nullptr);
    const Squad* Group = Holder->Find<Squad>();
    ASSERT_TRUE(Group->Unit);
    EXPECT_EQ(Group->Unit.Get()->Name(), "Captain");
    EXPECT_EQ(Group->Size, 2);
    // Instantiates straight from the loaded field, with no second lookup by address.
    Object* Member = Assets.InstantiateNow(Group->Unit, Holder);
    ASSERT_NE(Member, nullptr);
    EXPECT_EQ(Member->Parent(), Holder);
    EXPECT_TRUE(Member->Find<Beacon>()->bSawGlow);
}

TEST_F(TemplateTest, ABrokenTemplateFailsWithALineNamingTheFileAndPath)
{
    struct Case
    {
        const char* Address;
        const char* Line;
    };
    // A line gives the content file, then the path inside its JSON if there is one, then the
    // reason. A child appears in the path by its index, as in /Children/0.
    const Case Cases[] = {
        {"Bad/UnknownComponent.prefab", "bad/UnknownComponent.json: /Components/Beakon: unknown component type"},
        {"Bad/UnknownField.prefab", "bad/UnknownField.json: /Children/0/Components/Beacon/Flicker: unknown field"},
        {"Bad/UnknownKey.prefab", "bad/UnknownKey.json: /Childs: unknown field"},
        {"Bad/WrongType.prefab",
         "bad/WrongType.json: /Components/Beacon/FlickerSeconds: expected a number, found string"},
        {"Bad/WrongNodeType.prefab", "bad/WrongNodeType.json: /Layer: expected an integer, found string"},
        {"Bad/Dangling.prefab", "bad/Dangling.json: /Components/Beacon/Glow: no object at \"Body/Nowhere\""},
        {"Bad/NoSuchComponent.prefab",
         "bad/NoSuchComponent.json: /Components/Beacon/Tally: \"Body\" has no component of the referenced type"},
        {"Bad/Unnamed.prefab", "bad/Unnamed.json: /Children/0: a child needs a name"},
        {"Bad/MissingBase.prefab", "bad/MissingBase.json: /Extends: no asset at the address \"Test/Nowhere.prefab\""},
        {"Bad/MissingFile.prefab",
         "catalogue.json: no file \"bad/DoesNotExist.json\" for the address \"Bad/MissingFile.prefab\""},
        {"Test/Nowhere.prefab", "catalogue.json: no asset at the address \"Test/Nowhere.prefab\""},
        {"Bad/BrokenUnit.prefab",
         "bad/BrokenUnit.json: /Components/Squad/Unit: no asset at the address \"Test/Nowhere.prefab\""},
    };
    const std::size_t Before = TheWorld.ObjectCount();
    for (const Case& C : Cases)
    {
        // Made anew for each case, so Errors holds the lines of this one alone.
        LogCapture Log;
        EXPECT_EQ(Make(C.Address), nullptr) << C.Address;
        // Comparing the whole vector also demands that one fault logs one line and no follow-up
        // errors.
        EXPECT_EQ(Log.Errors, std::vector<std::string>{C.Line}) << C.Address;
    }
    // Gives any destruction put off to the frame a chance to happen before the count.
    TheWorld.Step(1.0f / 60);
    EXPECT_EQ(TheWorld.ObjectCount(), Before) << "nothing is left of the broken instances";
}

TEST_F(TemplateTest, ErrorsInsideAnotherTemplateNameThatFileAndTheReferencingOne)
{
    struct Case
    {
        const char* Address;
        std::vector<std::string> Lines;
    };
    // The inner file's error comes first, then that of the file referring to it. In the cycle,
    // Cycle extends CycleBack, which extends Cycle again, so CycleBack closes the loop and is
    // named first.
    const Case Cases[] = {
        {"Bad/BrokenBase.prefab",
         {"bad/UnknownKey.json: /Childs: unknown field",
          "bad/BrokenBase.json: /Extends: the template \"Bad/UnknownKey.prefab\" has errors"}},
        {"Bad/Cycle.prefab",
         {"bad/CycleBack.json: /Extends: \"Bad/Cycle.prefab\" extends itself",
          "bad/Cycle.json: /Extends: the template \"Bad/CycleBack.prefab\" has errors"}},
    };
    for (const Case& C : Cases)
    {
        LogCapture Log;
        EXPECT_EQ(Make(C.Address), nullptr) << C.Address;
        EXPECT_EQ(Log.Errors, C.Lines) << C.Address;
    }

    LogCapture Log;
    EXPECT_EQ(Make("Bad/NotJson.prefab"), nullptr);
    ASSERT_EQ(Log.Errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the parser's wording free.
    EXPECT_EQ(Log.Errors[0].rfind("bad/NotJson.json: parse error at line 2", 0), 0u) << Log.Errors[0];
}

} // namespace
