/*
 * Checks the attribute rules at three depths: one Attribute changed by a modifier, the static
 * helpers that fold and revert modifiers, and an AttributeSet that stores attributes and announces
 * their changes. The plain tests build values with the small helpers and compare results exactly,
 * while the fixture tests put a set in a small world and record what its change event reports.
 * Refusals are checked twice, by the returned value and by the captured error lines, because some
 * are silent and others must log an exact text. In the set tests, Init has to fill the table
 * before a modifier can find anything to change.
 */
#include "LogCapture.h"

#include "engine/scene/World.h"
#include "game/flow/unit/Attribute.h"
#include "game/flow/unit/AttributeModifiersStatics.h"
#include "game/flow/unit/AttributeSet.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using Kelvarn::Attribute;
using Kelvarn::AttributeModifier;
using Kelvarn::AttributeModifiersStatics;
using Kelvarn::AttributeSet;
using EType = Attribute::EType;
using EModifierType = AttributeModifier::EModifierType;

// The base value takes InMax as well, so a test can tell a changed bound from a changed base:
// after a heal from 30 by 100 the maximum reads 130 and the base still 100.
Attribute Health(float InMin, float InMax, float InCurrent)
{
    return {EType::HEALTH, InMin, InMax, InMax, InCurrent};
}

// Flags default to NONE, so a case that should clamp has to ask for it.
AttributeModifier Modifier(EType InKind, EModifierType InType, float InValue, int InFlags = AttributeModifier::NONE)
{
    return {InKind, InType, InValue, InFlags};
}

// Floats are compared with plain equality, so expected values have to be exactly representable,
// such as 0.25 for the reciprocal of 4. Comparing with a default modifier, written {}, is how the
// tests recognise a refused combination.
bool Same(const AttributeModifier& InA, const AttributeModifier& InB)
{
    return InA.AffectedAttribute == InB.AffectedAttribute && InA.Type == InB.Type && InA.Value == InB.Value &&
           InA.Flags == InB.Flags;
}

// One row of the table below: the change to apply, then the bounds and current value expected
// afterwards.
struct ApplyCase
{
    const char* Name;
    AttributeModifier Change;
    float Min, Max, Current;
};

// Without CLAMP the result stands and the nearer bound moves out to meet it: 30 - 50 gives -20 and
// the minimum follows to -20. With CLAMP the bounds stay and the value stops at them, so the same
// damage ends at 0 and a SET of 250 ends at 100.
TEST(AttributeTest, ChangesClampWithTheFlagAndWidenTheBoundsWithoutIt)
{
    const AttributeModifier Clamped = Modifier(EType::HEALTH, EModifierType::SET, 250, AttributeModifier::CLAMP);
    const std::vector<ApplyCase> Cases = {
        {"damage", AttributeModifier::Damage(50), -20, 100, -20},
        {"clamped damage", Modifier(EType::HEALTH, EModifierType::ADD, -50, AttributeModifier::CLAMP), 0, 100, 0},
        {"heal", AttributeModifier::Heal(100), 0, 130, 130},
        {"clamped heal", Modifier(EType::HEALTH, EModifierType::ADD, 100, AttributeModifier::CLAMP), 0, 100, 100},
        {"set", Modifier(EType::HEALTH, EModifierType::SET, 250), 0, 250, 250},
        {"clamped set", Clamped, 0, 100, 100},
        {"multiply", Modifier(EType::HEALTH, EModifierType::MULTIPLY, 4), 0, 120, 120},
        {"payload bits other than clamp",
         Modifier(EType::HEALTH, EModifierType::ADD, 90, AttributeModifier::CRIT | AttributeModifier::FIRE), 0, 120,
         120},
    };
    for (const ApplyCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Built anew for each case, since an unclamped change widens the bounds and the next case
        // would start from the moved ones.
        Attribute Value = Health(0, 100, 30);
        EXPECT_TRUE(Value.ApplyAttributeMF(Case.Change));
        EXPECT_FLOAT_EQ(Value.MinValue, Case.Min);
        EXPECT_FLOAT_EQ(Value.MaxValue, Case.Max);
        EXPECT_FLOAT_EQ(Value.CurrentValue, Case.Current);
        EXPECT_FLOAT_EQ(Value.BaseValue, 100) << "a modifier never changes the base value";
    }
}

