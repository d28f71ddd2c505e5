#pragma once
// How the offline advertisements behave, read from named texts (the game's settings):
//   OfflineAdsStartSeconds       how long the service takes to start (0.5)
//   OfflineAdsLoadSeconds        how long a load takes (1.5)
//   OfflineAdsCountdownSeconds   the card's countdown (5)
//   OfflineAdsBannerRetrySeconds the wait before a failed banner loads again (15)
//   OfflineAdsRevenue            what an impression earns, in US dollars (0: the game's own card earns nothing)
//   OfflineAdsRewardedLoads, OfflineAdsRewardedShows, OfflineAdsInterstitialLoads, OfflineAdsInterstitialShows,
//   OfflineAdsBannerLoads        the outcomes of successive loads or displays, as "ok" or an error code,
//                                separated by commas; the last one repeats ("204" never fills, "-4205,ok"
//                                fails the first display only).
// A value that cannot be read is reported and its default kept.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// Successive outcomes: none is success, a number is the error code of that attempt.
class OutcomeList
{
public:
    OutcomeList() = default;
    explicit OutcomeList(std::vector<std::optional<int>> InOutcomes) : Outcomes(std::move(InOutcomes)) {}

    /// "ok, 204, -23"; none when an entry is neither "ok" nor a whole number.
    static std::optional<OutcomeList> Parse(std::string_view InText);

    /// The outcome of the next attempt.
    std::optional<int> Next();

private:
    std::vector<std::optional<int>> Outcomes;
    std::size_t Used = 0;
};

struct OfflineAdOptions
{
    using Lookup = std::function<std::optional<std::string>(std::string_view InName)>;

    double StartSeconds = 0.5;
    double LoadSeconds = 1.5;
    double CountdownSeconds = 5.0;
    double BannerRetrySeconds = 15.0;
    double Revenue = 0.0;
    OutcomeList RewardedLoads;
    OutcomeList RewardedShows;
    OutcomeList InterstitialLoads;
    OutcomeList InterstitialShows;
    OutcomeList BannerLoads;

    static OfflineAdOptions Read(const Lookup& InLookup);
};

} // namespace Platform
