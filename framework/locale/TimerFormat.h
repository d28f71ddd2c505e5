#pragma once
// Durations as short texts with localised unit letters. A duration in seconds is split into whole days and the
// hour 0-23, minute and second of what is left; numbers are written in plain digits. The postfixes for days,
// hours, minutes and seconds ("d", "h", "m", "s" until the language says otherwise) belong to the running
// world, so a new world starts from the defaults.

#include "engine/core/DateTime.h"

#include <span>
#include <string>
#include <vector>

namespace Tamblo
{

class TimerFormat
{
public:
    /// The postfixes in use: days, hours, minutes, seconds, and any extra ones that were given.
    static const std::vector<std::string>& TimeIds();
    /// Replaces the postfixes only when at least four are given.
    static void SetTimePostfixes(std::span<const std::string> InNewTimeIds);

    /// The largest non-zero of days, hours, minutes, else seconds: "3h".
    static std::string OneDigitTime(double InSeconds);
    /// Two units from the largest non-zero of days, hours, else minutes, unpadded: "1d 5h", "2m 7s".
    static std::string ShortTime_ZeroesFree(double InSeconds);
    /// As ShortTime_ZeroesFree, each number padded to two digits: "05h 03m".
    static std::string ShortTime(double InSeconds);
    static std::string ShortTime(Engine::TimeSpan InDuration, std::span<const std::string> InTimeIds);
    /// Days (when there are any), hours, minutes and seconds, padded: "01d 02h 03m 04s", "00h 05m 09s".
    static std::string LongTime(double InSeconds);
    static std::string LongTime(Engine::TimeSpan InDuration, std::span<const std::string> InTimeIds);
    /// Padded numbers joined by ':': "dd:hh:mm:ss" with days, "hh:mm:ss" with hours, else "mm:ss".
    static std::string TimeWithoutLocale(double InSeconds);
};

} // namespace Tamblo
