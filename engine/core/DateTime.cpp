/*
 * Turns calendar parts, clock readings and texts into tick counts and back. The parsers read text
 * fields into parts, FromParts checks these and makes ticks by way of a day count, and the writers
 * split the ticks again through CivilFromDays. Span arithmetic saturates at the 64-bit limits, and
 * the DateTime constructor then clamps to the calendar. Conversions between UTC and local time ask
 * the running world's clock afresh, so their results depend on the world that runs at that moment.
 */
#include "engine/core/DateTime.h"

#include "engine/device/Clock.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
constexpr std::int64_t MaxInt64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinInt64 = std::numeric_limits<std::int64_t>::min();
// Must agree with DateTime::UnixEpochTicks: 719,162 days * 864,000,000,000 ticks per day =
// 621,355,968,000,000,000.
constexpr std::int64_t DaysFrom0001To1970 = 719'162;
constexpr std::int64_t TicksPerMicro = 10;
constexpr int MaxFractionDigits = 7;

std::int64_t SaturatingAdd(std::int64_t InA, std::int64_t InB)
{
    // The limit is moved to the other side of the comparison, because computing InA + InB for the
    // test would already overflow, which is undefined for signed integers.
    if (InB > 0 && InA > MaxInt64 - InB)
        return MaxInt64;
    if (InB < 0 && InA < MinInt64 - InB)
        return MinInt64;
    return InA + InB;
}

std::int64_t SaturatingSub(std::int64_t InA, std::int64_t InB)
{
    // SaturatingAdd(InA, -InB) would not do, since negating the lowest 64-bit value overflows.
    // MaxInt64 + InB stays in range even for that value, where it is -1.
    if (InB < 0 && InA > MaxInt64 + InB)
        return MaxInt64;
    if (InB > 0 && InA < MinInt64 + InB)
        return MinInt64;
    return InA - InB;
}

std::int64_t FloorDiv(std::int64_t InValue, std::int64_t InDivisor)
{
    const std::int64_t Quotient = InValue / InDivisor;
    // Division truncates toward zero, so an inexact result with operands of unlike sign is one too
    // high: -1 / 10 gives 0 with remainder -1, and the floor is -1. InDivisor must not be zero.
    return (InValue % InDivisor != 0 && (InValue < 0) != (InDivisor < 0)) ? Quotient - 1 : Quotient;
}

