#pragma once
// A designer-set curve A x^3 + B x^2 + C x + D, in 32-bit floats. Large x overflows to infinity; turn the
// result into an int only through Engine::RoundToInt and its kin.

#include "engine/core/Json.h"

namespace Tamblo
{

struct CubicFunction
{
    float A = 0.0f;
    float B = 0.0f;
    float C = 0.0f;
    float D = 0.0f;

    static void Describe(Engine::Fields<CubicFunction>& InFields);

    float Value(float InX) const;
};

} // namespace Tamblo
