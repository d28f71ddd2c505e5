/*
 * Binds a curve's four coefficients to named data fields and evaluates the curve at a point.
 */
#include "framework/core/CubicFunction.h"

#include "engine/core/JsonFields.h"

#include <cmath>

namespace Tamblo
{

void CubicFunction::Describe(Engine::Fields<CubicFunction>& InFields)
{
    InFields.Add("A", &CubicFunction::A)
        .Add("B", &CubicFunction::B)
        .Add("C", &CubicFunction::C)
        .Add("D", &CubicFunction::D);
}

float CubicFunction::Value(float InX) const
{
    // With coefficients 1, 2, 3, 4, x = 2 gives 8 + 8 + 6 + 4 = 26.
    return A * std::pow(InX, 3.0f) + B * InX * InX + C * InX + D;
}

} // namespace Tamblo
