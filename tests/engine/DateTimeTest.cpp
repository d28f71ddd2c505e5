/*
 * Checks dates and time spans: calendar parts, arithmetic that clamps at its limits, three text
 * forms, and conversion between UTC and local time. A date is a tick count, ten million to the
 * second, plus a kind; equality compares only the ticks, so tests that care about the kind check
 * it separately. Current time and local offsets come from the clock service of the current World,
 * which is never passed in. ClockTest therefore keeps a World with a settable clock alive during
 * each of its tests.
 */
#include "engine/core/DateTime.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
using namespace Engine;

// Builds expected values. Parts that no calendar has are reported as a failure and yield the zero
// date, so the caller goes on with a usable value. EXPECT is used because a fatal assertion needs
// a function that returns void.
DateTime At(int InYear, int InMonth, int InDay, int InHour, int InMinute, int InSecond,
            EDateTimeKind InKind = EDateTimeKind::Unspecified)
{
    const std::optional<DateTime> Made =
        DateTime::FromParts(InYear, InMonth, InDay, InHour, InMinute, InSecond, InKind);
    EXPECT_TRUE(Made) << InYear << "-" << InMonth << "-" << InDay;
    return Made.value_or(DateTime());
}

/// A world whose device clock reads 2026-06-01 12:00:00 UTC, two hours ahead locally.
class ClockTest : public ::testing::Test
{
protected:
    // The service is stored under the interface type, while the fixture keeps its own typed
    // pointer so that tests can move the clock and change its offset.
    void SetUp() override { TheWorld.SetService<Device::Clock>(Clock); }

    World TheWorld;
    std::shared_ptr<Platform::HeadlessClock> Clock =
        std::make_shared<Platform::HeadlessClock>(At(2026, 6, 1, 12, 0, 0, EDateTimeKind::Utc).UnixMicros(), 2 * 3600);
};

TEST(DateTimeTest, CalendarPartsRoundTripAndRejectWhatNoCalendarHas)
{
    const DateTime LeapDay = At(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(LeapDay.Year(), 2024);
    EXPECT_EQ(LeapDay.Month(), 2);
    EXPECT_EQ(LeapDay.Day(), 29);
    EXPECT_EQ(LeapDay.Hour(), 23);
    EXPECT_EQ(LeapDay.Minute(), 59);
    EXPECT_EQ(LeapDay.Second(), 58);
    EXPECT_EQ(At(1970, 1, 1, 0, 0, 0).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(At(1, 1, 1, 0, 0, 0), DateTime());
    // The calendar ends on the last tick of year 9999, which is 23:59:59 plus 9,999,999 further
    // ticks.
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59).Ticks() + TimeSpan::TicksPerSecond - 1, DateTime::MaxTicks);
    EXPECT_EQ(At(2000, 2, 29, 0, 0, 0).Day(), 29) << "2000 is a leap year";

    EXPECT_FALSE(DateTime::FromParts(2025, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(1900, 2, 29)) << "a century that is not a multiple of 400 has no leap day";
    EXPECT_FALSE(DateTime::FromParts(2026, 4, 31));
    EXPECT_FALSE(DateTime::FromParts(2026, 13, 1));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 24));
    EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 0, 60));
}