TimeSpan SpanOf(double InValue, std::int64_t InTicksPerUnit)
{
    const double Ticks = InValue * static_cast<double>(InTicksPerUnit);
    // NaN is caught first because comparisons with it are false: it would slip past both limits
    // into llround, which has no defined value for it.
    if (std::isnan(Ticks))
        return TimeSpan();
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double Limit = 9'223'372'036'854'775'808.0;
    if (Ticks >= Limit)
        return TimeSpan(MaxInt64);
    if (Ticks <= -Limit)
        return TimeSpan(MinInt64);
    return TimeSpan(std::llround(Ticks));
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(int InYear, int InMonth, int InDay)
{
    // Years are counted from March, which puts the leap day last, so the months before it start on
    // the same day number in all years. January and February belong to the year before.
    const std::int64_t Y = InYear - (InMonth <= 2 ? 1 : 0);
    // The calendar repeats after an era of 400 years, or 146,097 days. The shift by 399 makes the
    // truncating division round down for negative years.
    const std::int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
    const std::int64_t YearOfEra = Y - Era * 400;
    // March to July and August to December have 153 days each, so with March as month 0, (153 *
    // month + 2) / 5 is the number of days before a month: 31 for April.
    const std::int64_t DayOfYear = (153 * (InMonth + (InMonth > 2 ? -3 : 9)) + 2) / 5 + InDay - 1;
    const std::int64_t DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
    // 719,468 days lie between 0000-03-01 and 1970-01-01. For 2024-03-01: era 5, year 24 of it and
    // day 0 of that year make day 8,766 of the era, and 5 * 146,097 + 8,766 - 719,468 = 19,783.
    return Era * 146'097 + DayOfEra - 719'468;
}

struct Civil
{
    int Year;
    int Month;
    int Day;
};

// Undoes DaysFromCivil: 19,783 becomes day 8,766 of era 5, then year 24 and day 0 of that year,
// which is 2024-03-01.
Civil CivilFromDays(std::int64_t InDaysSince1970)
{
    const std::int64_t Z = InDaysSince1970 + 719'468;
    const std::int64_t Era = (Z >= 0 ? Z : Z - 146'096) / 146'097;
    const std::int64_t DayOfEra = Z - Era * 146'097;
    // Takes the leap days out before dividing by 365. The last term is for day 146,096, the leap
    // day that ends an era: without it the sum is 146,000 and the year 400 instead of 399.
    const std::int64_t YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36'524 - DayOfEra / 146'096) / 365;
    const std::int64_t DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
    const std::int64_t MonthIndex = (5 * DayOfYear + 2) / 153;
    const int Day = static_cast<int>(DayOfYear - (153 * MonthIndex + 2) / 5 + 1);
    const int Month = static_cast<int>(MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9);
    const int Year = static_cast<int>(YearOfEra + Era * 400 + (Month <= 2 ? 1 : 0));
    return {Year, Month, Day};
}

Civil CivilOf(std::int64_t InTicks)
{
    // Truncating division is enough, because the DateTime constructor keeps ticks from being
    // negative.
    return CivilFromDays(InTicks / TimeSpan::TicksPerDay - DaysFrom0001To1970);
}

bool IsLeapYear(int InYear)
{
    return (InYear % 4 == 0 && InYear % 100 != 0) || InYear % 400 == 0;
}

int DaysInMonth(int InYear, int InMonth)
{
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // InMonth is used as an index, so it must already be 1 to 12.
    return InMonth == 2 && IsLeapYear(InYear) ? 29 : Days[InMonth - 1];
}

std::int64_t UnixMicrosOfTicks(std::int64_t InUtcTicks)
{
    // Rounds down, so that a moment before 1970 falls into the right microsecond: one tick before
    // the epoch is -1, not 0.
    return FloorDiv(InUtcTicks - DateTime::UnixEpochTicks, TicksPerMicro);
}

Device::Clock* RunningClock()
{
    // Looked up on each call and not stored, as the world can change between calls. Callers have
    // to handle null.
    const World* Running = World::Current();
    return Running ? Running->Service<Device::Clock>() : nullptr;
}

int OffsetSecondsAtUtc(std::int64_t InUtcTicks)
{
    Device::Clock* Clock = RunningClock();
    return Clock ? Clock->UtcOffsetSeconds(UnixMicrosOfTicks(InUtcTicks)) : 0;
}

/// Reads a text from left to right, one fixed-width field at a time; any mismatch makes it fail for good.
class TextReader
{
public:
    explicit TextReader(std::string_view InText) : Text(InText) {}

    // Position and OutValue change only when all InCount characters are digits, so after a failure
    // the caller can still try another form at the same place.
    bool Digits(int InCount, int& OutValue)
    {
        // Position never passes the end, so this unsigned difference cannot wrap.
        if (Text.size() - Position < static_cast<std::size_t>(InCount))
            return false;
        int Value = 0;
        for (int I = 0; I < InCount; ++I)
        {
            const char C = Text[Position + I];
            if (C < '0' || C > '9')
                return false;
            Value = Value * 10 + (C - '0');
        }
        Position += InCount;
        OutValue = Value;
        return true;
    }

    // Consumes the character only on a match, which lets ParseIsoText try 'Z', '+' and '-' in turn
    // at one position.
    bool Literal(char InExpected)
    {
        if (Position >= Text.size() || Text[Position] != InExpected)
            return false;
        ++Position;
        return true;
    }

    bool IsDigitNext() const { return Position < Text.size() && Text[Position] >= '0' && Text[Position] <= '9'; }
    bool AtEnd() const { return Position == Text.size(); }

private:
    std::string_view Text;
    std::size_t Position = 0;
};

struct TextParts
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

std::optional<DateTime> ReadPlain(std::string_view InText, bool bWithSeconds)
{
    TextReader Reader(InText);
    TextParts F;
    const bool bRead = Reader.Digits(2, F.Month) && Reader.Literal('/') && Reader.Digits(2, F.Day) &&
                       Reader.Literal('/') && Reader.Digits(4, F.Year) && Reader.Literal(' ') &&
                       Reader.Digits(2, F.Hour) && Reader.Literal(':') && Reader.Digits(2, F.Minute) &&
                       (!bWithSeconds || (Reader.Literal(':') && Reader.Digits(2, F.Second))) && Reader.AtEnd();
    if (!bRead)
        return std::nullopt;
    // A text of the right shape can still fail here: "02/30/2026 10:00" gives none.
    return DateTime::FromParts(F.Year, F.Month, F.Day, F.Hour, F.Minute, F.Second);
}

/// Seven digits of ticks from one to seven written digits: ".5" is 5,000,000 ticks.
bool ReadFraction(TextReader& InReader, std::int64_t& OutTicks)
{
    int Count = 0;
    std::int64_t Value = 0;
    int Digit = 0;
    // Leaves an eighth digit unread, so that the check after the loop can refuse it.
    while (Count < MaxFractionDigits && InReader.IsDigitNext() && InReader.Digits(1, Digit))
    {
        Value = Value * 10 + Digit;
        ++Count;
    }
    if (Count == 0 || InReader.IsDigitNext())
        return false;
    // Scales to ticks: "25" is 25 after two digits, and five more zeros make 2,500,000.
    for (int I = Count; I < MaxFractionDigits; ++I)
        Value *= 10;
    OutTicks = Value;
    return true;
}

/// The offset after "+" or "-": "HH", "HH:mm" or "HHmm", in seconds east of UTC.
bool ReadOffset(TextReader& InReader, int InSign, int& OutSeconds)
{
    int Hours = 0;
    int Minutes = 0;
    if (!InReader.Digits(2, Hours) || Hours > 23)
        return false;
    // After a colon the minutes are required, without one they are optional: "+02", "+0230" and
    // "+02:30" pass, while "+023" fails on its single digit.
    if (InReader.Literal(':'))
    {
        if (!InReader.Digits(2, Minutes))
            return false;
    }
    else if (InReader.IsDigitNext() && !InReader.Digits(2, Minutes))
        return false;
    if (Minutes > 59)
        return false;
    OutSeconds = InSign * (Hours * 3600 + Minutes * 60);
    return true;
}

std::string FractionText(std::int64_t InTicks)
{
    const std::int64_t Fraction = InTicks % TimeSpan::TicksPerSecond;
    if (Fraction == 0)
        return {};
    // The padding keeps the place value: 5 ticks are "0000005". Since Fraction is not zero,
    // trimming leaves at least one digit: 2,500,000 ends as ".25".
    std::string Digits = fmt::format("{:07}", Fraction);
    Digits.erase(Digits.find_last_not_of('0') + 1);
    return "." + Digits;
}

std::string OffsetText(int InOffsetSeconds)
{
    // Works on the magnitude and adds the sign afterwards: -5,400 is 90 minutes, thus "-01:30".
    // Zero is written as "+00:00".
    const int Minutes = std::abs(InOffsetSeconds) / 60;
    return fmt::format("{}{:02}:{:02}", InOffsetSeconds < 0 ? '-' : '+', Minutes / 60, Minutes % 60);
}
} // namespace

