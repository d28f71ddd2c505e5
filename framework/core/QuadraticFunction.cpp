/*
 * Evaluates a quadratic curve and solves it backwards for x.
 */
#include "framework/core/QuadraticFunction.h"

#include "engine/core/JsonFields.h"

#include <cmath>

namespace Tamblo
{

void QuadraticFunction::Describe(Engine::Fields<QuadraticFunction>& InFields)
{
    InFields.Add("A", &QuadraticFunction::A).Add("B", &QuadraticFunction::B).Add("C", &QuadraticFunction::C);
}

float QuadraticFunction::Value(float InX) const
{
    return A * InX * InX + B * InX + C;
}

float QuadraticFunction::GetPositiveRootFor(float InValue) const
{
    if (A == 0.0f)
        return B == 0.0f ? InValue : (InValue - C) / B;
    // Discriminant of the curve lowered by InValue: for x squared and value 9 it is 36, giving
    // roots 3 and -3.
    const float D = B * B - 4.0f * A * (C - InValue);
    if (D == 0.0f)
        return -B / (2.0f * A);
    // A negative D makes both roots NaN, so the comparison fails and NaN is returned.
    const float RootD = std::sqrt(D);
    const float R1 = (RootD - B) / (2.0f * A);
    const float R2 = (-B - RootD) / (2.0f * A);
    return R1 >= 0.0f ? R1 : R2;
}

} // namespace Tamblo