TEST(DateTimeTest, ArithmeticCrossesMonthsAndYearsAndClampsToTheCalendar)
{
    const DateTime Evening = At(2024, 2, 28, 22, 30, 0, EDateTimeKind::Local);
    EXPECT_EQ(Evening.AddHours(2), At(2024, 2, 29, 0, 30, 0));
    // 2024 is a leap year, so two days after 28 February is 1 March; in 2025 it would be 2 March.
    EXPECT_EQ(Evening.AddDays(2).Month(), 3);
    EXPECT_EQ(At(2025, 12, 31, 23, 59, 59).AddSeconds(1), At(2026, 1, 1, 0, 0, 0));
    EXPECT_EQ(Evening.Date(), At(2024, 2, 28, 0, 0, 0));
    EXPECT_EQ(Evening.Date().Kind(), EDateTimeKind::Local);
    EXPECT_EQ(Evening.AddMinutes(-30).Minute(), 0);

    // A reminder for the next day at a given hour, asked for late in the evening.
    const DateTime Monday = At(2026, 6, 1, 23, 30, 0, EDateTimeKind::Local);
    // Date() has to drop the time first. Adding a day and 20 hours straight to 23:30 on the 1st
    // would end at 19:30 on the 3rd.
    EXPECT_EQ(Monday.Date().AddDays(1).AddHours(20), At(2026, 6, 2, 20, 0, 0));
    EXPECT_EQ(Monday.Date().AddDays(7).AddHours(20), At(2026, 6, 8, 20, 0, 0));

    // Results outside the calendar stop at its first or last tick instead of wrapping round, and
    // the constructor does the same with a negative count.
    EXPECT_EQ(DateTime().AddSeconds(-1), DateTime());
    EXPECT_EQ(DateTime(DateTime::MaxTicks).AddDays(1).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(-5).Ticks(), 0);

    const DateTime Later = Evening + TimeSpan::FromMinutes(29.5);
    EXPECT_DOUBLE_EQ((Later - Evening).TotalMinutes(), 29.5);
    // A difference is signed: 29.5 minutes are 1770 seconds, negative when the later date is
    // subtracted from the earlier.
    EXPECT_DOUBLE_EQ((Evening - Later).TotalSeconds(), -1770.0);
    EXPECT_LT(Evening, Later);
    EXPECT_EQ(Evening, DateTime(Evening.Ticks(), EDateTimeKind::Utc)) << "equality ignores the kind";
}

TEST(TimeSpanTest, PartsTotalsAndSaturation)
{
    // The parts are what is left after the larger units are taken out, while the totals express
    // the whole span in one unit. So Hours() is 5 here, but TotalHours() is a little over 29.
    const TimeSpan Span = TimeSpan::FromSeconds(1 * 86400 + 5 * 3600 + 3 * 60 + 9.25);
    EXPECT_EQ(Span.Days(), 1);
    EXPECT_EQ(Span.Hours(), 5);
    EXPECT_EQ(Span.Minutes(), 3);
    EXPECT_EQ(Span.Seconds(), 9);
    EXPECT_EQ(Span.Milliseconds(), 250);
    EXPECT_DOUBLE_EQ(Span.TotalHours(), 29.0 + 3.0 / 60 + 9.25 / 3600);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(3).TotalSeconds(), 259200.0);
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan::FromMilliseconds(1500), TimeSpan::FromSeconds(1.5));

    const TimeSpan Back = -TimeSpan::FromMinutes(90);
    // A negative span is cut toward zero and every part carries the sign: -90 minutes is -1 hour
    // and -30 minutes, not -2 hours and +30.
    EXPECT_EQ(Back.Hours(), -1);
    EXPECT_EQ(Back.Minutes(), -30);
    EXPECT_LT(Back, TimeSpan());
    EXPECT_EQ(Back * -2.0, TimeSpan::FromHours(3));
    EXPECT_EQ(Back / 3.0, TimeSpan::FromMinutes(-30));
    EXPECT_EQ(Span - Span, TimeSpan());

    const TimeSpan Most(std::numeric_limits<std::int64_t>::max());
    const TimeSpan Least(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Most + TimeSpan(1), Most);
    EXPECT_EQ(Least - TimeSpan(1), Least);
    // The smallest 64-bit value has no positive counterpart, so negating it or subtracting it from
    // zero has to stop at the largest value rather than overflow.
    EXPECT_EQ(TimeSpan(0) - Least, Most);
    EXPECT_EQ(-Least, Most);
    // A double far beyond the tick range, or one that is not a number, must be caught before the
    // conversion to an integer, which is undefined for such values. The first saturates and the
    // second becomes an empty span.
    EXPECT_EQ(TimeSpan::FromDays(1e300), Most);
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
    // 0.00000005 seconds times ten million ticks is 0.5, which rounds to 1.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1) << "half a tick rounds away from zero";
}

