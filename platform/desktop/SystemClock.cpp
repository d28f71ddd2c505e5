/*
 * Reads the wall clock as microseconds since 1970 and asks the C library for the local offset at a
 * given instant.
 */
#include "platform/desktop/SystemClock.h"

#include <chrono>
#include <ctime>

namespace Platform
{

std::int64_t SystemClock::UtcNowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetSeconds(std::int64_t InUtcMicros)
{
    const std::time_t Seconds = static_cast<std::time_t>(InUtcMicros / 1000000);
    std::tm Local{};
    // An instant that cannot be converted counts as UTC.
    if (!localtime_r(&Seconds, &Local))
        return 0;
    return static_cast<int>(Local.tm_gmtoff);
}

} // namespace Platform
