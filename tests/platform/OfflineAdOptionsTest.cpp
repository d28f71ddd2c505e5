#include "platform/offline/OfflineAdOptions.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using Platform::OutcomeList;

std::vector<std::optional<int>> Draw(OutcomeList InList, int InCount)
{
    std::vector<std::optional<int>> Drawn;
    for (int I = 0; I < InCount; ++I)
        Drawn.push_back(InList.Next());
    return Drawn;
}

TEST(OfflineAdOptions, OutcomesAreTakenInTurnAndTheLastRepeats)
{
    const std::optional<OutcomeList> Read = OutcomeList::Parse(" -4205 , ok");
    ASSERT_TRUE(Read);
    EXPECT_EQ(Draw(*Read, 3), (std::vector<std::optional<int>>{-4205, std::nullopt, std::nullopt}));
    EXPECT_EQ(Draw(*OutcomeList::Parse("204"), 2), (std::vector<std::optional<int>>{204, 204}));
    EXPECT_EQ(Draw(OutcomeList(), 1), (std::vector<std::optional<int>>{std::nullopt})) << "none given: all succeed";
    for (const char* Bad : {"", "ok,", "fill", "12x", "ok;204"})
        EXPECT_FALSE(OutcomeList::Parse(Bad)) << Bad;
}

TEST(OfflineAdOptions, UnreadableSettingsKeepTheirDefaultsAndSaySo)
{
    std::vector<std::string> Errors;
    const int Sink = Engine::Log::AddSink(
        [&](const Engine::LogLine& InLine)
        {
            if (InLine.Level == Engine::ELogLevel::Error)
                Errors.push_back(InLine.Text);
        });
    const std::map<std::string, std::string> Given = {{"OfflineAdsLoadSeconds", "0.25"},
                                                      {"OfflineAdsCountdownSeconds", "-1"},
                                                      {"OfflineAdsRevenue", "lots"},
                                                      {"OfflineAdsRewardedLoads", "204"},
                                                      {"OfflineAdsInterstitialShows", "maybe"}};
    Platform::OfflineAdOptions Read = Platform::OfflineAdOptions::Read(
        [&](std::string_view InName) -> std::optional<std::string>
        {
            auto It = Given.find(std::string(InName));
            return It == Given.end() ? std::nullopt : std::optional<std::string>(It->second);
        });
    Engine::Log::RemoveSink(Sink);

    EXPECT_EQ(Read.LoadSeconds, 0.25);
    EXPECT_EQ(Read.CountdownSeconds, 5.0);
    EXPECT_EQ(Read.Revenue, 0.0);
    EXPECT_EQ(Read.StartSeconds, 0.5);
    EXPECT_EQ(Read.RewardedLoads.Next(), 204);
    EXPECT_EQ(Read.InterstitialShows.Next(), std::nullopt);
    EXPECT_EQ(Errors.size(), 3u);
}

} // namespace
