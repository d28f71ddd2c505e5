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
//                                fails the first display only), or, after a last entry "...", the whole list
//                                ("ok,ok,204,..." fails every third load, for as long as the game runs).
// A value that cannot be read is a fault of the settings: Read names it, and the game does not start.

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
    explicit OutcomeList(std::vector<std::optional<int>> InOutcomes, bool bInCycles = false)
        : Outcomes(std::move(InOutcomes)), bCycles(bInCycles)
    {
    }

    /// "ok, 204, -23", or "ok, 204, ..." to go round; none when an entry is neither "ok" nor a whole number, or
    /// "..." is not the last of at least two.
    static std::optional<OutcomeList> Parse(std::string_view InText);

    /// The outcome of the next attempt.
    std::optional<int> Next();

private:
    std::vector<std::optional<int>> Outcomes;
    bool bCycles = false;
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

    /// A setting that cannot be read: its name and what is wrong with it.
    struct Fault
    {
        std::string Setting;
        std::string Why;
    };

    /// The options the settings give, the defaults where they give none; none, with OutFault, when one cannot
    /// be read.
    static std::optional<OfflineAdOptions> Read(const Lookup& InLookup, Fault& OutFault);
};

} // namespace Platform
