#pragma once
// The machine's wall clock and its local time zone.

#include "engine/device/Clock.h"

namespace Platform
{

class SystemClock final : public Engine::Device::Clock
{
public:
    std::int64_t UtcNowMicros() override;
    int UtcOffsetSeconds(std::int64_t InUtcMicros) override;
};

} // namespace Platform
