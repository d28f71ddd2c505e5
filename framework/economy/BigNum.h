#pragma once
// A number of any size under an id, for amounts that outgrow an int.

#include <boost/multiprecision/cpp_int.hpp>

#include <string>

namespace Tamblo
{

struct BigNum
{
    using Integer = boost::multiprecision::cpp_int;

    std::string UID = "None";
    Integer Amount = 0;

    BigNum() = default;
    BigNum(std::string InUID, Integer InAmount) : UID(std::move(InUID)), Amount(std::move(InAmount)) {}

    /// Scales Amount by InCoef to hundredths: Amount * round(InCoef * 100) / 100, the division toward zero.
    /// Exactly 1 leaves it as it is.
    void ApplyCoef(float InCoef);

    /// "BigNum [ UID , Amount ]"
    std::string ToString() const;
};

} // namespace Tamblo
