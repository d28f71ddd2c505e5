#pragma once
// While bCounting is set, every heap allocation of the program adds one to Allocations.

#include <cstddef>

namespace AllocationCounter
{
extern bool bCounting;
extern std::size_t Allocations;
} // namespace AllocationCounter
