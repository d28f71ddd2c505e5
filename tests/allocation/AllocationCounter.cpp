// The allocation tests' program replaces every global allocation function, so that a test can count what a
// stretch of frames allocates.

#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// Both counters start from constants, so they are ready even for allocations made while other
// static objects are being constructed.
bool AllocationCounter::bCounting = false;
std::size_t AllocationCounter::Allocations = 0;

namespace
{

// Returns null on failure, which lets the nothrow forms use it directly while the others go
// through AllocateOrThrow(). An attempt is counted even if it fails.
void* Allocate(std::size_t InSize, std::size_t InAlignment)
{
    if (AllocationCounter::bCounting)
        ++AllocationCounter::Allocations;
    // operator new must return a non-null pointer even for zero bytes, whereas malloc(0) may
    // return null and would then be taken for a failure.
    const std::size_t Size = InSize == 0 ? 1 : InSize;
    // The forms without an alignment pass 0 and so end up here.
    if (InAlignment <= alignof(std::max_align_t))
        return std::malloc(Size);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
    // alignment 64 become 128.
    return std::aligned_alloc(InAlignment, (Size + InAlignment - 1) / InAlignment * InAlignment);
}

void* AllocateOrThrow(std::size_t InSize, std::size_t InAlignment)
{
    if (void* P = Allocate(InSize, InAlignment))
        return P;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t InSize)
{
    return AllocateOrThrow(InSize, 0);
}
void* operator new[](std::size_t InSize)
{
    return AllocateOrThrow(InSize, 0);
}
void* operator new(std::size_t InSize, std::align_val_t InAlignment)
{
    return AllocateOrThrow(InSize, static_cast<std::size_t>(InAlignment));
}
void* operator new[](std::size_t InSize, std::align_val_t InAlignment)
{
    return AllocateOrThrow(InSize, static_cast<std::size_t>(InAlignment));
}
void* operator new(std::size_t InSize, const std::nothrow_t&) noexcept
{
    return Allocate(InSize, 0);
}
void* operator new[](std::size_t InSize, const std::nothrow_t&) noexcept
{
    return Allocate(InSize, 0);
}
// Memory from malloc and from aligned_alloc is both released with free, so all forms of delete do
// the same. Releases are not counted.
void operator delete(void* InPointer) noexcept
{
    std::free(InPointer);
}
void operator delete[](void* InPointer) noexcept
{
    std::free(InPointer);
}
void operator delete(void* InPointer, std::size_t) noexcept
{
    std::free(InPointer);
}
void operator delete[](void* InPointer, std::size_t) noexcept
{
    std::free(InPointer);
}
void operator delete(void* InPointer, std::align_val_t) noexcept
{
    std::free(InPointer);
}
void operator delete[](void* InPointer, std::align_val_t) noexcept
{
    std::free(InPointer);
}
void operator delete(void* InPointer, std::size_t, std::align_val_t) noexcept
{
    std::free(InPointer);
}
void operator delete[](void* InPointer, std::size_t, std::align_val_t) noexcept
{
    std::free(InPointer);
}
