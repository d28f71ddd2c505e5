#pragma once
// A wall clock that moves only when told to: tests and the pilot step it by hand, frame by frame.

#include "engine/device/Clock.h"

namespace Platform
{

class HeadlessClock final : public Engine::Device::Clock
{
public:
    /// Starts at 2026-06-01 12:00:00 UTC with no offset, unless told otherwise.
    explicit HeadlessClock(std::int64_t InStartUtcMicros = 1780315200ll * 1000000, int InOffsetSeconds = 0)
        : NowMicros(InStartUtcMicros), Offset(InOffsetSeconds)
    {
    }

    std::int64_t UtcNowMicros() override { return NowMicros; }
    int UtcOffsetSeconds(std::int64_t /*InUtcMicros*/) override { return Offset; }

    void Advance(double InSeconds) { NowMicros += static_cast<std::int64_t>(InSeconds * 1e6); }
    void Set(std::int64_t InUtcMicros) { NowMicros = InUtcMicros; }
    void SetOffset(int InOffsetSeconds) { Offset = InOffsetSeconds; }

private:
    std::int64_t NowMicros;
    int Offset;
};

} // namespace Platform