// The caller gets true although the value stays at 30, so the return value alone does not show
// that a number moved; the logged line is the only sign of the refusal. The text is compared
// letter for letter, spelling included.
TEST(AttributeTest, MultiplyingByZeroIsRefusedButCountsAsApplied)
{
    Testing::LogCapture Log;
    Attribute Value = Health(0, 100, 30);
    EXPECT_TRUE(Value.ApplyAttributeMF(Modifier(EType::HEALTH, EModifierType::MULTIPLY, 0)));
    EXPECT_FLOAT_EQ(Value.CurrentValue, 30);
    EXPECT_EQ(Log.Errors, std::vector<std::string>{"Multiply attribute bu 0 is not allowed yet:)"});
}

// A valid modifier for another kind logs two lines, the mismatch and then the general refusal. One
// whose kind or type is NONE logs only the general line, even where its kind differs from HEALTH
// too, so validity is settled before the kinds are compared.
TEST(AttributeTest, BadModifiersAreRefusedWithTheirMessages)
{
    {
        Testing::LogCapture Log;
        Attribute Value = Health(0, 100, 30);
        EXPECT_FALSE(Value.ApplyAttributeMF(Modifier(EType::DAMAGE, EModifierType::ADD, 5)));
        EXPECT_EQ(Log.Errors, (std::vector<std::string>{
                                  "Trying to apply wrong modifier to the attribute!  MF: DAMAGE  ATTRIB: HEALTH ",
                                  "ApplyAttributeMF -> Bad Parameters!"}));
        EXPECT_FLOAT_EQ(Value.CurrentValue, 30);
    }
    for (const AttributeModifier& Invalid :
         {Modifier(EType::NONE, EModifierType::ADD, 5), Modifier(EType::HEALTH, EModifierType::NONE, 5)})
    {
        Testing::LogCapture Log;
        Attribute Value = Health(0, 100, 30);
        EXPECT_FALSE(Value.ApplyAttributeMF(Invalid));
        EXPECT_EQ(Log.Errors, std::vector<std::string>{"ApplyAttributeMF -> Bad Parameters!"});
    }
}

