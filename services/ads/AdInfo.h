#pragma once
// One showing of an advertisement, as the analytics events describe it.

#include <string>

namespace Quorvel
{

enum class EAdType
{
    REWARDED = 0,
    INTER = 1,
    BANNER = 2
};

struct AdInfo
{
    /// The caller's placement ("_i" appended when an interstitial stands in for a rewarded one), or "unknown".
    std::string Placement;
    EAdType AdType = EAdType::REWARDED;
    /// True when made; the connectivity check's result once it has run.
    bool HasInternet = true;
    /// "available", "waited", "not_available", "watched" or "canceled".
    std::string Availability;
};

} // namespace Quorvel