TimeSpan TimeSpan::FromDays(double InDays)
{
    return SpanOf(InDays, TicksPerDay);
}

TimeSpan TimeSpan::FromHours(double InHours)
{
    return SpanOf(InHours, TicksPerHour);
}

TimeSpan TimeSpan::FromMinutes(double InMinutes)
{
    return SpanOf(InMinutes, TicksPerMinute);
}

TimeSpan TimeSpan::FromSeconds(double InSeconds)
{
    return SpanOf(InSeconds, TicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double InMilliseconds)
{
    return SpanOf(InMilliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::operator-() const
{
    // The lowest value has no positive counterpart in 64 bits.
    return TimeSpan(TickCount == MinInt64 ? MaxInt64 : -TickCount);
}

TimeSpan& TimeSpan::operator+=(TimeSpan InOther)
{
    TickCount = SaturatingAdd(TickCount, InOther.TickCount);
    return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan InOther)
{
    TickCount = SaturatingSub(TickCount, InOther.TickCount);
    return *this;
}

TimeSpan operator*(TimeSpan InSpan, double InFactor)
{
    return SpanOf(static_cast<double>(InSpan.TickCount) * InFactor, 1);
}

TimeSpan operator/(TimeSpan InSpan, double InDivisor)
{
    // With IEEE doubles, a division by zero gives an infinity, which SpanOf saturates, or NaN for
    // a zero span, which it turns into zero.
    return SpanOf(static_cast<double>(InSpan.TickCount) / InDivisor, 1);
}

std::optional<DateTime> DateTime::FromParts(int InYear, int InMonth, int InDay, int InHour, int InMinute, int InSecond,
                                            EDateTimeKind InKind)
{
    // The month test must stand before DaysInMonth, which indexes a table with it; the chain stops
    // at the first failure. 2023-02-29 is refused, 2024-02-29 accepted.
    if (InYear < 1 || InYear > 9999 || InMonth < 1 || InMonth > 12 || InDay < 1 ||
        InDay > DaysInMonth(InYear, InMonth) || InHour < 0 || InHour > 23 || InMinute < 0 || InMinute > 59 ||
        InSecond < 0 || InSecond > 59)
        return std::nullopt;
    const std::int64_t Days = DaysFromCivil(InYear, InMonth, InDay) + DaysFrom0001To1970;
    return DateTime(Days * TimeSpan::TicksPerDay + InHour * TimeSpan::TicksPerHour +
                        InMinute * TimeSpan::TicksPerMinute + InSecond * TimeSpan::TicksPerSecond,
                    InKind);
}

DateTime DateTime::FromUnixMicros(std::int64_t InMicros)
{
    // The limits are in microseconds, so the range is tested before the multiplication by ten that
    // could overflow. Highest is rounded down and converts to 9 ticks below MaxTicks.
    constexpr std::int64_t Lowest = -UnixEpochTicks / TicksPerMicro;
    constexpr std::int64_t Highest = (MaxTicks - UnixEpochTicks) / TicksPerMicro;
    if (InMicros < Lowest)
        return DateTime(0, EDateTimeKind::Utc);
    if (InMicros > Highest)
        return DateTime(MaxTicks, EDateTimeKind::Utc);
    return DateTime(UnixEpochTicks + InMicros * TicksPerMicro, EDateTimeKind::Utc);
}

DateTime DateTime::UtcNow()
{
    Device::Clock* Clock = RunningClock();
    // The fallback has the unspecified kind, not UTC.
    return Clock ? FromUnixMicros(Clock->UtcNowMicros()) : DateTime();
}

DateTime DateTime::Now()
{
    Device::Clock* Clock = RunningClock();
    return Clock ? FromUnixMicros(Clock->UtcNowMicros()).ToLocalTime() : DateTime();
}

std::int64_t DateTime::UnixMicros() const
{
    // Dates that compare equal can differ here, because the kind decides whether an offset is
    // taken off.
    return UnixMicrosOfTicks(ToUniversalTime().TickCount);
}

// Year, Month and Day each redo the whole calendar conversion; code that needs all three can call
// CivilOf once, as the text writers do.
int DateTime::Year() const
{
    return CivilOf(TickCount).Year;
}

int DateTime::Month() const
{
    return CivilOf(TickCount).Month;
}

int DateTime::Day() const
{
    return CivilOf(TickCount).Day;
}

DateTime DateTime::ToLocalTime() const
{
    if (TheKind == EDateTimeKind::Local)
        return *this;
    const std::int64_t Offset = OffsetSecondsAtUtc(TickCount) * TimeSpan::TicksPerSecond;
    return DateTime(TickCount + Offset, EDateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (TheKind == EDateTimeKind::Utc)
        return *this;
    // The offset belongs to the UTC moment, which is not known yet: guess it from the local reading, then take
    // the offset at the guess, which settles it also where the offset changes (summer time).
    const std::int64_t Guess = TickCount - OffsetSecondsAtUtc(TickCount) * TimeSpan::TicksPerSecond;
    // With a steady offset of two hours, local 12:00 gives the guess 10:00, and the offset there
    // is again two hours, so UTC is 10:00.
    const std::int64_t Offset = OffsetSecondsAtUtc(Guess) * TimeSpan::TicksPerSecond;
    return DateTime(TickCount - Offset, EDateTimeKind::Utc);
}

std::string DateTime::ToPlainText(bool bWithSeconds) const
{
    const Civil C = CivilOf(TickCount);
    std::string Text = fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", C.Month, C.Day, C.Year, Hour(), Minute());
    if (bWithSeconds)
        Text += fmt::format(":{:02}", Second());
    return Text;
}

std::optional<DateTime> DateTime::ParsePlainText(std::string_view InText, bool bWithSeconds)
{
    return ReadPlain(InText, bWithSeconds);
}

std::optional<DateTime> DateTime::ParseGeneralText(std::string_view InText)
{
    // Each form must use up the whole text, so no text fits both and the second try cannot drop
    // seconds that were written.
    if (std::optional<DateTime> WithSeconds = ReadPlain(InText, true))
        return WithSeconds;
    return ReadPlain(InText, false);
}

std::string DateTime::ToIsoText() const
{
    const Civil C = CivilOf(TickCount);
    std::string Text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", C.Year, C.Month, C.Day, Hour(), Minute(), Second()) +
        FractionText(TickCount);
    if (TheKind == EDateTimeKind::Utc)
        return Text + "Z";
    // The offset is the gap between this reading and the UTC date found for it: 12:00 against
    // 10:00 gives "+02:00".
    if (TheKind == EDateTimeKind::Local)
        return Text +
               OffsetText(static_cast<int>((TickCount - ToUniversalTime().TickCount) / TimeSpan::TicksPerSecond));
    return Text;
}

std::optional<DateTime> DateTime::ParseIsoText(std::string_view InText)
{
    TextReader Reader(InText);
    TextParts F;
    const bool bRead = Reader.Digits(4, F.Year) && Reader.Literal('-') && Reader.Digits(2, F.Month) &&
                       Reader.Literal('-') && Reader.Digits(2, F.Day) && Reader.Literal('T') &&
                       Reader.Digits(2, F.Hour) && Reader.Literal(':') && Reader.Digits(2, F.Minute) &&
                       Reader.Literal(':') && Reader.Digits(2, F.Second);
    if (!bRead)
        return std::nullopt;
    std::int64_t Fraction = 0;
    if (Reader.Literal('.') && !ReadFraction(Reader, Fraction))
        return std::nullopt;

    EDateTimeKind Kind = EDateTimeKind::Unspecified;
    int OffsetSeconds = 0;
    if (Reader.Literal('Z'))
        Kind = EDateTimeKind::Utc;
    else if (const int Sign = Reader.Literal('+') ? 1 : (Reader.Literal('-') ? -1 : 0); Sign != 0)
    {
        if (!ReadOffset(Reader, Sign, OffsetSeconds))
            return std::nullopt;
        Kind = EDateTimeKind::Local;
    }
    if (!Reader.AtEnd())
        return std::nullopt;

    const std::optional<DateTime> Base = FromParts(F.Year, F.Month, F.Day, F.Hour, F.Minute, F.Second, Kind);
    if (!Base)
        return std::nullopt;
    // Fraction is below one second, so the sum stays within the second that FromParts has checked.
    const std::int64_t Ticks = Base->TickCount + Fraction;
    if (Kind != EDateTimeKind::Local)
        return DateTime(Ticks, Kind);
    // The text's offset fixes the moment; the date is then read in the device's own zone.
    const std::int64_t UtcTicks = Ticks - OffsetSeconds * TimeSpan::TicksPerSecond;
    // Tested here because the constructor would clamp and so change the moment:
    // "0001-01-01T00:00:00+01:00" lies before the first tick and gives none.
    if (UtcTicks < 0 || UtcTicks > MaxTicks)
        return std::nullopt;
    // On a device one hour east of UTC, 12:00 with "+02:00" is 10:00 UTC and comes back as 11:00
    // local.
    return DateTime(UtcTicks, EDateTimeKind::Utc).ToLocalTime();
}

DateTime operator+(DateTime InDate, TimeSpan InSpan)
{
    // Without saturation a huge span could wrap around to an ordinary-looking date before the
    // constructor clamps.
    return DateTime(SaturatingAdd(InDate.TickCount, InSpan.Ticks()), InDate.TheKind);
}

DateTime operator-(DateTime InDate, TimeSpan InSpan)
{
    return DateTime(SaturatingSub(InDate.TickCount, InSpan.Ticks()), InDate.TheKind);
}

} // namespace Engine
