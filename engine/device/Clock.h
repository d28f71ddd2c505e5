#pragma once
// The device's clocks. Wall time comes only from here; the frame clock is the world's own.

#include <cstdint>

namespace Engine::Device
{

class Clock
{
public:
    virtual ~Clock() = default;
    /// Microseconds since 1970-01-01 UTC.
    virtual std::int64_t UtcNowMicros() = 0;
    /// The local time zone's offset from UTC, in seconds, at the given instant.
    virtual int UtcOffsetSeconds(std::int64_t InUtcMicros) = 0;
};

} // namespace Engine::Device
