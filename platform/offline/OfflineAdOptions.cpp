/*
 * Settings arrive as texts through a lookup and leave as a filled OfflineAdOptions, or as a Fault
 * that names the setting at fault. A setting that is absent keeps its default, while one that is
 * present but empty is a fault. Outcome lists are parsed once here and then used up attempt by
 * attempt through Next, which keeps its own position in each list.
 */
#include "platform/offline/OfflineAdOptions.h"

#include <charconv>
#include <cmath>

namespace Platform
{
namespace
{
// Only spaces and tabs are cut. from_chars does not skip leading blanks itself, so " 1.5" would be
// refused without this.
std::string_view Trimmed(std::string_view InText)
{
    while (!InText.empty() && (InText.front() == ' ' || InText.front() == '\t'))
        InText.remove_prefix(1);
    while (!InText.empty() && (InText.back() == ' ' || InText.back() == '\t'))
        InText.remove_suffix(1);
    return InText;
}

/// False, with OutFault, when the setting is given and is not a number of at least 0.
bool ReadNumber(const OfflineAdOptions::Lookup& InLookup, std::string_view InName, double& OutValue,
                OfflineAdOptions::Fault& OutFault)
{
    const std::optional<std::string> Text = InLookup(InName);
    if (!Text)
        return true;
    double Value = 0.0;
    const std::string_view T = Trimmed(*Text);
    const auto [End, Failed] = std::from_chars(T.data(), T.data() + T.size(), Value);
    // The End check refuses trailing text such as "5s", and isfinite is needed because from_chars
    // also reads "inf" and "nan". OutValue is written only after all the checks, so a fault leaves
    // the default in place.
    if (Failed != std::errc() || End != T.data() + T.size() || !std::isfinite(Value) || Value < 0.0)
    {
        OutFault = {std::string(InName), "is not a number of at least 0"};
        return false;
    }
    OutValue = Value;
    return true;
}

/// False, with OutFault, when the setting is given and is not a list of outcomes.
bool ReadOutcomes(const OfflineAdOptions::Lookup& InLookup, std::string_view InName, OutcomeList& OutValue,
                  OfflineAdOptions::Fault& OutFault)
{
    const std::optional<std::string> Text = InLookup(InName);
    if (!Text)
        return true;
    std::optional<OutcomeList> Parsed = OutcomeList::Parse(*Text);
    if (!Parsed)
    {
        OutFault = {std::string(InName), "is not a list of outcomes (\"ok\" or error codes, \"...\" last to go round)"};
        return false;
    }
    OutValue = std::move(*Parsed);
    return true;
}
} // namespace

std::optional<OutcomeList> OutcomeList::Parse(std::string_view InText)
{
    // An empty optional stands for "ok" and a number for an error code, so "ok,204" becomes {none,
    // 204}.
    std::vector<std::optional<int>> Read;
    while (true)
    {
        const std::size_t Comma = InText.find(',');
        const std::string_view Entry = Trimmed(InText.substr(0, Comma));
        if (Entry == "...")
        {
            // The dots must end the text and have something before them to repeat: "..." alone and
            // "ok,...,204" are both refused.
            if (Comma != std::string_view::npos || Read.empty())
                return std::nullopt;
            return OutcomeList(std::move(Read), true);
        }
        if (Entry == "ok")
            Read.emplace_back(std::nullopt);
        else
        {
            int Code = 0;
            const auto [End, Failed] = std::from_chars(Entry.data(), Entry.data() + Entry.size(), Code);
            // An empty entry is refused too, so "ok," and "ok,,204" are faults rather than shorter
            // lists.
            if (Entry.empty() || Failed != std::errc() || End != Entry.data() + Entry.size())
                return std::nullopt;
            Read.emplace_back(Code);
        }
        if (Comma == std::string_view::npos)
            break;
        InText.remove_prefix(Comma + 1);
    }
    return OutcomeList(std::move(Read));
}

std::optional<int> OutcomeList::Next()
{
    // A list that was never set means that every attempt succeeds.
    if (Outcomes.empty())
        return std::nullopt;
    // With "ok,ok,204,..." the attempts read entries 0, 1, 2 and then 3 % 3 = 0 again.
    if (bCycles)
        return Outcomes[Used++ % Outcomes.size()];
    // Used stops at the size of the list, and from then on the last entry is given. With
    // "-4205,ok" the first attempt fails and all later ones succeed.
    const std::size_t At = Used < Outcomes.size() ? Used++ : Outcomes.size() - 1;
    return Outcomes[At];
}

std::optional<OfflineAdOptions> OfflineAdOptions::Read(const Lookup& InLookup, Fault& OutFault)
{
    OfflineAdOptions Options;
    // The chain stops at the first setting that fails, so OutFault describes the first fault in
    // this order, even when several settings are wrong.
    const bool bRead = ReadNumber(InLookup, "OfflineAdsStartSeconds", Options.StartSeconds, OutFault) &&
                       ReadNumber(InLookup, "OfflineAdsLoadSeconds", Options.LoadSeconds, OutFault) &&
                       ReadNumber(InLookup, "OfflineAdsCountdownSeconds", Options.CountdownSeconds, OutFault) &&
                       ReadNumber(InLookup, "OfflineAdsBannerRetrySeconds", Options.BannerRetrySeconds, OutFault) &&
                       ReadNumber(InLookup, "OfflineAdsRevenue", Options.Revenue, OutFault) &&
                       ReadOutcomes(InLookup, "OfflineAdsRewardedLoads", Options.RewardedLoads, OutFault) &&
                       ReadOutcomes(InLookup, "OfflineAdsRewardedShows", Options.RewardedShows, OutFault) &&
                       ReadOutcomes(InLookup, "OfflineAdsInterstitialLoads", Options.InterstitialLoads, OutFault) &&
                       ReadOutcomes(InLookup, "OfflineAdsInterstitialShows", Options.InterstitialShows, OutFault) &&
                       ReadOutcomes(InLookup, "OfflineAdsBannerLoads", Options.BannerLoads, OutFault);
    return bRead ? std::optional<OfflineAdOptions>(std::move(Options)) : std::nullopt;
}

} // namespace Platform