// Two ADDs sum (5 + 3 = 8), two MULTIPLYs form a product (2 * 3 = 6), and an ADD followed by a
// MULTIPLY is scaled but stays an ADD (5 * 3 = 15). Flags of both sides are joined, so CRIT and
// FIRE survive together.
TEST(AttributeTest, CombiningFoldsAddsAndMultipliesAndRefusesSet)
{
    const AttributeModifier Add5 = Modifier(EType::DAMAGE, EModifierType::ADD, 5, AttributeModifier::CRIT);
    const AttributeModifier Add3 = Modifier(EType::DAMAGE, EModifierType::ADD, 3, AttributeModifier::FIRE);
    const AttributeModifier Mul2 = Modifier(EType::DAMAGE, EModifierType::MULTIPLY, 2);
    const AttributeModifier Mul3 = Modifier(EType::DAMAGE, EModifierType::MULTIPLY, 3);
    const AttributeModifier Set5 = Modifier(EType::DAMAGE, EModifierType::SET, 5);
    const AttributeModifier Heal = AttributeModifier::Heal(4);

    EXPECT_TRUE(
        Same(AttributeModifiersStatics::Combine(Add5, Add3),
             Modifier(EType::DAMAGE, EModifierType::ADD, 8, AttributeModifier::CRIT | AttributeModifier::FIRE)));
    EXPECT_TRUE(
        Same(AttributeModifiersStatics::Combine(Mul2, Mul3), Modifier(EType::DAMAGE, EModifierType::MULTIPLY, 6)));
    EXPECT_TRUE(Same(AttributeModifiersStatics::Combine(Add5, Mul3),
                     Modifier(EType::DAMAGE, EModifierType::ADD, 15, AttributeModifier::CRIT)));
    {
        Testing::LogCapture Log;
        EXPECT_TRUE(Same(AttributeModifiersStatics::Combine(Heal, Add5), {}));
        EXPECT_TRUE(Log.Errors.empty()) << "differing kinds are refused without a word";
    }
    {
        Testing::LogCapture Log;
        EXPECT_TRUE(Same(AttributeModifiersStatics::Combine(Add5, Set5), {}));
        EXPECT_EQ(Log.Errors, std::vector<std::string>{"Don't allow to combine SET type Attribute Modifiers!"});
    }

    // The list is folded from left to right onto the first argument: (5 + 3) * 2 = 16. Taking the
    // multiplier first would give 5 * 2 + 3 = 13, so the order of the list matters.
    const std::vector<AttributeModifier> List = {Add3, Mul2};
    EXPECT_TRUE(
        Same(AttributeModifiersStatics::Combined(Add5, List),
             Modifier(EType::DAMAGE, EModifierType::ADD, 16, AttributeModifier::CRIT | AttributeModifier::FIRE)));
    // Heal affects another kind than Add5, so the first step already yields the empty modifier,
    // and the matching Add3 after it cannot start a new sum.
    const std::vector<AttributeModifier> Broken = {Heal, Add3};
    EXPECT_TRUE(Same(AttributeModifiersStatics::Combined(Add5, Broken), {})) << "once empty, the fold stays empty";
    EXPECT_TRUE(Same(AttributeModifiersStatics::Combined(Add5, {}), Add5));
    // An invalid starting modifier comes back unchanged, value 7 included, and not as the empty
    // one.
    const AttributeModifier Invalid = Modifier(EType::NONE, EModifierType::ADD, 7);
    EXPECT_TRUE(Same(AttributeModifiersStatics::Combined(Invalid, List), Invalid));
}

// Reverting gives the modifier that cancels the first: the reciprocal for MULTIPLY (4 becomes
// 0.25) and the opposite sign for ADD (-7 becomes 7), with the flags kept. A SET or a
// multiplication by 0 has no inverse, so it is returned unchanged and an error is logged; a caller
// that applies the result without checking would repeat the change.
TEST(AttributeTest, RevertingUndoesAddAndMultiplyOnly)
{
    EXPECT_TRUE(Same(AttributeModifiersStatics::Revert(Modifier(EType::SPEED, EModifierType::MULTIPLY, 4)),
                     Modifier(EType::SPEED, EModifierType::MULTIPLY, 0.25f)));
    EXPECT_TRUE(Same(
        AttributeModifiersStatics::Revert(Modifier(EType::SPEED, EModifierType::ADD, -7, AttributeModifier::CLAMP)),
        Modifier(EType::SPEED, EModifierType::ADD, 7, AttributeModifier::CLAMP)));
    {
        Testing::LogCapture Log;
        EXPECT_TRUE(Same(AttributeModifiersStatics::Revert(Modifier(EType::SPEED, EModifierType::SET, 5)),
                         Modifier(EType::SPEED, EModifierType::SET, 5)));
        EXPECT_EQ(Log.Errors, std::vector<std::string>{"Unable to generate Revert for AttributeModifier type: SET"});
    }
    {
        Testing::LogCapture Log;
        EXPECT_TRUE(Same(AttributeModifiersStatics::Revert(Modifier(EType::SPEED, EModifierType::MULTIPLY, 0)),
                         Modifier(EType::SPEED, EModifierType::MULTIPLY, 0)));
        EXPECT_EQ(Log.Errors, std::vector<std::string>{"Multiply value is 0!"});
    }
    EXPECT_TRUE(
        AttributeModifiersStatics::Crit(Modifier(EType::HEALTH, EModifierType::ADD, 1, AttributeModifier::CRIT)));
    EXPECT_FALSE(AttributeModifiersStatics::ClampAttribute(
        Modifier(EType::HEALTH, EModifierType::ADD, 1, AttributeModifier::CRIT)));
}

