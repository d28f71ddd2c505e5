#pragma once
// The seedable generator. One instance serves the game (Random::Game()); particles draw from another, so
// effects never change the game. Same seed and same calls give the same numbers on every machine: the
// distributions are our own, not the standard library's, whose results differ between implementations.

#include <glm/vec2.hpp>

#include <cstdint>

namespace Engine
{

class Random
{
public:
    explicit Random(std::uint64_t InSeed = 1) { Seed(InSeed); }

    void Seed(std::uint64_t InSeed);

    std::uint64_t NextBits();

    /// An integer from InMin up to but excluding InMax; an empty range gives InMin.
    int Range(int InMin, int InMax);
    /// A float from InMin to InMax inclusive.
    float Range(float InMin, float InMax);
    /// A float in [0, 1].
    float Value();
    /// A point inside the unit circle, uniformly.
    glm::vec2 InsideUnitCircle();

    /// The game's generator.
    static Random& Game();
    /// The generator of particles and other looks that must not touch the game's numbers.
    static Random& Effects();

private:
    std::uint64_t State[4] = {};
};

} // namespace Engine
