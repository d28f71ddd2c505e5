/*
 * Checks the easing curves in two ways: against a table of values at one half, and against the
 * relations that tie the In, Out and InOut forms of a family together. The table is indexed by the
 * enum's value, so its rows must follow the enum's order, and the name test checks that they do. A
 * new curve needs a row there, and a new family a row in the mirror test.
 */
#include "engine/tween/Ease.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
using namespace Engine;

struct Midpoint
{
    EEase Ease;
    float AtHalf;
};

// Values at 0.5 worked out by hand from each curve's definition.
constexpr std::array<Midpoint, EaseKindCount> Midpoints{{
    {EEase::Linear, 0.5f},       {EEase::InSine, 0.2928932f},    {EEase::OutSine, 0.7071068f},
    {EEase::InOutSine, 0.5f},    {EEase::InQuad, 0.25f},         {EEase::OutQuad, 0.75f},
    {EEase::InOutQuad, 0.5f},    {EEase::InCubic, 0.125f},       {EEase::OutCubic, 0.875f},
    {EEase::InOutCubic, 0.5f},   {EEase::InQuart, 0.0625f},      {EEase::OutQuart, 0.9375f},
    {EEase::InOutQuart, 0.5f},   {EEase::InQuint, 0.03125f},     {EEase::OutQuint, 0.96875f},
    {EEase::InOutQuint, 0.5f},   {EEase::InExpo, 0.03125f},      {EEase::OutExpo, 0.96875f},
    {EEase::InOutExpo, 0.5f},    {EEase::InCirc, 0.1339746f},    {EEase::OutCirc, 0.8660254f},
    {EEase::InOutCirc, 0.5f},    {EEase::InBack, -0.0876975f},   {EEase::OutBack, 1.0876975f},
    {EEase::InOutBack, 0.5f},    {EEase::InElastic, -0.015625f}, {EEase::OutElastic, 1.015625f},
    {EEase::InOutElastic, 0.5f}, {EEase::InBounce, 0.234375f},   {EEase::OutBounce, 0.765625f},
    {EEase::InOutBounce, 0.5f},
}};

// The ends are compared exactly, not nearly, so a curve may not leave a small remainder at 0 or 1.
// Input outside that range gives the end value, even for curves that overshoot within it.
TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidpoint)
{
    for (const Midpoint& M : Midpoints)
    {
        SCOPED_TRACE(std::string(EaseName(M.Ease)));
        EXPECT_EQ(ApplyEase(M.Ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(M.Ease, 1.0f), 1.0f);
        EXPECT_NEAR(ApplyEase(M.Ease, 0.5f), M.AtHalf, 1e-5f);
        EXPECT_EQ(ApplyEase(M.Ease, -2.0f), 0.0f) << "clamped below";
        EXPECT_EQ(ApplyEase(M.Ease, 3.0f), 1.0f) << "clamped above";
    }
}

TEST(EaseTest, OutIsTheMirrorOfInAndInOutJoinsThem)
{
    struct Family
    {
        EEase In, Out, InOut;
        bool bHalfIsIn; // Back and Elastic shape their InOut with their own constants
    };
    const std::array<Family, 10> Families{{
        {EEase::InSine, EEase::OutSine, EEase::InOutSine, true},
        {EEase::InQuad, EEase::OutQuad, EEase::InOutQuad, true},
        {EEase::InCubic, EEase::OutCubic, EEase::InOutCubic, true},
        {EEase::InQuart, EEase::OutQuart, EEase::InOutQuart, true},
        {EEase::InQuint, EEase::OutQuint, EEase::InOutQuint, true},
        {EEase::InExpo, EEase::OutExpo, EEase::InOutExpo, true},
        {EEase::InCirc, EEase::OutCirc, EEase::InOutCirc, true},
        {EEase::InBack, EEase::OutBack, EEase::InOutBack, false},
        {EEase::InElastic, EEase::OutElastic, EEase::InOutElastic, false},
        {EEase::InBounce, EEase::OutBounce, EEase::InOutBounce, true},
    }};
    for (const Family& F : Families)
        for (const float T : {0.1f, 0.3f, 0.7f, 0.9f})
        {
            SCOPED_TRACE(fmt::format("{} at {}", EaseName(F.In), T));
            // Quad at 0.3: Out gives 0.51, and 1 - 0.7 x 0.7 is 0.51 too.
            EXPECT_NEAR(ApplyEase(F.Out, T), 1.0f - ApplyEase(F.In, 1.0f - T), 1e-5f);
            // InOutQuad gives 0.18 at 0.3 and 0.82 at 0.7, which add up to 1.
            EXPECT_NEAR(ApplyEase(F.InOut, 1.0f - T), 1.0f - ApplyEase(F.InOut, T), 1e-5f) << "InOut is symmetric";
            if (F.bHalfIsIn)
            {
                // Halving T keeps it in the first half. For Quad at 0.3, InOut(0.15) is 0.045,
                // half of In(0.3) = 0.09.
                EXPECT_NEAR(ApplyEase(F.InOut, T * 0.5f), 0.5f * ApplyEase(F.In, T), 1e-5f) << "its first half is In";
            }
        }
}

// A row left out of the table would be filled with zeros and so read as Linear, which the order
// check in the loop reports.
TEST(EaseTest, NamesRoundTripAndUnknownNamesAreNone)
{
    ASSERT_EQ(static_cast<int>(Midpoints.size()), EaseKindCount);
    for (int I = 0; I < EaseKindCount; ++I)
    {
        const EEase E = static_cast<EEase>(I);
        EXPECT_EQ(Midpoints[I].Ease, E) << "the table lists every curve in order";
        EXPECT_EQ(EaseFromName(EaseName(E)), E);
    }
    // Lookup respects case, and a name that matches no curve gives an empty result instead of a
    // default curve.
    EXPECT_EQ(EaseFromName("OutBack"), EEase::OutBack);
    EXPECT_FALSE(EaseFromName("outback"));
    EXPECT_FALSE(EaseFromName(""));
}

} // namespace
