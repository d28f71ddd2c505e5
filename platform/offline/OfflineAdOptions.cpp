#include "platform/offline/OfflineAdOptions.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

namespace Platform
{
namespace
{
std::string_view Trimmed(std::string_view InText)
{
    while (!InText.empty() && (InText.front() == ' ' || InText.front() == '\t'))
        InText.remove_prefix(1);
    while (!InText.empty() && (InText.back() == ' ' || InText.back() == '\t'))
        InText.remove_suffix(1);
    return InText;
}

void ReadNumber(const OfflineAdOptions::Lookup& InLookup, std::string_view InName, double& OutValue)
{
    const std::optional<std::string> Text = InLookup(InName);
    if (!Text)
        return;
    double Value = 0.0;
    const std::string_view T = Trimmed(*Text);
    const auto [End, Failed] = std::from_chars(T.data(), T.data() + T.size(), Value);
    if (Failed != std::errc() || End != T.data() + T.size() || !std::isfinite(Value) || Value < 0.0)
    {
        Engine::Log::Error(fmt::format("The setting {} is not a number of at least 0; it stays {}.", InName, OutValue));
        return;
    }
    OutValue = Value;
}

void ReadOutcomes(const OfflineAdOptions::Lookup& InLookup, std::string_view InName, OutcomeList& OutValue)
{
    const std::optional<std::string> Text = InLookup(InName);
    if (!Text)
        return;
    if (std::optional<OutcomeList> Parsed = OutcomeList::Parse(*Text))
    {
        OutValue = std::move(*Parsed);
        return;
    }
    Engine::Log::Error(fmt::format("The setting {} is not a list of outcomes (\"ok\" or error codes); every "
                                   "attempt succeeds.",
                                   InName));
}
} // namespace

std::optional<OutcomeList> OutcomeList::Parse(std::string_view InText)
{
    std::vector<std::optional<int>> Read;
    while (true)
    {
        const std::size_t Comma = InText.find(',');
        const std::string_view Entry = Trimmed(InText.substr(0, Comma));
        if (Entry == "ok")
            Read.emplace_back(std::nullopt);
        else
        {
            int Code = 0;
            const auto [End, Failed] = std::from_chars(Entry.data(), Entry.data() + Entry.size(), Code);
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
    if (Outcomes.empty())
        return std::nullopt;
    const std::size_t At = Used < Outcomes.size() ? Used++ : Outcomes.size() - 1;
    return Outcomes[At];
}

OfflineAdOptions OfflineAdOptions::Read(const Lookup& InLookup)
{
    OfflineAdOptions Options;
    ReadNumber(InLookup, "OfflineAdsStartSeconds", Options.StartSeconds);
    ReadNumber(InLookup, "OfflineAdsLoadSeconds", Options.LoadSeconds);
    ReadNumber(InLookup, "OfflineAdsCountdownSeconds", Options.CountdownSeconds);
    ReadNumber(InLookup, "OfflineAdsBannerRetrySeconds", Options.BannerRetrySeconds);
    ReadNumber(InLookup, "OfflineAdsRevenue", Options.Revenue);
    ReadOutcomes(InLookup, "OfflineAdsRewardedLoads", Options.RewardedLoads);
    ReadOutcomes(InLookup, "OfflineAdsRewardedShows", Options.RewardedShows);
    ReadOutcomes(InLookup, "OfflineAdsInterstitialLoads", Options.InterstitialLoads);
    ReadOutcomes(InLookup, "OfflineAdsInterstitialShows", Options.InterstitialShows);
    ReadOutcomes(InLookup, "OfflineAdsBannerLoads", Options.BannerLoads);
    return Options;
}

} // namespace Platform
