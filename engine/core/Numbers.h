#pragma once
// Game maths is float: multiply in float, then round. RoundToInt is the one way a float becomes an int:
// half to even, saturating at the int range, NaN to 0. Amounts saturate rather than wrap.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine
{

inline int RoundToInt(float InValue)
{
    if (std::isnan(InValue))
        return 0;
    // nearbyint rounds half to even under the default rounding mode.
    const double Rounded = std::nearbyint(static_cast<double>(InValue));
    if (Rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (Rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(Rounded);
}

/// Truncation toward zero, with the same saturation and NaN rule as RoundToInt.
inline int TruncateToInt(float InValue)
{
    return RoundToInt(std::trunc(InValue));
}

/// Rounding down, with the same saturation and NaN rule.
inline int FloorToInt(float InValue)
{
    return RoundToInt(std::floor(InValue));
}

inline int SaturatingAdd(int InA, int InB)
{
    const std::int64_t Sum = static_cast<std::int64_t>(InA) + InB;
    if (Sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (Sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(Sum);
}

inline int SaturatingSub(int InA, int InB)
{
    const std::int64_t Diff = static_cast<std::int64_t>(InA) - InB;
    if (Diff > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (Diff < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(Diff);
}

inline int SaturatingMul(int InA, int InB)
{
    const std::int64_t Product = static_cast<std::int64_t>(InA) * InB;
    if (Product > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (Product < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(Product);
}

} // namespace Engine