// Gives each test a set on a unit of its own world, plus a listener that notes every announced
// change in order.
class AttributeSetTest : public ::testing::Test
{
protected:
    // Holds copies, so an entry keeps the numbers of its announcement after the set has moved on.
    struct Heard
    {
        Attribute Changed;
        AttributeModifier Applied;
    };

    // The listener is added before any Init, so the announcements Init makes are recorded too.
    void SetUp() override
    {
        Set = &World.Create("Unit").Add<AttributeSet>();
        Set->EventOnAttributeChange.Add(nullptr,
                                        [this](const Attribute& InChanged, const AttributeModifier& InApplied) {
                                            Changes.push_back({InChanged, InApplied});
                                        });
    }

    Engine::World World;
    // Points at the component made in World and is null until SetUp has run.
    AttributeSet* Set = nullptr;
    std::vector<Heard> Changes;
};

// Before Init the set answers with neutral values (0, false, an attribute of kind NONE) and
// neither logs nor announces, so callers may ask early but cannot tell an empty set from a missing
// kind by the value alone.
TEST_F(AttributeSetTest, AnUnfilledSetAnswersAsForAMissingKind)
{
    Testing::LogCapture Log;
    EXPECT_FALSE(Set->MyAttributes());
    EXPECT_EQ(Set->GetAttributeValue(EType::HEALTH), 0.0f);
    EXPECT_FALSE(Set->HasAttribute(EType::HEALTH));
    EXPECT_EQ(Set->GetAttribute(EType::HEALTH).UID, EType::NONE);
    EXPECT_FALSE(Set->ApplyAttributeModifier(AttributeModifier::Damage(5)));
    EXPECT_TRUE(Changes.empty());
    EXPECT_TRUE(Log.Errors.empty());
}

TEST_F(AttributeSetTest, InitReplacesTheTableAndAnnouncesEachAttribute)
{
    const std::vector<Attribute> First = {Health(0, 100, 100), {EType::DAMAGE, 0, 8, 8, 8}};
    Set->Init(First);
    ASSERT_EQ(Changes.size(), 2u);
    EXPECT_EQ(Changes[1].Changed.UID, EType::DAMAGE);
    // Init announces with a modifier of type NONE. ApplyAttributeModifier refuses that type, so a
    // listener can tell the first fill from a real change.
    EXPECT_EQ(Changes[1].Applied.Type, EModifierType::NONE);

    Testing::LogCapture Log;
    Set->Init({});
    EXPECT_EQ(Log.Errors.size(), 1u);
    EXPECT_TRUE(Log.Contains("Bad attributes list parameter!"));
    EXPECT_EQ(Set->GetAttributeValue(EType::DAMAGE), 8) << "an empty list keeps the table";

    // A projectile's minimum is its speed and stands above the projectile id: Init stores it as it is.
    const std::vector<Attribute> Second = {{EType::SPEED, 0, 3, 3, 3}, {EType::PROJECTILE, 24, 1, 1, 1}};
    Set->Init(Second);
    EXPECT_FALSE(Set->HasAttribute(EType::DAMAGE));
    EXPECT_EQ(Set->GetAttributeValue(EType::SPEED), 3);
    EXPECT_FLOAT_EQ(Set->GetAttribute(EType::PROJECTILE).MinValue, 24);
    EXPECT_FLOAT_EQ(Set->GetAttributeValue(EType::PROJECTILE), 1);
}

