/*
 * Sends events through the analytics manager and checks the lines they leave in the offline log,
 * for the metrics service and the revenue service alike. Custom events are written directly, while
 * revenue follows from an advertisement's impression once the revenue service has started. That
 * start is answered on a worker thread and taken up on the main one, so tests about revenue call
 * UntilRevenueStarted before they ask for an advertisement. The remaining tests cover a manager
 * that is absent, incomplete or already destroyed.
 */
#include "PublisherFixture.h"

#include "platform/offline/OfflineAnalytics.h"

#include <thread>

namespace
{
using BrontelAnalytics::AnalyticsManager;
using Strings = std::vector<std::string>;

class AnalyticsManagerTest : public ServicesTest::PublisherFixture
{
protected:
    /// Lets the revenue service's check answer from its thread, and the answer be taken up.
    void UntilRevenueStarted()
    {
        // The frame comes first so that the check is under way before it is told to finish. The
        // cast is unchecked and relies on the fixture having installed the offline service;
        // afterwards three frames are allowed for taking up the answer.
        Frames(1);
        static_cast<Platform::OfflineRevenueAnalytics*>(W->Service<Engine::Device::RevenueAnalytics>())->FinishCheck();
        ASSERT_TRUE(FramesUntil([] { return BrontelAnalytics::AdRevenueComp::bInitialized; }, 3));
    }

    // Each value is given its exact type because parameters are held as a variant whose integers
    // are std::int64_t. The order of the calls is the order expected in the written line.
    Engine::Device::AnalyticsParams CombatEnd() const
    {
        Engine::Device::AnalyticsParams Params;
        Params.Set("result", std::string("LOSE"));
        Params.Set("level", std::int64_t{1});
        Params.Set("total_combats", std::int64_t{0});
        return Params;
    }
};

TEST_F(AnalyticsManagerTest, ACustomEventIsOneLineWithItsParametersInOrder)
{
    Start();
    W->FindFirst<BrontelAnalytics::MetricsComp>()->bLogEventsOnDevice = true;
    AnalyticsManager::CustomEvent("combat__end", CombatEnd(), false);
    AnalyticsManager::CustomEvent("combat_start", {}, true);

    // Reads the raw text instead of parsed events, since the order and spelling of the line are
    // what is tested. The world is still running, so an event must have reached the file by the
    // time CustomEvent returns.
    const std::vector<std::string> Written = [&]
    {
        std::vector<std::string> Raw;
        std::ifstream In(Data.File("analytics.jsonl"));
        for (std::string Line; std::getline(In, Line);)
            Raw.push_back(Line);
        return Raw;
    }();
    EXPECT_EQ(
        Written,
        (Strings{R"({"sdk":"metrics","event":"combat__end","params":{"result":"LOSE","level":1,"total_combats":0}})",
                 R"({"sdk":"metrics","event":"combat_start","params":{}})"}));
    const Strings Said = LinesAt(Engine::ELogLevel::Info);
    EXPECT_NE(std::find(Said.begin(), Said.end(),
                        "Event: combat__end and params: \nresult: LOSE\nlevel: 1\ntotal_combats: 0"),
              Said.end());
}

TEST_F(AnalyticsManagerTest, WithoutTheManagerOrItsMetricsTheEventIsLostAndSaid)
{
    AnalyticsManager::CustomEvent("combat_start", {}, false);
    EXPECT_EQ(Errors(), Strings{"[Brontel] Analytics Manager doesn't exist!"});

    Engine::Object& Bare = W->Create("Bare");
    // A manager alone, without the metrics component, is a different failure from having no
    // manager and has its own message.
    Bare.Add<AnalyticsManager>();
    AnalyticsManager::CustomEvent("combat_start", {}, false);
    EXPECT_EQ(Errors().back(), "[Brontel] Metrics SDK is not initialized!");
    // A lost event must not even create the log file.
    EXPECT_FALSE(std::filesystem::exists(Data.File("analytics.jsonl")));
}

TEST_F(AnalyticsManagerTest, TheConnectionIsANumberAndTheProfileAndRatingAreEvents)
{
    Start();
    Quorvel::AdInfo Offline{"x", Quorvel::EAdType::REWARDED, false, "not_available"};
    const Engine::Device::AnalyticsParams Params = AnalyticsManager::GetAdAttributes(Offline);
    // Checks the stored type as well as the value: kept as a bool, the connection would be written
    // as false instead of 0.
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(*Params.Find("connection")));
    EXPECT_EQ(std::get<std::int64_t>(*Params.Find("connection")), 0);

    AnalyticsManager::RateUs(-1);
    AnalyticsManager::ABTestGroup("B");
    const auto Seen = Events();
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[0].dump(), R"({"sdk":"metrics","event":"rate_us","params":{"rate_result":-1}})");
    EXPECT_EQ(Seen[1].dump(), R"({"sdk":"metrics","event":"profile","params":{"ab_test_group":"B"}})");
}

TEST_F(AnalyticsManagerTest, RevenueIsReportedOnceTheRevenueServiceHasStartedOnTheMainThread)
{
    const std::thread::id Main = std::this_thread::get_id();
    std::optional<std::thread::id> StartedOn;
    // The lambda refers to locals of this test, so the sink is removed before they go. A failed
    // assertion inside the helpers does not skip that removal, as it returns from the helper only.
    const int Sink = Engine::Log::AddSink(
        [&](const Engine::LogLine& InLine)
        {
            if (InLine.Text == "Analytics exist")
                StartedOn = std::this_thread::get_id();
        });
    Start({{"OfflineAdsRevenue", "0.02"}});
    WaitUntilLoaded();
    UntilRevenueStarted();
    Engine::Log::RemoveSink(Sink);
    ASSERT_TRUE(StartedOn);
    EXPECT_EQ(*StartedOn, Main) << "the dependency check answers on a worker thread; its continuation must not";

    ASSERT_TRUE(Ask("unit_lvl_up"));
    // Three frames are enough because revenue belongs to the impression. It is reported while the
    // card is still up, with no need to watch to the end.
    Frames(3);
    const auto Revenue = Events("revenue");
    ASSERT_EQ(Revenue.size(), 1u);
    EXPECT_EQ(Revenue[0]["event"], "ad_impression");
    EXPECT_EQ(Revenue[0]["params"], nlohmann::ordered_json::parse(R"({"ad_platform":"Quorvel","ad_source":"House",
        "ad_unit_name":"rewarded-unit","ad_format":"REWARDED","value":0.02,"currency":"USD"})"));
}

TEST_F(AnalyticsManagerTest, AnImpressionThatEarnedNothingIsNotRevenue)
{
    Start();
    WaitUntilLoaded();
    // Needed for the test to mean anything: without a started revenue service there would be no
    // revenue event whatever the impression earned.
    UntilRevenueStarted();
    ASSERT_TRUE(Ask("unit_lvl_up"));
    Frames(3);
    EXPECT_TRUE(Events("revenue").empty());
}

TEST_F(AnalyticsManagerTest, AGoneManagerNoLongerListensToAdvertisements)
{
    Start();
    WaitUntilLoaded();
    AnalyticsManager::Destroy(false);
    // This form of Destroy is given a frame to complete before the next advertisement is asked
    // for.
    Frames(1);
    ASSERT_TRUE(Ask("unit_lvl_up"));
    Frames(3);
    EXPECT_TRUE(Events().empty());
    // The advertisement manager outlives its listener, so a handler left behind here would be
    // called on a destroyed object.
    EXPECT_EQ(Manager->OnAdAvailable.Count(), 0u);
}

} // namespace
