/*
 * Checks that conversions and sums stay within int at the extremes, and that the random generator
 * repeats itself for a given seed and keeps to its ranges.
 */
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace Engine;

TEST(NumbersTest, RoundToIntIsHalfToEvenSaturatingAndNaNSafe)
{
    struct Case
    {
        float In;
        int Out;
    };
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4. For 0.49999997, adding 0.5 and cutting
    // off would give 1, because the float sum rounds up to 1.0.
    const Case Cases[] = {{2.5f, 2},
                          {3.5f, 4},
                          {-2.5f, -2},
                          {0.49999997f, 0},
                          {1e20f, std::numeric_limits<int>::max()},
                          {-1e20f, std::numeric_limits<int>::min()},
                          {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& C : Cases)
        EXPECT_EQ(RoundToInt(C.In), C.Out) << C.In;
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturatingSub(std::numeric_limits<int>::min(), 1), std::numeric_limits<int>::min());
}

TEST(RandomTest, SameSeedSameNumbersAndEmptyRangeGivesLowerEnd)
{
    Random A(42), B(42);
    for (int I = 0; I < 100; ++I)
        ASSERT_EQ(A.Range(0, 1000), B.Range(0, 1000));
    EXPECT_EQ(A.Range(5, 5), 5);
    EXPECT_EQ(A.Range(5, 2), 5);
    bool bSawLow = false, bSawHigh = false;
    // The upper end is excluded, so Range(1, 4) gives 1, 2 or 3, and both ends must turn up.
    for (int I = 0; I < 1000; ++I)
    {
        const int V = A.Range(1, 4);
        ASSERT_GE(V, 1);
        ASSERT_LT(V, 4);
        bSawLow |= V == 1;
        bSawHigh |= V == 3;
    }
    EXPECT_TRUE(bSawLow && bSawHigh);
    const glm::vec2 P = A.InsideUnitCircle();
    EXPECT_LE(P.x * P.x + P.y * P.y, 1.0f);
}

} // namespace
