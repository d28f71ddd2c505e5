// g++ 12 sees an overlapping copy, which cannot happen, in the big integer's text conversion once it is inlined
// here; the warning points into the standard headers, so it is silenced for the whole file.
#pragma GCC diagnostic ignored "-Wrestrict"

#include "framework/economy/BigNum.h"

#include "engine/core/Numbers.h"

namespace Tamblo
{

void BigNum::ApplyCoef(float InCoef)
{
    if (InCoef == 1.0f)
        return;
    // cpp_int divides toward zero.
    Amount = Amount * Engine::RoundToInt(InCoef * 100.0f) / 100;
}

std::string BigNum::ToString() const
{
    return "BigNum [ " + UID + " , " + Amount.str() + " ]";
}

} // namespace Tamblo
