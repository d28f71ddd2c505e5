/*
 * Writes an instant, in microseconds since 1970, as UTC text. Both formats get their calendar
 * fields from Split, and the compact one drops the milliseconds.
 */
#include "platform/desktop/UtcText.h"

#include <fmt/format.h>

#include <ctime>

namespace Platform
{
namespace
{
struct UtcParts
{
    std::tm Calendar{};
    int Millis = 0;
};

UtcParts Split(std::int64_t InUtcMicros)
{
    // Floor division, so that an instant before 1970 still lands in the right second.
    std::int64_t Seconds = InUtcMicros / 1000000;
    std::int64_t Micros = InUtcMicros % 1000000;
    // Division rounds towards zero, so -1 gives second 0 and -1 microseconds; this turns it into
    // second -1 and 999999, or 23:59:59.999 on 1969-12-31.
    if (Micros < 0)
    {
        --Seconds;
        Micros += 1000000;
    }
    UtcParts Parts;
    const std::time_t Time = static_cast<std::time_t>(Seconds);
    gmtime_r(&Time, &Parts.Calendar);
    // Cut, not rounded, so the result never reaches 1000.
    Parts.Millis = static_cast<int>(Micros / 1000);
    return Parts;
}
} // namespace

std::string CompactUtc(std::int64_t InUtcMicros)
{
    const std::tm T = Split(InUtcMicros).Calendar;
    // tm counts years from 1900 and months from 0.
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", T.tm_year + 1900, T.tm_mon + 1, T.tm_mday, T.tm_hour,
                       T.tm_min, T.tm_sec);
}

std::string IsoUtcMillis(std::int64_t InUtcMicros)
{
    const UtcParts P = Split(InUtcMicros);
    const std::tm& T = P.Calendar;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", T.tm_year + 1900, T.tm_mon + 1, T.tm_mday,
                       T.tm_hour, T.tm_min, T.tm_sec, P.Millis);
}

} // namespace Platform