TEST(DateTimeTest, PlainTextsAreExactBothWays)
{
    struct Case
    {
        DateTime Date;
        const char* Minutes;
        const char* Seconds;
    };
    // The month comes first in these texts. The last case shows that a fraction is cut off, not
    // rounded: 999 milliseconds past noon still prints as 12:00:00.
    const Case Cases[] = {
        {At(2026, 6, 1, 9, 5, 7), "06/01/2026 09:05", "06/01/2026 09:05:07"},
        {At(2024, 2, 29, 23, 59, 59), "02/29/2024 23:59", "02/29/2024 23:59:59"},
        {At(1, 1, 1, 0, 0, 0), "01/01/0001 00:00", "01/01/0001 00:00:00"},
        {At(2026, 12, 31, 12, 0, 0) + TimeSpan::FromMilliseconds(999), "12/31/2026 12:00", "12/31/2026 12:00:00"},
    };
    for (const Case& C : Cases)
    {
        EXPECT_EQ(C.Date.ToPlainText(false), C.Minutes);
        EXPECT_EQ(C.Date.ToPlainText(true), C.Seconds);
        EXPECT_EQ(C.Date.ToGeneralText(), C.Seconds);
        const std::optional<DateTime> Back = DateTime::ParsePlainText(C.Seconds, true);
        ASSERT_TRUE(Back) << C.Seconds;
        // The text holds whole seconds, so the expected date has its remaining ticks removed
        // before the comparison.
        EXPECT_EQ(*Back, DateTime(C.Date.Ticks() - C.Date.Ticks() % TimeSpan::TicksPerSecond));
        EXPECT_EQ(Back->Kind(), EDateTimeKind::Unspecified);
        // The short form loses the seconds too, so it is compared by printing it again rather than
        // with the original date.
        EXPECT_EQ(DateTime::ParsePlainText(C.Minutes, false)->ToPlainText(false), C.Minutes);
        EXPECT_EQ(DateTime::ParseGeneralText(C.Seconds), Back);
    }
    // The general form also reads a text without seconds and takes them as 0, where the plain form
    // needs the caller to say which of the two to expect.
    EXPECT_EQ(DateTime::ParseGeneralText("06/01/2026 09:05"), At(2026, 6, 1, 9, 5, 0));
}

TEST(DateTimeTest, PlainTextsThatDoNotMatchExactlyFail)
{
    struct Case
    {
        const char* Text;
        // Selects the one form that is accepted. A text in the other form fails even if it is a
        // valid date.
        bool bWithSeconds;
    };
    const Case Cases[] = {
        {"", false},
        {"06/01/2026 09:05:07", false}, // seconds where none belong
        {"06/01/2026 09:05", true},     // seconds missing
        {"6/01/2026 09:05", false},     // single-digit month
        {"06/1/2026 09:05", false},     // single-digit day
        {"06/01/2026 9:05", false},     // single-digit hour
        {"06/01/26 09:05", false},      // two-digit year
        {"06-01-2026 09:05", false},    // wrong date separator
        {"06/01/2026T09:05", false},    // wrong date-time separator
        {"06/01/2026 09.05", false},    // wrong time separator
        {"06/01/2026  09:05", false},   // doubled space
        {" 06/01/2026 09:05", false},   // leading space
        {"06/01/2026 09:05 ", false},   // trailing space
        {"06/01/2026 09:05 PM", false}, // trailing text
        {"06/01/2026 09:05:07x", true}, // trailing text after seconds
        {"02/29/2025 10:00", false},    // no leap day that year
        {"02/29/1900 10:00", false},    // nor in a century year
        {"13/01/2026 10:00", false},    // month 13
        {"00/10/2026 10:00", false},    // month 0
        {"04/31/2026 10:00", false},    // April 31st
        {"06/01/2026 24:00", false},    // hour 24
        {"06/01/2026 12:60", false},    // minute 60
        {"06/01/2026 12:00:60", true},  // second 60
        {"+6/01/2026 09:05", false},    // a sign
        {"06/01/2026 0x:05", false},    // not a digit
    };
    for (const Case& C : Cases)
        EXPECT_FALSE(DateTime::ParsePlainText(C.Text, C.bWithSeconds)) << '"' << C.Text << '"';
    EXPECT_TRUE(DateTime::ParsePlainText("02/29/2000 10:00", false)) << "2000 has a leap day";
    // The general form is lenient only about the seconds: the time itself must be there, and ISO
    // order is not read.
    EXPECT_FALSE(DateTime::ParseGeneralText("06/01/2026"));
    EXPECT_FALSE(DateTime::ParseGeneralText("2026-06-01T09:05:07"));
}

