/*
 * Produces repeatable pseudo-random numbers from four 64-bit words of state. Seeding fills the
 * words, NextBits advances them, and every distribution draws through it. The number and order of
 * draws therefore decide all later results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace Engine
{
namespace
{
std::uint64_t SplitMix(std::uint64_t& InOutState)
{
    std::uint64_t Z = (InOutState += 0x9E3779B97F4A7C15ull);
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
}

std::uint64_t Rotl(std::uint64_t InX, int InK)
{
    return (InX << InK) | (InX >> (64 - InK));
}
} // namespace

void Random::Seed(std::uint64_t InSeed)
{
    // SplitMix advances S on each call, so the words differ and even seed 0 avoids the all-zero
    // state, which NextBits could never leave.
    std::uint64_t S = InSeed;
    for (std::uint64_t& Word : State)
        Word = SplitMix(S);
}

// xoshiro256**
std::uint64_t Random::NextBits()
{
    const std::uint64_t Result = Rotl(State[1] * 5, 7) * 9;
    const std::uint64_t T = State[1] << 17;
    State[2] ^= State[0];
    State[3] ^= State[1];
    State[1] ^= State[2];
    State[0] ^= State[3];
    State[2] ^= T;
    State[3] = Rotl(State[3], 45);
    return Result;
}

int Random::Range(int InMin, int InMax)
{
    if (InMax <= InMin)
        return InMin;
    const std::uint64_t Span = static_cast<std::uint64_t>(static_cast<std::int64_t>(InMax) - InMin);
    // Rejection keeps the draw uniform for every span.
    const std::uint64_t Limit = UINT64_MAX - UINT64_MAX % Span;
    // For a span of 10, UINT64_MAX % 10 is 5, so the top six values are redrawn.
    std::uint64_t Bits = NextBits();
    while (Bits >= Limit)
        Bits = NextBits();
    return static_cast<int>(InMin + static_cast<std::int64_t>(Bits % Span));
}

float Random::Value()
{
    // 24 bits give every float in [0, 1] with an even step; 1 itself is reachable.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float InMin, float InMax)
{
    return InMin + (InMax - InMin) * Value();
}

glm::vec2 Random::InsideUnitCircle()
{
    const float Angle = Value() * 6.28318530718f;
    // Area grows with the radius squared, so the root evens the spread: 0.25 gives radius 0.5,
    // enclosing a quarter of the area.
    const float Radius = std::sqrt(Value());
    return {Radius * std::cos(Angle), Radius * std::sin(Angle)};
}

Random& Random::Game()
{
    static Random Instance(1);
    return Instance;
}

Random& Random::Effects()
{
    static Random Instance(2);
    return Instance;
}

} // namespace Engine
