/*
 * Formats durations as text, with unit postfixes from the current world or, for want of them,
 * built-in ones. Every format splits the duration into days, hours, minutes and seconds, picks the
 * first unit to show and joins the pieces. Postfixes are matched to values by position, so a list
 * must hold at least four, in the order day, hour, minute, second.
 */
#include "framework/locale/TimerFormat.h"

#include "engine/scene/World.h"

#include <fmt/format.h>

#include <array>
#include <memory>

namespace Tamblo
{
namespace
{
/// The world's postfixes, kept as a service so that they end with it.
struct TimePostfixes
{
    std::vector<std::string> Ids{"d", "h", "m", "s"};
};

const std::vector<std::string>& DefaultIds()
{
    static const TimePostfixes Defaults;
    return Defaults.Ids;
}

struct Parts
{
    std::array<int, 4> Values; // days, hours, minutes, seconds
};

Parts Split(Engine::TimeSpan InDuration)
{
    return {{InDuration.Days(), InDuration.Hours(), InDuration.Minutes(), InDuration.Seconds()}};
}

/// The first of days, hours and minutes (of InLast and above) that is not zero, else InLast.
int LargestNonZero(const Parts& InParts, int InLast)
{
    for (int Unit = 0; Unit < InLast; ++Unit)
        if (InParts.Values[Unit] != 0)
            return Unit;
    return InLast;
}

// The padding is a minimum width: 5 becomes "05", while 123 stays as it is.
std::string Piece(int InValue, const std::string& InPostfix, bool bInPadded)
{
    return bInPadded ? fmt::format("{:02}{}", InValue, InPostfix) : fmt::format("{}{}", InValue, InPostfix);
}

std::string TwoUnits(Engine::TimeSpan InDuration, std::span<const std::string> InTimeIds, bool bInPadded)
{
    const Parts Split3 = Split(InDuration);
    // Stops at minutes so that First + 1 is at most 3, the seconds. 3725 s starts at hours and
    // gives "1h 2m"; 45 s gives "0m 45s" (or "00m 45s" padded).
    const int First = LargestNonZero(Split3, 2);
    return Piece(Split3.Values[First], InTimeIds[First], bInPadded) + " " +
           Piece(Split3.Values[First + 1], InTimeIds[First + 1], bInPadded);
}
} // namespace

const std::vector<std::string>& TimerFormat::TimeIds()
{
    // The result refers into the world's service or the static defaults, so it should not be kept
    // across a change of postfixes or world.
    const Engine::World* Running = Engine::World::Current();
    const TimePostfixes* Own = Running ? Running->Service<TimePostfixes>() : nullptr;
    return Own ? Own->Ids : DefaultIds();
}

void TimerFormat::SetTimePostfixes(std::span<const std::string> InNewTimeIds)
{
    Engine::World* Running = Engine::World::Current();
    // A shorter list is dropped and the present postfixes stay, because the formats index up to 3.
    // Entries past the fourth are stored but not read.
    if (!Running || InNewTimeIds.size() < 4)
        return;
    auto Made = std::make_shared<TimePostfixes>();
    Made->Ids.assign(InNewTimeIds.begin(), InNewTimeIds.end());
    Running->SetService(std::move(Made));
}

std::string TimerFormat::OneDigitTime(double InSeconds)
{
    const Parts Split4 = Split(Engine::TimeSpan::FromSeconds(InSeconds));
    // May go down to seconds, as only one unit is shown: 3725 s gives "1h", 45 s gives "45s".
    const int Unit = LargestNonZero(Split4, 3);
    return Piece(Split4.Values[Unit], TimeIds()[Unit], false);
}

std::string TimerFormat::ShortTime_ZeroesFree(double InSeconds)
{
    return TwoUnits(Engine::TimeSpan::FromSeconds(InSeconds), TimeIds(), false);
}

std::string TimerFormat::ShortTime(double InSeconds)
{
    return ShortTime(Engine::TimeSpan::FromSeconds(InSeconds), TimeIds());
}

std::string TimerFormat::ShortTime(Engine::TimeSpan InDuration, std::span<const std::string> InTimeIds)
{
    // TwoUnits reads up to index 3 and does not check the size, so a short list is replaced whole
    // by the defaults.
    if (InTimeIds.size() < 4)
        InTimeIds = DefaultIds();
    return TwoUnits(InDuration, InTimeIds, true);
}

std::string TimerFormat::LongTime(double InSeconds)
{
    return LongTime(Engine::TimeSpan::FromSeconds(InSeconds), TimeIds());
}

std::string TimerFormat::LongTime(Engine::TimeSpan InDuration, std::span<const std::string> InTimeIds)
{
    if (InTimeIds.size() < 4)
        InTimeIds = DefaultIds();
    const Parts Split4 = Split(InDuration);
    std::string Text;
    // Days appear only when there are any, the other units even when zero: 45 s gives "00h 00m
    // 45s", 90061 s gives "01d 01h 01m 01s".
    for (int Unit = Split4.Values[0] != 0 ? 0 : 1; Unit < 4; ++Unit)
    {
        if (!Text.empty())
            Text += ' ';
        Text += Piece(Split4.Values[Unit], InTimeIds[Unit], true);
    }
    return Text;
}

std::string TimerFormat::TimeWithoutLocale(double InSeconds)
{
    const Parts Split4 = Split(Engine::TimeSpan::FromSeconds(InSeconds));
    // Minutes are the last possible start, so there are always at least two fields: 45 s gives
    // "00:45", 3725 s gives "01:02:05".
    const int First = LargestNonZero(Split4, 2);
    std::string Text;
    for (int Unit = First; Unit < 4; ++Unit)
    {
        if (!Text.empty())
            Text += ':';
        Text += fmt::format("{:02}", Split4.Values[Unit]);
    }
    return Text;
}

} // namespace Tamblo