// Needs the fixture's clock, since the text of a local date ends with the device's offset.
TEST_F(ClockTest, IsoTextsKeepTheKindAndUpToSevenFractionalDigits)
{
    const DateTime Base = At(2026, 6, 1, 14, 30, 5);
    struct Case
    {
        // Ticks past the whole second, printed as up to seven digits with trailing zeros dropped:
        // 5'000'000 gives .5 and 1'200'000 gives .12. Leading zeros stay, so 1 gives .0000001.
        std::int64_t FractionTicks;
        EDateTimeKind Kind;
        const char* Text;
    };
    const Case Cases[] = {
        {0, EDateTimeKind::Utc, "2026-06-01T14:30:05Z"},
        {5'000'000, EDateTimeKind::Utc, "2026-06-01T14:30:05.5Z"},
        {1'234'567, EDateTimeKind::Utc, "2026-06-01T14:30:05.1234567Z"},
        {0, EDateTimeKind::Local, "2026-06-01T14:30:05+02:00"},
        {5'000'000, EDateTimeKind::Local, "2026-06-01T14:30:05.5+02:00"},
        {1'234'567, EDateTimeKind::Local, "2026-06-01T14:30:05.1234567+02:00"},
        {0, EDateTimeKind::Unspecified, "2026-06-01T14:30:05"},
        {5'000'000, EDateTimeKind::Unspecified, "2026-06-01T14:30:05.5"},
        {1'234'567, EDateTimeKind::Unspecified, "2026-06-01T14:30:05.1234567"},
        {1'200'000, EDateTimeKind::Unspecified, "2026-06-01T14:30:05.12"},
        {1, EDateTimeKind::Unspecified, "2026-06-01T14:30:05.0000001"},
    };
    for (const Case& C : Cases)
    {
        // The ticks of a local date are already local time, so printing adds the offset as a
        // suffix and does not shift the hours.
        const DateTime Date(Base.Ticks() + C.FractionTicks, C.Kind);
        EXPECT_EQ(Date.ToIsoText(), C.Text);
        const std::optional<DateTime> Back = DateTime::ParseIsoText(C.Text);
        ASSERT_TRUE(Back) << C.Text;
        EXPECT_EQ(Back->Ticks(), Date.Ticks()) << C.Text;
        // The suffix decides the kind: Z is UTC, an offset is local and no suffix is unspecified.
        // This needs its own check, as the tick comparison would pass with the wrong kind.
        EXPECT_EQ(Back->Kind(), C.Kind) << C.Text;
    }
    EXPECT_EQ(DateTime().ToIsoText(), "0001-01-01T00:00:00") << "the zero date of a record";
}

TEST_F(ClockTest, IsoTextsWithAnotherOffsetAreReadInTheDevicesZone)
{
    // Written where the offset was -05:30: 14:30 there is 20:00 UTC, 22:00 here.
    for (const char* Text : {"2026-06-01T14:30:00-05:30", "2026-06-01T14:30:00-0530"})
    {
        const std::optional<DateTime> Read = DateTime::ParseIsoText(Text);
        ASSERT_TRUE(Read) << Text;
        EXPECT_EQ(*Read, At(2026, 6, 1, 22, 0, 0)) << Text;
        EXPECT_EQ(Read->Kind(), EDateTimeKind::Local);
    }
    // An offset of hours alone is enough. It equals the device's own offset here, so the time of
    // day stays as written.
    EXPECT_EQ(DateTime::ParseIsoText("2026-06-01T14:30:00+02"), At(2026, 6, 1, 14, 30, 0));

    Clock->SetOffset(-(5 * 3600 + 30 * 60));
    // Only the suffix follows the new offset; the hours and minutes of a local date stay the same.
    // The sign covers the minutes as well, so -19800 seconds prints as -05:30.
    EXPECT_EQ(At(2026, 6, 1, 14, 30, 0, EDateTimeKind::Local).ToIsoText(), "2026-06-01T14:30:00-05:30");
}

