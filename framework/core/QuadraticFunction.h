#pragma once
// A designer-set curve A x^2 + B x + C, in 32-bit floats, for prices, rewards and requirements.
// Where there is no real answer the results are NaN or infinite; turn them into ints only through
// Engine::RoundToInt and its kin, which make NaN 0 and saturate.

#include "engine/core/Json.h"

namespace Tamblo
{

struct QuadraticFunction
{
    float A = 0.0f;
    float B = 0.0f;
    float C = 0.0f;

    static void Describe(Engine::Fields<QuadraticFunction>& InFields);

    float Value(float InX) const;
    /// The x at which the curve reaches InValue: the larger root when it is not negative, else the smaller one.
    /// A flat curve (A and B 0) gives InValue itself; a line gives (InValue - C) / B.
    float GetPositiveRootFor(float InValue) const;
};

} // namespace Tamblo
