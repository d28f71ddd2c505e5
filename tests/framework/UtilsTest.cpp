/*
 * Checks the framework's helpers for curves, lists, random picks, angles, texts, node searches,
 * web addresses and screen positions against worked values. Tests of pure functions need no world.
 * Those for nodes and cameras build an Engine::World of their own, while the fixtures derived from
 * FrameworkWorld share its W, its settings and the log lines it captures. Device services are
 * swapped for recording classes set on that world, so a test reads what would have reached the
 * device. Random helpers are checked by bounds, distinctness and coverage over many draws, not by
 * exact picks.
 */
#include "FrameworkWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/camera/Camera.h"
#include "engine/core/Numbers.h"
#include "engine/device/System.h"
#include "framework/core/CubicFunction.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/core/QuadraticFunction.h"
#include "framework/core/Utils.h"

#include <cmath>
#include <limits>
#include <set>

namespace
{
using namespace Tamblo;
namespace Ext = Tamblo::ExtensionMethods;
using TambloTest::FrameworkWorld;

constexpr int IntMax = std::numeric_limits<int>::max();

TEST(CurveTest, RootsFollowTheCasesOfTheCurve)
{
    struct Case
    {
        QuadraticFunction Curve;
        float Value;
        float Root;
    };
    // Each row is a curve, the value to reach and the expected argument. With A at 0 the line is
    // solved: 2x + 1 = 5 gives 2. With A and B both 0 the value itself comes back, 4 for 4. x*x +
    // 5x + 6 = 0 has only the roots -2 and -3 and gives -3, so a result can be negative.
    const Case Cases[] = {{{1, 0, 0}, 9, 3},   {{0, 2, 1}, 5, 2},   {{0, 0, 7}, 4, 4},  {{1, -2, 1}, 0, 1},
                          {{1, 0, -4}, -4, 0}, {{-1, 0, 16}, 0, 4}, {{1, 5, 6}, 0, -3}, {{2, 10, 0}, 0, 0}};
    for (const Case& C : Cases)
        EXPECT_FLOAT_EQ(C.Curve.GetPositiveRootFor(C.Value), C.Root)
            << C.Curve.A << " " << C.Curve.B << " " << C.Curve.C << " for " << C.Value;
    // 2*4 + 3*2 + 4 = 18 for the quadratic, and 8 + 2*4 + 3*2 + 4 = 26 for the cubic.
    EXPECT_FLOAT_EQ((QuadraticFunction{2, 3, 4}).Value(2), 18);
    EXPECT_FLOAT_EQ((CubicFunction{1, 2, 3, 4}).Value(2), 26);
}

TEST(CurveTest, NoRootAndOverflowBecomeSafeInts)
{
    // x*x + 1 never reaches 0, so the root is NaN. Callers get a usable int only by passing it
    // through RoundToInt, which turns NaN into 0.
    const float NoRoot = QuadraticFunction{1, 0, 1}.GetPositiveRootFor(0);
    EXPECT_TRUE(std::isnan(NoRoot));
    EXPECT_EQ(Engine::RoundToInt(NoRoot), 0);
    // 1e30 / 1e-30 is 1e60, beyond float, so the root is infinite and the rounding saturates at
    // IntMax. The cubic below overflows in the same way.
    EXPECT_EQ(Engine::RoundToInt(QuadraticFunction{0, 1e-30f, 0}.GetPositiveRootFor(1e30f)), IntMax);
    EXPECT_EQ(Engine::RoundToInt(CubicFunction{1, 0, 0, 0}.Value(1e20f)), IntMax);
    // Remap does not guard a zero-width source range: 1 / 0 is infinite and 0 / 0 is NaN, and
    // RoundToInt brings each back to a defined int.
    EXPECT_EQ(Engine::RoundToInt(Utils::Remap(3, 2, 2, 0, 10)), IntMax) << "a zero-width range";
    EXPECT_EQ(Engine::RoundToInt(Utils::Remap(2, 2, 2, 0, 10)), 0) << "0 / 0";
}

TEST(ExtensionMethodsTest, SafeAccessGivesTheEmptyValueOutsideTheList)
{
    const std::vector<int> Numbers{4, 5};
    EXPECT_EQ(Ext::GetSafe(Numbers, 1), 5);
    // An index past either end gives the element type's zero value instead of reading outside the
    // list: 0 for int, null for a pointer.
    EXPECT_EQ(Ext::GetSafe(Numbers, -1), 0);
    EXPECT_EQ(Ext::GetSafe(Numbers, 2), 0);
    EXPECT_EQ(Ext::GetSafe(std::vector<std::shared_ptr<Item>>{}, 0), nullptr);
    // The vectors are compared with explicit zeros because a glm vector that is merely
    // default-initialised may hold arbitrary components.
    EXPECT_EQ(Ext::GetSafe(std::array<glm::vec2, 1>{glm::vec2(1, 2)}, 1), glm::vec2(0, 0));
    EXPECT_EQ(Ext::GetSafe(std::vector<glm::vec4>{}, 0), glm::vec4(0, 0, 0, 0));
    EXPECT_TRUE(Ext::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(Ext::IsNullOrEmpty(Numbers));
}

TEST(ExtensionMethodsTest, RandomPicksCoverTheListAndOnlyIt)
{
    EXPECT_EQ(Ext::Random(std::vector<std::string>{}), "");
    EXPECT_EQ(Utils::GetRandomFromList(std::vector<std::shared_ptr<int>>{}), nullptr);
    // With one element there is only one right answer, so a repeated draw would expose an index
    // that sometimes runs past the end.
    for (int I = 0; I < 20; ++I)
        EXPECT_EQ(Ext::Random(std::vector<int>{7}), 7);
    std::set<int> Seen;
    // Both helpers feed one set. With 400 even draws from three values, missing one is practically
    // impossible, and a value from outside the list would make the sets differ.
    for (int I = 0; I < 200; ++I)
    {
        Seen.insert(Ext::Random(std::vector<int>{1, 2, 3}));
        Seen.insert(Utils::GetRandomFromList(std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(Seen, (std::set<int>{1, 2, 3}));
}

TEST(ExtensionMethodsTest, RandomNearStaysInItsRange)
{
    std::set<int> Seen;
    // The candidates around 1 run from -2 up to but not including 4. The floor of 1 cuts them down
    // to 1, 2 and 3.
    for (int I = 0; I < 200; ++I)
        Seen.insert(Ext::RandomNear(1, 3));
    EXPECT_EQ(Seen, (std::set<int>{1, 2, 3}));
    // The floor wins over closeness: -50 give or take 10 lies wholly below 1 and still gives 1.
    EXPECT_EQ(Ext::RandomNear(0, 0), 1);
    EXPECT_EQ(Ext::RandomNear(-50, 10), 1);
    // IntMax + 5 does not fit an int, so the upper end has to stop at IntMax, which is itself
    // excluded. The last check does the same at the lowest int, where subtracting 5 would not fit.
    const int Far = Ext::RandomNear(IntMax, 5);
    EXPECT_GE(Far, IntMax - 5);
    EXPECT_LT(Far, IntMax);
    EXPECT_GE(Ext::RandomNear(std::numeric_limits<int>::min(), 5), 1);
}

TEST(ExtensionMethodsTest, RndNumsAreDistinctAndBounded)
{
    // The arguments are the first value, the excluded end and the count. A count of 0, a reversed
    // range or more values than the range holds gives an empty list: 0 to 3 has only three values
    // for the four asked.
    EXPECT_TRUE(Ext::RndNums(5, 5, 0).empty());
    EXPECT_TRUE(Ext::RndNums(6, 5, 1).empty());
    EXPECT_TRUE(Ext::RndNums(0, 3, 4).empty());
    // When the count equals the width of the range, every value is returned in ascending order.
    EXPECT_EQ(Ext::RndNums(3, 7, 4), (std::vector<int>{3, 4, 5, 6}));
    // The width here is 4294967295. Computed in int it would overflow, and the request could not
    // be judged correctly.
    EXPECT_EQ(Ext::RndNums(std::numeric_limits<int>::min(), IntMax, 2).size(), 2u) << "a span beyond int";

    // The set drops duplicates, so equal sizes prove that the five values differ. InRange includes
    // both ends, hence 19 for an excluded 20.
    const std::vector<int> Some = Ext::RndNums(10, 20, 5);
    EXPECT_EQ(Some.size(), 5u);
    EXPECT_EQ(std::set<int>(Some.begin(), Some.end()).size(), 5u);
    for (int V : Some)
        EXPECT_TRUE(Utils::InRange(V, 10, 19)) << V;

    // The range could supply 150 values, but the number of draws is capped, so a caller may get
    // fewer than it asked for.
    const std::vector<int> Capped = Ext::RndNums(0, 200, 150);
    EXPECT_LE(Capped.size(), 100u) << "at most 100 draws";
    EXPECT_EQ(std::set<int>(Capped.begin(), Capped.end()).size(), Capped.size());
}

TEST(ExtensionMethodsTest, AnglesRunClockwiseFromUpWithinOneTurn)
{
    struct Case
    {
        glm::vec2 V;
        float Degrees;
    };
    // 0 degrees is straight up and the angle grows clockwise. Left is 270 and not -90, and up-left
    // is 315.
    const Case Cases[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{-1, 1}, 315}};
    for (const Case& C : Cases)
        EXPECT_NEAR(Ext::Angle(C.V), C.Degrees, 1e-4f) << C.V.x << "," << C.V.y;
    // This vector lies about 6e-8 degrees left of up. Adding 360 in float rounds to exactly 360,
    // so the result has to be wrapped again to stay below a full turn.
    EXPECT_LT(Ext::Angle({-1e-9f, 1}), 360.0f);
    EXPECT_GE(Ext::Angle({-1e-9f, 1}), 0.0f);

    // Rotate turns the other way from Angle: (1, 0) turned by 90 becomes (0, 1), whose Angle is 0
    // where it was 90 before.
    const glm::vec2 Turned = Ext::Rotate({1, 0}, 90);
    EXPECT_NEAR(Turned.x, 0, 1e-6f);
    EXPECT_NEAR(Turned.y, 1, 1e-6f);
}

TEST(ExtensionMethodsTest, NearInCircleKeepsHeightAndRadius)
{
    for (int I = 0; I < 50; ++I)
    {
        // The point is spread over x and y only. The small margin on the radius allows for float
        // rounding around the centre (10, 20).
        const glm::vec3 P = Ext::NearInCircleRaidus({10, 20, -3}, 2);
        EXPECT_EQ(P.z, -3);
        EXPECT_LE(glm::length(glm::vec2(P.x - 10, P.y - 20)), 2.0001f);
    }
}

TEST(ExtensionMethodsTest, PercentIsRoundedDown)
{
    struct Case
    {
        float Value;
        bool bSymbol;
        const char* Text;
    };
    // Rounding goes towards minus infinity, so -1.1 becomes -2. 0.35f is stored just below 0.35
    // and must still give 35, though its exact product with 100 would round down to 34. NaN
    // becomes 0 and a huge value stops at the largest int.
    const Case Cases[] = {{0.35f, true, "35%"},
                          {1.239f, false, "123"},
                          {0.999f, false, "99"},
                          {-0.011f, false, "-2"},
                          {std::numeric_limits<float>::quiet_NaN(), true, "0%"},
                          {1e20f, false, "2147483647"}};
    for (const Case& C : Cases)
        EXPECT_EQ(Ext::ToPercent(C.Value, C.bSymbol), C.Text) << C.Value;
}

TEST(ExtensionMethodsTest, ItemTestsNeedKindAndIdAndMatchExactly)
{
    const Item Soft("Resource", "SOFT", 1, 0);
    // Only the kind and the id are compared. The amounts, 1 and 0 against 9 and 9, play no part.
    EXPECT_TRUE(Ext::TypeUIDEqual(Soft, Item("Resource", "SOFT", 9, 9)));
    EXPECT_FALSE(Ext::TypeUIDEqual(Soft, Item("resource", "SOFT", 1, 0)));
    // An item without a kind or an id matches nothing, not even an identical item, so two default
    // items are never taken for the same thing.
    EXPECT_FALSE(Ext::TypeUIDEqual(Item("", "", 0, 0), Item("", "", 0, 0)));
    EXPECT_FALSE(Ext::TypeUIDEqual(Item("", "SOFT", 0, 0), Item("", "SOFT", 0, 0)));

    std::vector<Item> List{Item("Unit", "U_ONE", 1, 0), Item("Resource", "SOFT", 2, 0), Item("Resource", "SOFT", 3, 0)};
    // ASSERT stops the test here because the next line dereferences the pointer. Two entries
    // match, and the amount 2 shows that the earlier one is returned.
    ASSERT_NE(Ext::GetFirstWithTypeUID(List, Soft), nullptr);
    EXPECT_EQ(Ext::GetFirstWithTypeUID(List, Soft)->Amount, 2);
    EXPECT_EQ(Ext::GetFirstWithTypeUID(List, Item("Resource", "HARD", 0, 0)), nullptr);

    EXPECT_TRUE(Ext::IsResource(Soft));
    EXPECT_FALSE(Ext::IsLootBox(Soft));
    EXPECT_TRUE(Ext::IsLootBox(Item("LootBox", "BOX", 1, 0)));
    EXPECT_FALSE(Ext::IsResource(Item()));
}

TEST(UtilsTest, TextsOfListsAndStrings)
{
    EXPECT_EQ(Utils::ListToString(std::vector<int>{}), "");
    // Each element is followed by a tab, the last one included, which is why a tab stands before
    // the closing bracket.
    EXPECT_EQ(Utils::ListToString(std::vector<std::string>{"a", "b"}), "( a\tb\t )");
    // A null pointer is skipped together with its tab, so it leaves no gap in the text.
    EXPECT_EQ(Utils::ListToString(std::vector<std::shared_ptr<Item>>{nullptr, std::make_shared<Item>("R", "S", 1, 0)}),
              "( Item: R/S [1/0]\t )");
    EXPECT_EQ(Utils::ListToString(std::vector<float>{0.5f, 2}), "( 0.5\t2\t )");
    EXPECT_EQ(Utils::ListToString(std::vector<const char*>{"a", nullptr, "bc"}), "( a\tbc\t )");

    // Spaces, carriage returns and line feeds go, while the tab stays.
    EXPECT_EQ(Ext::RemoveNewLinesAndSpaces(" a b\r\n c\t"), "abc\t");
    EXPECT_EQ(Utils::RemoveAllWhitespacesAndNewLines(""), "");
    EXPECT_TRUE(Ext::NotNulAndEmpty("x"));
    EXPECT_FALSE(Ext::NotNulAndEmpty(""));

    EXPECT_FALSE(Utils::XorEncryption(u"", 5).has_value());
    // The key 0x7A0041 is cut to 0x0041, so 'K' (0x4B) becomes 0x0A. XOR undoes itself, so a
    // second call with 0x41 restores the text. The letter beyond one byte shows that whole 16-bit
    // units are handled.
    const std::u16string Secret = *Utils::XorEncryption(u"Kelvarn\u0416", 0x7A0041);
    EXPECT_EQ(Secret[0], static_cast<char16_t>(u'K' ^ 0x41)) << "only the low 16 bits of the key";
    EXPECT_EQ(*Utils::XorEncryption(Secret, 0x41), u"Kelvarn\u0416");
}

TEST(UtilsTest, RemapMapsRangesAndClampsWhenAsked)
{
    EXPECT_FLOAT_EQ(Utils::Remap(5, 0, 10, 100, 200), 150);
    // 15 is one and a half times the source range, so without clamping it maps to 9. With clamping
    // it stops at 6.
    EXPECT_FLOAT_EQ(Utils::Remap(15, glm::vec2(0, 10), glm::vec2(0, 6), false), 9);
    EXPECT_FLOAT_EQ(Utils::Remap(15, glm::vec2(0, 10), glm::vec2(0, 6), true), 6);
    EXPECT_FLOAT_EQ(Utils::Remap(-5, glm::vec2(0, 10), glm::vec2(0, 6), true), 0);
    // Both ends belong to the range, so a range of one value contains that value.
    EXPECT_TRUE(Utils::InRange(3, 3, 3));
    EXPECT_FALSE(Utils::InRange(4, 1, 3));
}

class Marker : public Engine::Component
{
};

TEST(UtilsTest, ComponentsAndNodesAreFoundDepthFirstActiveOrNot)
{
    Engine::World W;
    // A is created before B, which puts its branch first in the search order. The second Marker on
    // the root checks that a node contributes only one.
    Engine::Object& Root = W.Create("Root");
    Engine::Object& A = W.Create("A", &Root);
    Engine::Object& A1 = W.Create("Leaf", &A);
    Engine::Object& B = W.Create("B", &Root);
    Engine::Object& B1 = W.Create("Leaf", &B);
    Marker& OnRoot = Root.Add<Marker>();
    Root.Add<Marker>();
    Marker& OnA1 = A1.Add<Marker>();
    Marker& OnB1 = B1.Add<Marker>();
    // This switches off the whole branch under A, yet OnA1 is still expected in the result.
    A.SetActive(false);

    std::vector<Marker*> Found;
    Utils::FindAllComponents(&Root, Found);
    EXPECT_EQ(Found, (std::vector<Marker*>{&OnRoot, &OnA1, &OnB1})) << "one per node, inactive ones too";
    // A null root adds nothing and leaves the earlier three entries in the list.
    Utils::FindAllComponents<Marker>(nullptr, Found);
    EXPECT_EQ(Found.size(), 3u);

    EXPECT_EQ(Ext::FindTransform(&Root, "Root"), &Root);
    // Two nodes are called Leaf, and the one reached first depth-first wins. Starting from B finds
    // B's own. The start node can match too, and case matters.
    EXPECT_EQ(Ext::FindTransform(&Root, "Leaf"), &A1);
    EXPECT_EQ(Ext::FindTransform(&B, "Leaf"), &B1);
    EXPECT_EQ(Ext::FindTransform(&Root, ""), nullptr);
    EXPECT_EQ(Ext::FindTransform(&Root, "leaf"), nullptr);
    EXPECT_EQ(Ext::FindTransform(nullptr, "Leaf"), nullptr);
}

// Opens nothing: it notes each address and reports success, so OpenURL takes its ordinary path.
class RecordingShell : public Engine::Device::Shell
{
public:
    bool OpenUrl(const std::string& InUrl) override
    {
        Opened.push_back(InUrl);
        return true;
    }
    std::vector<std::string> Opened;
};

class OpenUrlTest : public FrameworkWorld
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the shell is set on the world it provides. The
        // shared pointer kept here lets the tests read the list after handing the shell over.
        FrameworkWorld::SetUp();
        Shell = std::make_shared<RecordingShell>();
        W->SetService<Engine::Device::Shell>(Shell);
    }
    std::shared_ptr<RecordingShell> Shell;
};

TEST_F(OpenUrlTest, OnlyWebAddressesReachTheShell)
{
    // The scheme is matched without regard to case, and the address is passed on exactly as
    // written.
    for (const char* Url : {"https://a.test/x?y=1", "http://a.test", "HTTPS://A.TEST"})
        Utils::OpenURL(Url, "title");
    // A bare scheme without a host and a leading space are refused as well. Each of the seven
    // leaves one warning.
    for (const char* Url :
         {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://", "", " https://a.test", "ftp://a.test"})
        Utils::OpenURL(Url);
    EXPECT_EQ(Shell->Opened, (std::vector<std::string>{"https://a.test/x?y=1", "http://a.test", "HTTPS://A.TEST"}));
    EXPECT_EQ(LinesAt(Engine::ELogLevel::Warning).size(), 7u);
}

TEST_F(OpenUrlTest, TheStudioPagesComeFromTheSettings)
{
    Utils::OpenTermsAndPrivacyUrl();
    Utils::OpenGameStoreUrl();
    Utils::OpenSocialProfileUrl();
    EXPECT_EQ(Shell->Opened,
              (std::vector<std::string>{"https://terms.test/privacy", "https://store.test/app?id=test.app",
                                        "http://social.test/studio"}));

    // The store address needs the application id. When it is empty nothing is opened, so the count
    // stays at 3 and an error names the setting.
    ASSERT_TRUE(Config->LoadText(R"({"ApplicationId":""})", "test"));
    Utils::OpenGameStoreUrl();
    EXPECT_EQ(Shell->Opened.size(), 3u);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"The setting ApplicationId is missing."}));

    // The new world has no shell set on it, so even a well-formed address ends in a warning.
    StartWorld();
    Utils::OpenURL("https://a.test");
    EXPECT_EQ(LinesAt(Engine::ELogLevel::Warning),
              (std::vector<std::string>{"There is no shell to open a web address with."}));
}

class RecordingScreenSleep : public Engine::Device::ScreenSleep
{
public:
    void SetAllowed(bool bInAllowed) override { Asked.push_back(bInAllowed); }
    std::vector<bool> Asked;
};

TEST_F(OpenUrlTest, AtLaunchTheScreenStaysAwakeAndTheLogStaysOnOnlyInADevelopmentBuild)
{
    auto Screen = std::make_shared<RecordingScreenSleep>();
    W->SetService<Engine::Device::ScreenSleep>(Screen);
    Utils::SleepAndLogDisable();
    // The switch is read before it is turned back on. The warning in between shows whether lines
    // really get through, and the log is enabled again before the checks because its state is
    // shared with later tests.
    const bool bLogOn = Engine::Log::IsEnabled();
    Engine::Log::Warning("heard only in a development build");
    Engine::Log::SetEnabled(true);

    EXPECT_EQ(Screen->Asked, std::vector<bool>{false});
#ifdef NDEBUG
    EXPECT_FALSE(bLogOn);
    EXPECT_TRUE(LinesAt(Engine::ELogLevel::Warning).empty());
#else
    EXPECT_TRUE(bLogOn);
    EXPECT_EQ(LinesAt(Engine::ELogLevel::Warning).size(), 1u);
#endif
}

TEST(ScreenTest, OnScreenIsStrictlyInsideThePictureWidenedByTheOffsets)
{
    Engine::World W;
    Engine::Object& Rig = W.Create("Camera");
    Rig.SetPosition({0.0f, 12.0f, -10.0f});
    Engine::Camera& View = Rig.Add<Engine::Camera>();
    View.LookAt(glm::vec3(0.0f));

    EXPECT_TRUE(Ext::IsOnScreen(View, glm::vec3(0.0f), 0, 0));
    // Five units behind the camera. The huge offsets show that they widen only the picture and
    // never bring in a point at the back.
    const glm::vec3 Behind = Rig.Position() - View.Forward() * 5.0f;
    EXPECT_FALSE(Ext::IsOnScreen(View, Behind, 1e6f, 1e6f)) << "behind the camera";

    // A point just past the right edge: out, until the offset takes it in.
    const float Depth = glm::length(Rig.Position());
    // ScreenToWorld takes pixels plus a depth. The view is aimed at the origin, so the distance to
    // it serves as depth. The point lies 10 pixels past the edge: an offset of 0 leaves it out,
    // one of 20 takes it in.
    const glm::vec3 PastRight = View.ScreenToWorld({View.ViewportSize().x + 10.0f, 960.0f, Depth});
    EXPECT_FALSE(Ext::IsOnScreen(View, PastRight, 0, 0));
    EXPECT_TRUE(Ext::IsOnScreen(View, PastRight, 20, 0));
    EXPECT_TRUE(Ext::IsOnScreen(View, View.ScreenToWorld({2.0f, 2.0f, Depth}), 0, 0));
    EXPECT_FALSE(Ext::IsOnScreen(View, View.ScreenToWorld({2.0f, -2.0f, Depth}), 0, 0));

    const glm::vec2 Centre = Ext::WorldToCanvasCoords(glm::vec3(0.0f), {1080, 1920});
    EXPECT_NEAR(Centre.x, 0, 1e-2f);
    EXPECT_NEAR(Centre.y, 0, 1e-2f);
    // Canvas points are measured from the centre: 810 - 540 = 270 and 1440 - 960 = 480.
    const glm::vec2 Right = Ext::WorldToCanvasCoords(View.ScreenToWorld({810.0f, 1440.0f, Depth}), {1080, 1920});
    EXPECT_NEAR(Right.x, 270, 0.5f);
    EXPECT_NEAR(Right.y, 480, 0.5f);
}

TEST(ScreenTest, WithoutAMainCameraACanvasPointIsTheCentre)
{
    Engine::World W;
    std::vector<std::string> Warnings;
    // The sink writes to a local list by reference, so it must be removed before the test ends.
    // The checks are EXPECT and not ASSERT, so a failure still reaches RemoveSink.
    const int Sink = Engine::Log::AddSink([&](const Engine::LogLine& InLine) { Warnings.push_back(InLine.Text); });
    EXPECT_EQ(Ext::WorldToCanvasCoords({1, 2, 3}, {1080, 1920}), glm::vec2(0, 0));
    EXPECT_EQ(Warnings.size(), 1u);
    Engine::Log::RemoveSink(Sink);
}

class ConfigPrefabTest : public FrameworkWorld
{
};

TEST_F(ConfigPrefabTest, TheConfigurationTemplateIsPutUnderTheNodeOrTheFailureLogged)
{
    Engine::Catalogue::Install(*W, TambloTest::FixturePath("content"));
    Engine::Object& Holder = W->Create("Holder");
    Engine::Task<> Load = Utils::LoadConfigPrefab(Engine::Ref<Engine::Object>(Holder));
    EXPECT_EQ(Holder.Children().size(), 0u) << "never inside the call";
    // The load finishes during later steps. Three frames are the limit, so a load that never ends
    // fails the checks below instead of hanging.
    for (int I = 0; I < 3 && Load.IsRunning(); ++I)
        W->Step(1.0f / 60);
    ASSERT_EQ(Holder.Children().size(), 1u);
    EXPECT_EQ(Holder.Children()[0]->Name(), "Configs");
    EXPECT_NE(Holder.Children()[0]->Child("General"), nullptr);
    EXPECT_TRUE(Errors().empty());

    // A fresh world is pointed at a folder from which the template cannot be loaded. Clearing
    // Lines drops what was logged up to then, so the errors checked below come from this load.
    StartWorld();
    Engine::Catalogue::Install(*W, TambloTest::FixturePath("."));
    Lines.clear();
    Engine::Object& Other = W->Create("Holder");
    Engine::Task<> Missing = Utils::LoadConfigPrefab(Engine::Ref<Engine::Object>(Other));
    for (int I = 0; I < 3 && Missing.IsRunning(); ++I)
        W->Step(1.0f / 60);
    EXPECT_TRUE(Other.Children().empty());
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().back(), "Unable to load Confgis!");
}

} // namespace
