/*
 * Turns a share of elapsed time into an eased share, and converts eases to and from their names.
 * ApplyEase settles the ends and Linear itself, then splits the enum value into a family and a
 * form and calls the function of that family, so the order of EEase is part of the arithmetic. The
 * family functions expect a value strictly between 0 and 1, since some are inexact at the ends and
 * some have no real result outside them. Names are looked up in a table that does not depend on
 * that order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine
{
namespace
{
constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
// Multiplies the time inside the sine, so it sets the wave's speed: the sine runs over 10 * InT,
// and one wave lasts 0.3 of the tween. The in-out value below goes with 20 * InT and gives 0.225.
constexpr float ElasticPeriod = 2.0f * Pi / 3.0f;
constexpr float ElasticInOutPeriod = 2.0f * Pi / 4.5f;

// Four parabolas that meet at 1. Strength is Span squared, so the first arc reaches 7.5625 /
// 7.5625 = 1 at 1 / 2.75, and the second, half a unit from its low point, gives 0.25 + 0.75 = 1 at
// both its ends. Changing one constant alone opens gaps between the arcs.
float OutBounce(float InT)
{
    constexpr float Strength = 7.5625f;
    constexpr float Span = 2.75f;
    if (InT < 1.0f / Span)
        return Strength * InT * InT;
    if (InT < 2.0f / Span)
    {
        const float T = InT - 1.5f / Span;
        return Strength * T * T + 0.75f;
    }
    if (InT < 2.5f / Span)
    {
        const float T = InT - 2.25f / Span;
        return Strength * T * T + 0.9375f;
    }
    const float T = InT - 2.625f / Span;
    return Strength * T * T + 0.984375f;
}

// After Linear the curves stand in families of three, in this order.
enum class EForm
{
    In,
    Out,
    InOut
};

float InPower(float InT, int InExponent)
{
    float Result = 1.0f;
    for (int I = 0; I < InExponent; ++I)
        Result *= InT;
    return Result;
}

float Power(EForm InForm, int InExponent, float InT)
{
    switch (InForm)
    {
    case EForm::In:
        return InPower(InT, InExponent);
    case EForm::Out:
        return 1.0f - InPower(1.0f - InT, InExponent);
    case EForm::InOut:
        break;
    }
    return InT < 0.5f ? 0.5f * InPower(2.0f * InT, InExponent) : 1.0f - 0.5f * InPower(2.0f - 2.0f * InT, InExponent);
}

float Sine(EForm InForm, float InT)
{
    switch (InForm)
    {
    case EForm::In:
        return 1.0f - std::cos(InT * Pi * 0.5f);
    case EForm::Out:
        return std::sin(InT * Pi * 0.5f);
    case EForm::InOut:
        break;
    }
    return 0.5f * (1.0f - std::cos(Pi * InT));
}

// The plain formulas miss the ends: In at 0 would be 2^-10, about 0.001. ApplyEase answers the
// ends before it gets here. The halves of InOut meet at 0.5.
float Expo(EForm InForm, float InT)
{
    switch (InForm)
    {
    case EForm::In:
        return std::exp2(10.0f * InT - 10.0f);
    case EForm::Out:
        return 1.0f - std::exp2(-10.0f * InT);
    case EForm::InOut:
        break;
    }
    return InT < 0.5f ? 0.5f * std::exp2(20.0f * InT - 10.0f) : 1.0f - 0.5f * std::exp2(-20.0f * InT + 10.0f);
}

// Quarter circles: In at 0.6 is 1 - sqrt(0.64) = 0.2. Outside 0 to 1 the root of In would be taken
// of a negative number and give NaN.
float Circ(EForm InForm, float InT)
{
    switch (InForm)
    {
    case EForm::In:
        return 1.0f - std::sqrt(1.0f - InT * InT);
    case EForm::Out:
        return std::sqrt(1.0f - (InT - 1.0f) * (InT - 1.0f));
    case EForm::InOut:
        break;
    }
    if (InT < 0.5f)
        return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * InT * InT));
    return 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * InT) * (2.0f - 2.0f * InT)) + 1.0f);
}

// Out peaks at about 1.1 near InT = 0.58, and In dips to about -0.1 near 0.42, so callers must
// accept shares outside 0 to 1.
float Back(EForm InForm, float InT)
{
    switch (InForm)
    {
    case EForm::In:
        return (BackOvershoot + 1.0f) * InT * InT * InT - BackOvershoot * InT * InT;
    case EForm::Out:
    {
        const float T = InT - 1.0f;
        return 1.0f + (BackOvershoot + 1.0f) * T * T * T + BackOvershoot * T * T;
    }
    case EForm::InOut:
        break;
    }
    if (InT < 0.5f)
    {
        const float T = 2.0f * InT;
        return 0.5f * T * T * ((BackInOutOvershoot + 1.0f) * T - BackInOutOvershoot);
    }
    const float T = 2.0f * InT - 2.0f;
    return 0.5f * (T * T * ((BackInOutOvershoot + 1.0f) * T + BackInOutOvershoot) + 2.0f);
}

float Elastic(EForm InForm, float InT)
{
    switch (InForm)
    {
    case EForm::In:
        return -std::exp2(10.0f * InT - 10.0f) * std::sin((InT * 10.0f - 10.75f) * ElasticPeriod);
    case EForm::Out:
        return std::exp2(-10.0f * InT) * std::sin((InT * 10.0f - 0.75f) * ElasticPeriod) + 1.0f;
    case EForm::InOut:
        break;
    }
    const float Wave = std::sin((20.0f * InT - 11.125f) * ElasticInOutPeriod);
    if (InT < 0.5f)
        return -0.5f * std::exp2(20.0f * InT - 10.0f) * Wave;
    return 0.5f * std::exp2(-20.0f * InT + 10.0f) * Wave + 1.0f;
}

float Bounce(EForm InForm, float InT)
{
    switch (InForm)
    {
    case EForm::In:
        return 1.0f - OutBounce(1.0f - InT);
    case EForm::Out:
        return OutBounce(InT);
    case EForm::InOut:
        break;
    }
    return InT < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * InT)) : 0.5f * (1.0f + OutBounce(2.0f * InT - 1.0f));
}

struct NamedEase
{
    EEase Ease;
    std::string_view Name;
};

// Lookups compare the stored value, so the order of the entries is free, but a new ease needs an
// entry here to be found by name.
constexpr std::array<NamedEase, EaseKindCount> Names{{
    {EEase::Linear, "Linear"},           {EEase::InSine, "InSine"},
    {EEase::OutSine, "OutSine"},         {EEase::InOutSine, "InOutSine"},
    {EEase::InQuad, "InQuad"},           {EEase::OutQuad, "OutQuad"},
    {EEase::InOutQuad, "InOutQuad"},     {EEase::InCubic, "InCubic"},
    {EEase::OutCubic, "OutCubic"},       {EEase::InOutCubic, "InOutCubic"},
    {EEase::InQuart, "InQuart"},         {EEase::OutQuart, "OutQuart"},
    {EEase::InOutQuart, "InOutQuart"},   {EEase::InQuint, "InQuint"},
    {EEase::OutQuint, "OutQuint"},       {EEase::InOutQuint, "InOutQuint"},
    {EEase::InExpo, "InExpo"},           {EEase::OutExpo, "OutExpo"},
    {EEase::InOutExpo, "InOutExpo"},     {EEase::InCirc, "InCirc"},
    {EEase::OutCirc, "OutCirc"},         {EEase::InOutCirc, "InOutCirc"},
    {EEase::InBack, "InBack"},           {EEase::OutBack, "OutBack"},
    {EEase::InOutBack, "InOutBack"},     {EEase::InElastic, "InElastic"},
    {EEase::OutElastic, "OutElastic"},   {EEase::InOutElastic, "InOutElastic"},
    {EEase::InBounce, "InBounce"},       {EEase::OutBounce, "OutBounce"},
    {EEase::InOutBounce, "InOutBounce"},
}};
} // namespace

// A NaN fails the first comparison and comes back as 0, so it does not reach the curves.
float ApplyEase(EEase InEase, float InT)
{
    // The ends are exact for every curve, whatever rounding the formulas leave there.
    if (!(InT > 0.0f))
        return 0.0f;
    if (InT >= 1.0f || InEase == EEase::Linear)
        return std::min(InT, 1.0f);
    // InOutCubic is 8 places after InSine: 8 % 3 = 2 is InOut and 8 / 3 = 2 is the family, which
    // Power takes as exponent 3. Inserting a curve inside a family would shift the ones after it.
    const int Offset = static_cast<int>(InEase) - static_cast<int>(EEase::InSine);
    const EForm Form = static_cast<EForm>(Offset % 3);
    switch (const int Family = Offset / 3)
    {
    case 0:
        return Sine(Form, InT);
    case 1:
    case 2:
    case 3:
    case 4:
        return Power(Form, Family + 1, InT); // squares, cubes, fourth and fifth powers
    case 5:
        return Expo(Form, InT);
    case 6:
        return Circ(Form, InT);
    case 7:
        return Back(Form, InT);
    case 8:
        return Elastic(Form, InT);
    default:
        return Bounce(Form, InT);
    }
}

// The view points at a string literal, so it stays valid; a value not in the table gives an empty
// view.
std::string_view EaseName(EEase InEase)
{
    for (const NamedEase& N : Names)
        if (N.Ease == InEase)
            return N.Name;
    return {};
}

// The match is exact, including case; an unknown name gives nullopt, leaving the fallback to the
// caller.
std::optional<EEase> EaseFromName(std::string_view InName)
{
    for (const NamedEase& N : Names)
        if (N.Name == InName)
            return N.Ease;
    return std::nullopt;
}

} // namespace Engine
