#pragma once
// Dates, times and spans for records, timers and texts.
// - A DateTime counts 100-nanosecond ticks since 0001-01-01 00:00 in the proleptic Gregorian calendar, up to
//   9999-12-31 23:59:59.9999999, and carries a kind: UTC, local, or unspecified. Results outside that range are
//   clamped to it. The zero date (0001-01-01 00:00, unspecified) is what a missing or unreadable time gives.
// - Comparison and equality look at the ticks alone, never at the kind.
// - Wall time comes only from the Device::Clock service of the running world; with no world or no clock the
//   current time is the zero date, and the local offset is 0.
// - Unspecified dates count as UTC when made local, and as local when made UTC.
// - Texts are in the invariant culture, whose general date-and-time text is "MM/dd/yyyy HH:mm:ss" (the
//   statistics' and the review prompt's dates). Plain time values are "MM/dd/yyyy HH:mm", with or without
//   ":ss". Records hold ISO 8601: "2026-06-01T12:00:00.25Z" for UTC, "...+02:00" for local, neither for
//   unspecified, with up to seven fractional digits and no trailing zeros.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

/// A signed length of time in 100-nanosecond ticks. Arithmetic saturates; conversions from seconds and the like
/// round to the nearest tick and turn NaN into zero.
class TimeSpan
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t InTicks) : TickCount(InTicks) {}

    static TimeSpan FromDays(double InDays);
    static TimeSpan FromHours(double InHours);
    static TimeSpan FromMinutes(double InMinutes);
    static TimeSpan FromSeconds(double InSeconds);
    static TimeSpan FromMilliseconds(double InMilliseconds);

    constexpr std::int64_t Ticks() const { return TickCount; }

    /// The parts of the span, each with the span's sign: whole days, then hours 0-23, minutes and seconds 0-59.
    constexpr int Days() const { return static_cast<int>(TickCount / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(TickCount / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(TickCount / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(TickCount / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(TickCount / TicksPerMillisecond % 1000); }

    /// The whole span in one unit, fractions included.
    double TotalDays() const { return static_cast<double>(TickCount) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(TickCount) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(TickCount) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(TickCount) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(TickCount) / TicksPerMillisecond; }

    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan InOther);
    TimeSpan& operator-=(TimeSpan InOther);
    friend TimeSpan operator+(TimeSpan InA, TimeSpan InB) { return InA += InB; }
    friend TimeSpan operator-(TimeSpan InA, TimeSpan InB) { return InA -= InB; }
    friend TimeSpan operator*(TimeSpan InSpan, double InFactor);
    friend TimeSpan operator/(TimeSpan InSpan, double InDivisor);

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t TickCount = 0;
};

enum class EDateTimeKind : std::uint8_t
{
    Unspecified,
    Utc,
    Local
};

class DateTime
{
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// The zero date.
    constexpr DateTime() = default;
    /// Clamps InTicks to the calendar's range.
    constexpr explicit DateTime(std::int64_t InTicks, EDateTimeKind InKind = EDateTimeKind::Unspecified)
        : TickCount(InTicks < 0 ? 0 : (InTicks > MaxTicks ? MaxTicks : InTicks)), TheKind(InKind)
    {
    }
    /// None when a part is out of its range (month 1-12, a day the month has, hour 0-23, minute and second 0-59).
    static std::optional<DateTime> FromParts(int InYear, int InMonth, int InDay, int InHour = 0, int InMinute = 0,
                                             int InSecond = 0, EDateTimeKind InKind = EDateTimeKind::Unspecified);
    /// 1970-01-01 00:00 UTC.
    static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks, EDateTimeKind::Utc); }
    /// A UTC date from microseconds since 1970-01-01 UTC, as the device's clock counts.
    static DateTime FromUnixMicros(std::int64_t InMicros);

    /// The device's clock now, in UTC; the zero date without a running world or clock.
    static DateTime UtcNow();
    /// The device's clock now, in local time; the zero date without a running world or clock.
    static DateTime Now();

    constexpr std::int64_t Ticks() const { return TickCount; }
    constexpr EDateTimeKind Kind() const { return TheKind; }
    /// Microseconds since 1970-01-01 UTC of the moment this date stands for (made UTC first).
    std::int64_t UnixMicros() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(TickCount / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(TickCount / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(TickCount / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(TickCount / TimeSpan::TicksPerMillisecond % 1000); }

    /// Midnight at the start of the same day, of the same kind.
    DateTime Date() const { return DateTime(TickCount - TickCount % TimeSpan::TicksPerDay, TheKind); }
    DateTime AddDays(double InDays) const { return *this + TimeSpan::FromDays(InDays); }
    DateTime AddHours(double InHours) const { return *this + TimeSpan::FromHours(InHours); }
    DateTime AddMinutes(double InMinutes) const { return *this + TimeSpan::FromMinutes(InMinutes); }
    DateTime AddSeconds(double InSeconds) const { return *this + TimeSpan::FromSeconds(InSeconds); }

    /// The same moment in local time, with the clock's offset at that moment; a local date stays as it is.
    DateTime ToLocalTime() const;
    /// The same moment in UTC; a UTC date stays as it is.
    DateTime ToUniversalTime() const;

    /// "MM/dd/yyyy HH:mm", or "MM/dd/yyyy HH:mm:ss" when asked.
    std::string ToPlainText(bool bWithSeconds) const;
    /// Reads exactly the form ToPlainText writes, as an unspecified date; none when the text differs in any way.
    static std::optional<DateTime> ParsePlainText(std::string_view InText, bool bWithSeconds);

    /// The general date-and-time text, "MM/dd/yyyy HH:mm:ss".
    std::string ToGeneralText() const { return ToPlainText(true); }
    /// Reads the general text, with or without its seconds, as an unspecified date.
    static std::optional<DateTime> ParseGeneralText(std::string_view InText);

    /// ISO 8601 with the kind kept; a local date carries the clock's offset at that moment.
    std::string ToIsoText() const;
    /// Reads "yyyy-MM-ddTHH:mm:ss", up to seven fractional digits and an optional "Z" or "+HH:mm" (also "+HHmm"
    /// and "+HH"). "Z" gives a UTC date, an offset a local one in the clock's zone, neither an unspecified one.
    static std::optional<DateTime> ParseIsoText(std::string_view InText);

    friend DateTime operator+(DateTime InDate, TimeSpan InSpan);
    friend DateTime operator-(DateTime InDate, TimeSpan InSpan);
    friend TimeSpan operator-(DateTime InA, DateTime InB) { return TimeSpan(InA.TickCount - InB.TickCount); }
    DateTime& operator+=(TimeSpan InSpan) { return *this = *this + InSpan; }
    DateTime& operator-=(TimeSpan InSpan) { return *this = *this - InSpan; }

    friend constexpr bool operator==(DateTime InA, DateTime InB) { return InA.TickCount == InB.TickCount; }
    friend constexpr auto operator<=>(DateTime InA, DateTime InB) { return InA.TickCount <=> InB.TickCount; }

private:
    std::int64_t TickCount = 0;
    EDateTimeKind TheKind = EDateTimeKind::Unspecified;
};

} // namespace Engine
