/*
 * Checks how scripted ad outcomes and the settings of the offline ads are read from text. Draw
 * calls Next repeatedly, so each expectation is the sequence a caller would see: a failure as its
 * code, a success as an empty optional. The settings test hands Read a lookup function backed by a
 * map.
 */
#include "platform/offline/OfflineAdOptions.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using Platform::OutcomeList;

// Takes the list by value, so Next moves a copy along and the caller's list keeps its place.
std::vector<std::optional<int>> Draw(OutcomeList InList, int InCount)
{
    std::vector<std::optional<int>> Drawn;
    for (int I = 0; I < InCount; ++I)
        Drawn.push_back(InList.Next());
    return Drawn;
}

TEST(OfflineAdOptions, OutcomesAreTakenInTurnAndTheLastRepeatsOrTheListGoesRound)
{
    const std::optional<OutcomeList> Read = OutcomeList::Parse(" -4205 , ok");
    ASSERT_TRUE(Read);
    EXPECT_EQ(Draw(*Read, 3), (std::vector<std::optional<int>>{-4205, std::nullopt, std::nullopt}));
    EXPECT_EQ(Draw(*OutcomeList::Parse("204"), 2), (std::vector<std::optional<int>>{204, 204}));
    EXPECT_EQ(Draw(OutcomeList(), 1), (std::vector<std::optional<int>>{std::nullopt})) << "none given: all succeed";
    // The closing "..." makes the list go round; without it the last outcome would repeat and
    // draws three to five would all be 204.
    EXPECT_EQ(Draw(*OutcomeList::Parse("ok, 204, ..."), 5),
              (std::vector<std::optional<int>>{std::nullopt, 204, std::nullopt, 204, std::nullopt}));
    for (const char* Bad : {"", "ok,", "fill", "12x", "ok;204", "...", "ok,...,204"})
        EXPECT_FALSE(OutcomeList::Parse(Bad)) << Bad;
    EXPECT_EQ(Draw(*OutcomeList::Parse("ok,..."), 2), (std::vector<std::optional<int>>{std::nullopt, std::nullopt}));
}

TEST(OfflineAdOptions, AGivenSettingIsReadAndTheFirstUnreadableOneIsNamed)
{
    const auto From = [](std::map<std::string, std::string> InGiven)
    {
        // The map is moved into the returned lambda, so the lookup owns its settings after From
        // has returned.
        return [Given = std::move(InGiven)](std::string_view InName) -> std::optional<std::string>
        {
            auto It = Given.find(std::string(InName));
            return It == Given.end() ? std::nullopt : std::optional<std::string>(It->second);
        };
    };
    Platform::OfflineAdOptions::Fault Fault;
    std::optional<Platform::OfflineAdOptions> Read = Platform::OfflineAdOptions::Read(
        From({{"OfflineAdsLoadSeconds", "0.25"}, {"OfflineAdsRewardedShows", "ok,-4205,..."}}), Fault);
    ASSERT_TRUE(Read);
    EXPECT_EQ(Read->LoadSeconds, 0.25);
    // This setting was not given, so its default stands.
    EXPECT_EQ(Read->CountdownSeconds, 5.0);
    EXPECT_EQ(Draw(Read->RewardedShows, 3), (std::vector<std::optional<int>>{std::nullopt, -4205, std::nullopt}));

    const struct
    {
        const char* Setting;
        const char* Text;
    } Broken[] = {{"OfflineAdsCountdownSeconds", "-1"},
                  {"OfflineAdsRevenue", "lots"},
                  {"OfflineAdsStartSeconds", "inf"},
                  {"OfflineAdsInterstitialShows", "maybe"},
                  {"OfflineAdsBannerLoads", "..."}};
    for (const auto& Case : Broken)
    {
        // Cleared for each case, so that a name or reason left by the case before cannot satisfy
        // the checks below.
        Fault = {};
        EXPECT_FALSE(
            Platform::OfflineAdOptions::Read(From({{"OfflineAdsLoadSeconds", "1"}, {Case.Setting, Case.Text}}), Fault))
            << Case.Setting;
        EXPECT_EQ(Fault.Setting, Case.Setting);
        EXPECT_FALSE(Fault.Why.empty());
    }
}

} // namespace