TEST_F(AttributeSetTest, AModifierIsStoredBeforeItIsAnnounced)
{
    const std::vector<Attribute> List = {Health(0, 100, 100)};
    Set->Init(List);
    // Drops the announcement made by Init, so that index 0 below is the first modifier.
    Changes.clear();
    // No step here produces -1, so reading 70 later proves that the listener ran.
    float SeenInside = -1;
    // Reads back through the set, not from its argument: it has to find 100 - 30 = 70 already
    // stored.
    Set->EventOnAttributeChange.Add(nullptr, [&](const Attribute&, const AttributeModifier&)
                                    { SeenInside = Set->GetAttributeValue(EType::HEALTH); });

    EXPECT_TRUE(Set->ApplyAttributeModifier(AttributeModifier::Damage(30)));
    EXPECT_FLOAT_EQ(Set->GetAttributeValue(EType::HEALTH), 70);
    EXPECT_FLOAT_EQ(SeenInside, 70);
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_FLOAT_EQ(Changes[0].Changed.CurrentValue, 70);
    EXPECT_FLOAT_EQ(Changes[0].Applied.Value, -30);

    // Both refusals return false and leave the count of announcements at 1.
    EXPECT_FALSE(Set->ApplyAttributeModifier(Modifier(EType::SPEED, EModifierType::ADD, 1))) << "a kind it lacks";
    EXPECT_FALSE(Set->ApplyAttributeModifier(Modifier(EType::HEALTH, EModifierType::NONE, 1)));
    EXPECT_EQ(Changes.size(), 1u);

    Testing::LogCapture Log;
    EXPECT_TRUE(Set->ApplyAttributeModifier(Modifier(EType::HEALTH, EModifierType::MULTIPLY, 0)));
    EXPECT_EQ(Changes.size(), 2u) << "a refused multiplication by 0 still counts as a change";
    EXPECT_FLOAT_EQ(Changes[1].Changed.CurrentValue, 70);
}

// The listener receives the modifier by reference before it is applied, so its edit counts: -10
// doubled to -20 takes 100 to 80. The change event then reports the rewritten -20, not the value
// the caller passed.
TEST_F(AttributeSetTest, PreChangeListenersMayRewriteTheModifier)
{
    const std::vector<Attribute> List = {Health(0, 100, 100)};
    Set->Init(List);
    Changes.clear();
    Set->EventOnPreAttributeChange.Add(nullptr, [](AttributeModifier& InModifier) { InModifier.Value *= 2; });

    EXPECT_TRUE(Set->ApplyAttributeModifier(AttributeModifier::Damage(10)));
    EXPECT_FLOAT_EQ(Set->GetAttributeValue(EType::HEALTH), 80);
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_FLOAT_EQ(Changes[0].Applied.Value, -20);
}

// The damage stores 60 and announces it, and the listener heals by 5 from inside that
// announcement. The final 65 shows that the outer call writes nothing back after announcing;
// otherwise the nested heal would be lost and 60 would remain.
TEST_F(AttributeSetTest, AListenerThatAppliesAgainSeesTheOuterResult)
{
    const std::vector<Attribute> List = {Health(0, 100, 100)};
    Set->Init(List);
    Changes.clear();
    bool bReacted = false;
    Set->EventOnAttributeChange.Add(nullptr,
                                    [&](const Attribute& InChanged, const AttributeModifier&)
                                    {
                                        // The flag is raised before the nested call, whose own
                                        // announcement comes back here; without it the listener
                                        // would heal again on each announcement and recurse
                                        // without end.
                                        if (std::exchange(bReacted, true))
                                            return;
                                        EXPECT_FLOAT_EQ(InChanged.CurrentValue, 60);
                                        Set->ApplyAttributeModifier(AttributeModifier::Heal(5));
                                    });
    EXPECT_TRUE(Set->ApplyAttributeModifier(AttributeModifier::Damage(40)));
    EXPECT_FLOAT_EQ(Set->GetAttributeValue(EType::HEALTH), 65);
}

} // namespace