TEST(DateTimeTest, IsoTextsThatAreNotDatesFail)
{
    // Most of these break the format or a range, such as a point with no digits or an eighth
    // digit. The 0001-01-01 text with +01:00 is well formed but lies an hour before the calendar
    // starts in UTC. Parsing rejects it, whereas arithmetic would clamp.
    for (const char* Text :
         {"", "2026-06-01", "2026-06-01T14:30", "2026-06-01 14:30:05Z", "2026-06-01t14:30:05", "2026-6-01T14:30:05",
          "2026-06-01T14:30:05.", "2026-06-01T14:30:05.12345678", "2026-06-01T14:30:05Zx", "2026-06-01T14:30:05+",
          "2026-06-01T14:30:05+2", "2026-06-01T14:30:05+02:", "2026-06-01T14:30:05+02:0030",
          "2026-06-01T14:30:05+24:00", "2026-06-01T14:30:05+02:60", "2025-02-29T00:00:00Z", "2026-06-01T24:00:00Z",
          "0001-01-01T00:00:00+01:00", " 2026-06-01T14:30:05Z"})
        EXPECT_FALSE(DateTime::ParseIsoText(Text)) << '"' << Text << '"';
}

TEST_F(ClockTest, ConversionsUseTheClocksOffset)
{
    const DateTime Utc = At(2026, 6, 1, 23, 0, 0, EDateTimeKind::Utc);
    const DateTime Local = Utc.ToLocalTime();
    // 23:00 UTC plus two hours crosses midnight, so the day has to change along with the hour.
    EXPECT_EQ(Local, At(2026, 6, 2, 1, 0, 0));
    EXPECT_EQ(Local.Kind(), EDateTimeKind::Local);
    EXPECT_EQ(Local.ToLocalTime(), Local) << "a local date stays as it is";
    EXPECT_EQ(Local.ToUniversalTime(), Utc);
    EXPECT_EQ(Local.ToUniversalTime().Kind(), EDateTimeKind::Utc);
    EXPECT_EQ(Utc.ToUniversalTime(), Utc);
    // Both name the same instant, so the microseconds since 1970 agree although the ticks differ
    // by two hours.
    EXPECT_EQ(Local.UnixMicros(), Utc.UnixMicros());

    const DateTime Loose = At(2026, 6, 1, 12, 0, 0);
    EXPECT_EQ(Loose.ToLocalTime(), At(2026, 6, 1, 14, 0, 0)) << "an unspecified date counts as UTC when made local";
    EXPECT_EQ(Loose.ToUniversalTime(), At(2026, 6, 1, 10, 0, 0)) << "and as local when made UTC";

    EXPECT_EQ(DateTime::UnixEpoch().AddSeconds(1'780'315'200).ToLocalTime(), At(2026, 6, 1, 14, 0, 0));

    Clock->SetOffset(-5 * 3600);
    EXPECT_EQ(Utc.ToLocalTime(), At(2026, 6, 1, 18, 0, 0));
    // Five hours before the first tick would be negative, so the result stays at the zero date.
    EXPECT_EQ(DateTime(0, EDateTimeKind::Utc).ToLocalTime(), DateTime()) << "clamped at the calendar's start";
}

/// A zone that is an hour further ahead from a given moment on, as with summer time.
class ShiftingClock final : public Device::Clock
{
public:
    // The UTC moment of the change. The offset is one hour before it and two hours from it on, the
    // moment itself included.
    std::int64_t ShiftMicros = 0;
    std::int64_t UtcNowMicros() override { return ShiftMicros; }
    int UtcOffsetSeconds(std::int64_t InUtcMicros) override { return InUtcMicros < ShiftMicros ? 3600 : 7200; }
};

TEST(DateTimeTest, LocalToUtcTakesTheOffsetOfItsOwnMoment)
{
    World TheWorld;
    auto Clock = std::make_shared<ShiftingClock>();
    TheWorld.SetService<Device::Clock>(Clock);
    const DateTime Shift = At(2026, 3, 29, 1, 0, 0, EDateTimeKind::Utc);
    Clock->ShiftMicros = Shift.UnixMicros();
    // 04:30 local exists only after the shift (03:00 local): it is 02:30 UTC, not 03:30.
    const DateTime AfterShift = At(2026, 3, 29, 4, 30, 0, EDateTimeKind::Local);
    EXPECT_EQ(AfterShift.ToUniversalTime(), At(2026, 3, 29, 2, 30, 0));
    // The offset must be looked up for the right instant. Taking 01:30 local as if it were UTC
    // would place it after the 01:00 shift, use two hours and give 23:30 on the day before. One
    // hour is right: 00:30 UTC is still before the shift.
    const DateTime BeforeShift = At(2026, 3, 29, 1, 30, 0, EDateTimeKind::Local);
    EXPECT_EQ(BeforeShift.ToUniversalTime(), At(2026, 3, 29, 0, 30, 0));
    // Printing has to find the offset in the same way, so two local dates on the same day get
    // different suffixes.
    EXPECT_EQ(AfterShift.ToIsoText(), "2026-03-29T04:30:00+02:00");
    EXPECT_EQ(BeforeShift.ToIsoText(), "2026-03-29T01:30:00+01:00");
}

TEST_F(ClockTest, NowFollowsTheSteppedDeviceClock)
{
    EXPECT_EQ(DateTime::UtcNow(), At(2026, 6, 1, 12, 0, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), EDateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), At(2026, 6, 1, 14, 0, 0));
    EXPECT_EQ(DateTime::Now().Kind(), EDateTimeKind::Local);

    const DateTime Visit = DateTime::Now();
    Clock->Advance(29 * 60);
    EXPECT_LT((DateTime::Now() - Visit).TotalMinutes(), 30.0);
    // Advance takes seconds. Together with the 29 minutes before, this makes half an hour and a
    // quarter of a second, and the fraction must survive in the difference.
    Clock->Advance(60.25);
    EXPECT_DOUBLE_EQ((DateTime::Now() - Visit).TotalSeconds(), 30 * 60 + 0.25);
    EXPECT_EQ(DateTime::UtcNow(), At(2026, 6, 1, 12, 30, 0) + TimeSpan::FromSeconds(0.25));
    EXPECT_EQ(DateTime::UtcNow().ToIsoText(), "2026-06-01T12:30:00.25Z");
    EXPECT_EQ(DateTime::Now().ToGeneralText(), "06/01/2026 14:30:00");

    // Set takes UTC microseconds. 22:30 UTC is 00:30 on the 2nd at two hours ahead, so the two
    // dates below differ.
    Clock->Set(At(2026, 6, 1, 22, 30, 0, EDateTimeKind::Utc).UnixMicros());
    EXPECT_EQ(DateTime::Now().Date(), At(2026, 6, 2, 0, 0, 0)) << "past local midnight while still the 1st in UTC";
    EXPECT_EQ(DateTime::UtcNow().Date(), At(2026, 6, 1, 0, 0, 0));
}

TEST(DateTimeTest, WithoutAWorldOrAClockNowIsTheZeroDate)
{
    // The checks that follow mean something only while no World exists, so the test stops here if
    // one is still current.
    ASSERT_EQ(World::Current(), nullptr);
    EXPECT_EQ(DateTime::UtcNow(), DateTime());
    EXPECT_EQ(DateTime::Now(), DateTime());
    // With no clock the offset counts as zero, so the conversion leaves the time unchanged.
    EXPECT_EQ(At(2026, 6, 1, 12, 0, 0, EDateTimeKind::Utc).ToLocalTime(), At(2026, 6, 1, 12, 0, 0));
    // A World without a clock service has to give the same zero date as having no World at all.
    World Bare;
    EXPECT_EQ(DateTime::UtcNow(), DateTime());
    EXPECT_EQ(DateTime::Now(), DateTime());
}

} // namespace
