/*
 * Runs the advertisement manager through whole showings against an offline service whose loads and
 * showings are scripted by settings, and checks what the caller is told, which analytics events
 * are written and whether game time stands still. A typical test calls Start, waits for the units
 * to load, asks for an advertisement with a placement, and then steps frames until the card can be
 * closed or has counted down. Overrides such as the check address or the banner are set before
 * Start. Answers holds each result the caller received, so its length shows whether the callback
 * came once, twice or not at all.
 */
#include "PublisherFixture.h"

namespace
{
using Engine::Device::EAdFormat;
using Quorvel::AdsManager;
using Strings = std::vector<std::string>;

// Adds the steps of a showing to the shared fixture. The helpers assert inside void functions, so
// a failure there returns from the helper alone and the test body goes on.
class AdsManagerTest : public ServicesTest::PublisherFixture
{
protected:
    /// Frames until the showing's card can be closed.
    void UntilClosable()
    {
        ASSERT_TRUE(FramesUntil([&] { return Sdk->Card() && Sdk->Card()->bCanClose; }));
    }
    void UntilCountedDown()
    {
        // The card must exist before its time is read. The two extra frames give the reward time
        // to reach the caller, which the tests rely on when they look at Answers straight
        // afterwards.
        ASSERT_TRUE(FramesUntil([&] { return Sdk->Card() && Sdk->Card()->RemainingSeconds <= 0.0; }));
        Frames(2);
    }
    void CloseCard()
    {
        // Works only on a card that may be closed by now, so call it after UntilClosable or
        // UntilCountedDown. Otherwise the assertion that the card is gone fails.
        Sdk->PressClose();
        Frames(2);
        ASSERT_FALSE(Sdk->Card());
    }
    // Builds the parameters an advertisement event is expected to carry. The keys stand in the
    // order they are written, because ordered_json keeps that order and compares by it.
    nlohmann::ordered_json Params(const std::string& InType, const std::string& InPlacement, int InConnection,
                                  const std::string& InResult) const
    {
        return {{"ad_type", InType}, {"placement", InPlacement}, {"connection", InConnection}, {"result", InResult}};
    }
};

TEST_F(AdsManagerTest, AWatchedRewardedAdvertisementRewardsBeforeItClosesAndStopsTheGameMeanwhile)
{
    Start();
    WaitUntilLoaded();
    const double GameTime = W->Time().Now;

    ASSERT_TRUE(Ask("unit_lvl_up"));
    EXPECT_EQ(W->Time().Scale, 0.0f) << "time stands still from the moment it is asked for";
    EXPECT_TRUE(Answers.empty()) << "no callback inside the call that shows it";

    UntilCountedDown();
    // The answer arrives while the card is still up, and closing the card afterwards must not add
    // a second one.
    ASSERT_EQ(Answers, std::vector<bool>{true});
    EXPECT_TRUE(Sdk->Card()) << "the reward comes before the close";
    CloseCard();
    EXPECT_EQ(Answers, std::vector<bool>{true}) << "once";
    EXPECT_EQ(W->Time().Scale, 1.0f);
    // CloseCard steps two frames, yet game time gains just 1/60 s. The first of them still belongs
    // to the showing and the second runs at normal scale.
    EXPECT_NEAR(W->Time().Now, GameTime + 1.0 / 60, 1e-6) << "game time moved only in the frame after the card";

    const auto Seen = Events();
    ASSERT_EQ(AdEventTrail(),
              (Strings{"video_ads_available available", "video_ads_started available", "video_ads_watch watched"}));
    EXPECT_EQ(Seen[0]["params"], Params("rewarded", "unit_lvl_up", 1, "available"));
    EXPECT_EQ(Seen[2]["params"], Params("rewarded", "unit_lvl_up", 1, "watched"));
}

TEST_F(AdsManagerTest, ClosingARewardedAdvertisementEarlyEarnsNothing)
{
    Start();
    WaitUntilLoaded();
    ASSERT_TRUE(Ask("cell_unlock"));
    // Stops at the first moment the card can be closed, which for a rewarded advertisement comes
    // before the countdown ends.
    UntilClosable();
    CloseCard();
    EXPECT_EQ(Answers, std::vector<bool>{false});
    // Runs far past the close, about 3.3 s, so a countdown still going would have had time to add
    // a second answer.
    Frames(200);
    EXPECT_EQ(Answers, std::vector<bool>{false}) << "the countdown does not go on without its card";
    EXPECT_EQ(AdEventTrail(),
              (Strings{"video_ads_available available", "video_ads_started available", "video_ads_watch canceled"}));
}

TEST_F(AdsManagerTest, AnInterstitialStandsInForAMissingRewardedOneAndItsClosingRewards)
{
    Start({{"OfflineAdsRewardedLoads", "204"}});
    // The rewarded unit does not load under this setting, so the wait covers the interstitial
    // alone.
    WaitUntilLoaded(false, true);
    ASSERT_TRUE(Ask("change_team"));
    // The connectivity check runs beside the showing. Waiting for both its request and its event
    // puts the third entry of the trail before the close, which makes the order below certain.
    ASSERT_TRUE(Run([&] { return Server.Received().size() == 1 && AdEventTrail().size() == 3; }));
    EXPECT_EQ(Server.Received()[0].Method, "HEAD");

    // Pressed too early on purpose. Unlike a rewarded card, an interstitial ignores the press
    // until its countdown is over.
    Sdk->PressClose();
    Frames(2);
    EXPECT_TRUE(Sdk->Card()) << "an interstitial can only be closed once its countdown has run out";
    UntilCountedDown();
    CloseCard();
    EXPECT_EQ(Answers, std::vector<bool>{true});

    // The check finds the interstitial showing and marks it, whatever it found.
    EXPECT_EQ(AdEventTrail(), (Strings{"video_ads_available available", "video_ads_started available",
                                       "video_ads_available not_available", "video_ads_watch not_available"}));
    EXPECT_EQ(Events()[0]["params"], Params("interstitial", "change_team_i", 1, "available"));
    // The check reached the server, so the not_available entries in the trail do not mean a lost
    // connection.
    EXPECT_TRUE(Manager->bHasInternet);
}

TEST_F(AdsManagerTest, AFailedDisplayIsRetriedAndStillReportsItsRewardOnce)
{
    // The outcomes are used up in order: the first showing fails with the code and the retry
    // succeeds. The caller sees one showing, and the trail records the error and then a waited
    // entry.
    Start({{"OfflineAdsRewardedShows", "-4205,ok"}});
    WaitUntilLoaded();
    ASSERT_TRUE(Ask("unit_add_button"));
    UntilCountedDown();
    EXPECT_EQ(Answers, std::vector<bool>{true});
    CloseCard();
    EXPECT_EQ(Answers, std::vector<bool>{true});

    EXPECT_EQ(AdEventTrail(),
              (Strings{"video_ads_available available", "video_ads_started available",
                       "ad_display_error AdDisplayFailed", "video_ads_available waited", "video_ads_watch watched"}));
    // The third event is the display error. A missing load failure is written as the text NULL,
    // not as a JSON null.
    const nlohmann::ordered_json Error = Events()[2]["params"];
    EXPECT_EQ(Error, nlohmann::ordered_json::parse(R"({"network":"House",
        "error_message":"The advertisement could not be shown.","error_code":"AdDisplayFailed",
        "ad_load_failure_info":"NULL","placement":"unit_add_button"})"));
}

TEST_F(AdsManagerTest, ARetriedShowingClosedEarlyStillReportsOnce)
{
    Start({{"OfflineAdsRewardedShows", "-4205,ok"}});
    WaitUntilLoaded();
    ASSERT_TRUE(Ask("unit_add_button"));
    UntilClosable();
    CloseCard();
    Frames(5);
    // The failed attempt and the retry share one callback, so closing early gives a single false
    // and not one for each attempt.
    EXPECT_EQ(Answers, std::vector<bool>{false});
    EXPECT_EQ(AdEventTrail().back(), "video_ads_watch canceled");
}

class AdsManagerNoRetryTest : public AdsManagerTest, public ::testing::WithParamInterface<const char*>
{
};

// Checks codes after which the manager gives up at once: the caller hears false, time runs again,
// and the trail has four entries with no waited one among them.
TEST_P(AdsManagerNoRetryTest, ADisplayErrorThatMustNotBeRetriedEndsTheShowing)
{
    Start({{"OfflineAdsRewardedShows", GetParam()}});
    WaitUntilLoaded();
    ASSERT_TRUE(Ask("unit_offer_add"));
    Frames(3);
    EXPECT_EQ(Answers, std::vector<bool>{false});
    EXPECT_FALSE(Sdk->Card());
    EXPECT_EQ(W->Time().Scale, 1.0f);
    const Strings Trail = AdEventTrail();
    ASSERT_EQ(Trail.size(), 4u);
    // A search from position 0 that returns 0 is a prefix test. The code's name that follows
    // differs between the parameters, so it is left out.
    EXPECT_EQ(Trail[2].rfind("ad_display_error", 0), 0u);
    EXPECT_EQ(Trail[3], "video_ads_watch canceled");
}

INSTANTIATE_TEST_SUITE_P(Codes, AdsManagerNoRetryTest, ::testing::Values("-23", "-5602"));

TEST_F(AdsManagerTest, AStandInInterstitialThatCannotBeShownStillRewards)
{
    // The connectivity check stays unanswered, so that only the showing speaks.
    Testing::SilentPort Silent;
    // Set before Start, and Silent lives until the test ends, so the check stays pending
    // throughout and adds no event of its own.
    SetCheckUrl(Silent.Url());
    Start({{"OfflineAdsRewardedLoads", "204"}, {"OfflineAdsInterstitialShows", "-23"}});
    WaitUntilLoaded(false, true);
    ASSERT_TRUE(Ask("cell_unlock"));
    Frames(3);
    // The same code on a rewarded showing answers false. Here the caller asked for a reward and
    // got a substitute that failed, so it is rewarded all the same, and the last event says
    // available, not watched.
    EXPECT_EQ(Answers, std::vector<bool>{true});
    EXPECT_EQ(AdEventTrail(), (Strings{"video_ads_available available", "video_ads_started available",
                                       "ad_display_error AdAlreadyShowing", "video_ads_watch available"}));
}

TEST_F(AdsManagerTest, WithNothingLoadedNothingIsShownAndTheCheckRecordsTheConnection)
{
    SetCheckUrl(Testing::RefusingUrl());
    Start({{"OfflineAdsRewardedLoads", "204"}, {"OfflineAdsInterstitialLoads", "204"}});
    // Waits for the service alone, because neither unit will load under these settings.
    ASSERT_TRUE(FramesUntil([] { return AdsManager::Ready(); }));
    // The false return is the whole answer: the callback is not called later, as the empty Answers
    // below shows.
    EXPECT_FALSE(Ask("consumable_lobby"));
    // The check finishes some time after the request was refused. The ten frames that follow would
    // bring out any late callback or event.
    ASSERT_TRUE(Run([&] { return !Manager->bHasInternet; }));
    Frames(10);
    EXPECT_TRUE(Answers.empty());
    EXPECT_TRUE(AdEventTrail().empty()) << "no showing, so the check reports nothing";
    const Strings Warned = Warnings();
    EXPECT_NE(std::find(Warned.begin(), Warned.end(), "[Brontel] Some problem with connection."), Warned.end());
    EXPECT_EQ(W->Time().Scale, 1.0f);
}

class AdsManagerSecondRequestTest : public AdsManagerTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(AdsManagerSecondRequestTest, ARequestWhileAnotherIsShowingIsRefusedAndTheFirstKeepsItsCaller)
{
    // Two advertisement buttons pressed one after the other, before the first card is up; the first showing is
    // a rewarded advertisement, or an interstitial standing in for one.
    const bool bRewardedLoaded = GetParam();
    Start(bRewardedLoaded ? nlohmann::json::object() : nlohmann::json{{"OfflineAdsRewardedLoads", "204"}});
    WaitUntilLoaded(bRewardedLoaded, true);
    ASSERT_TRUE(Ask("unit_lvl_up"));
    std::vector<bool> Second;
    // No frame has run since the first request, so its card is not up yet. The refusal therefore
    // has to rest on the pending showing and not on a visible card.
    EXPECT_FALSE(AdsManager::ShowRewardedWithSubstitution(
        Engine::Ref<Engine::Object>(Caller), [&](bool bInEarned) { Second.push_back(bInEarned); }, "change_team"));
    EXPECT_EQ(AdsManager::ShowInterForced(Engine::Ref<Engine::Object>(Caller), nullptr, "x"),
              AdsManager::EResultCode::ERROR);
    UntilCountedDown();
    CloseCard();
    EXPECT_EQ(Answers, std::vector<bool>{true});
    EXPECT_TRUE(Second.empty());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(FirstShowing, AdsManagerSecondRequestTest, ::testing::Bool());

TEST_F(AdsManagerTest, ACallerDestroyedMeanwhileIsNeverCalled)
{
    Start();
    WaitUntilLoaded();
    ASSERT_TRUE(Ask("combat_reward_help"));
    // Destroyed while its advertisement is pending. The showing still runs to its end and is
    // recorded as watched; just the callback is dropped, with an error in the log.
    Caller->Destroy();
    UntilCountedDown();
    CloseCard();
    EXPECT_TRUE(Answers.empty());
    EXPECT_EQ(Errors().back(), "[Brontel] Ads Instigator was destroyed or nulled");
    EXPECT_EQ(AdEventTrail().back(), "video_ads_watch watched");
    // An empty reference is refused before anything is shown.
    EXPECT_FALSE(AdsManager::ShowRewardedWithSubstitution(Engine::Ref<Engine::Object>(), nullptr, "x"));
}

TEST_F(AdsManagerTest, ADisplayErrorWithNoShowingIsReportedAsUnknown)
{
    Start();
    WaitUntilLoaded();
    Engine::Device::AdError Error;
    Error.Code = -1;
    Error.CodeName = "Unspecified";
    // Raised straight from the service with no request before it, so there is no placement to
    // report. The message was left unset and comes out as the text NULL.
    Sdk->Interstitial.DisplayFailed.Raise(Inter, Error, Engine::Device::AdRecord{});
    const auto Seen = Events();
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0]["event"], "ad_display_error");
    EXPECT_EQ(Seen[0]["params"]["placement"], "unknown");
    EXPECT_EQ(Seen[0]["params"]["network"], "unknown");
    EXPECT_EQ(Seen[0]["params"]["error_message"], "NULL");
}

TEST_F(AdsManagerTest, WithoutAManagerRequestsFailAndSayWhy)
{
    EXPECT_FALSE(AdsManager::Ready());
    Engine::Object& Someone = W->Create("Someone");
    EXPECT_EQ(AdsManager::ShowRewarded(Engine::Ref<Engine::Object>(&Someone), nullptr, "x"),
              AdsManager::EResultCode::ERROR);
    EXPECT_EQ(AdsManager::ShowInterForced(Engine::Ref<Engine::Object>(&Someone), nullptr, "x"),
              AdsManager::EResultCode::ERROR);
    AdsManager::ToggleBanner(true, Engine::Device::EBannerPosition::BottomCenter);
    // Three calls were made but two errors are logged: ToggleBanner does nothing without a manager
    // and stays silent, as does Ready.
    EXPECT_EQ(Errors(), (Strings{"[Brontel] Ads Manager doesn't exist!", "[Brontel] Ads Manager doesn't exist!"}));
}

TEST_F(AdsManagerTest, ASecondManagerGoesAndInstanceMakesOneWhenNoneExists)
{
    // Asking for the instance creates the manager, but logs an error because code is expected to
    // set it up first.
    AdsManager& Made = AdsManager::Instance();
    EXPECT_EQ(Made.Owner().Name(), "AdsManager");
    EXPECT_EQ(Errors().front(), "[Brontel] AdsManager wasn't created yet!");
    Engine::Object& Second = W->Create("Second");
    Second.Add<AdsManager>();
    // The whole object that carries the second manager is marked for destruction, not just the
    // component, so a manager should not share its object with other things.
    EXPECT_TRUE(Second.IsPendingDestroy());
    EXPECT_EQ(Errors().back(), "[Brontel] Two AdsManagers at the same time!");
    EXPECT_EQ(&AdsManager::Instance(), &Made);
    AdsManager::Destroy(true);
    // Checked with no frame in between, so this form of Destroy has to take effect at once.
    EXPECT_FALSE(AdsManager::Exist());
}

TEST_F(AdsManagerTest, TheBannerReportsLoadingAndImpressionsAndObeysItsSwitch)
{
    bWithBanner = true;
    Start();
    // Comes after Start but before the service is ready. Such a request is dropped, not
    // remembered, so it has to be repeated below.
    AdsManager::ToggleBanner(true, Engine::Device::EBannerPosition::BottomCenter);
    WaitUntilLoaded();
    Frames(2);
    EXPECT_FALSE(Sdk->IsBannerVisible()) << "asked for before the service had started";
    // These two entries come from loading. The watch entry follows once the banner is visible.
    EXPECT_EQ(AdEventTrail(), (Strings{"video_ads_available available", "video_ads_started available"}));
    EXPECT_EQ(Events()[0]["params"], Params("banner", "banner", 1, "available"));

    AdsManager::ToggleBanner(true, Engine::Device::EBannerPosition::BottomCenter);
    Frames(2);
    EXPECT_TRUE(Sdk->IsBannerVisible());
    EXPECT_EQ(AdEventTrail().back(), "video_ads_watch available") << "an impression";

    // With the switch off, a request to show takes down the banner that is already up.
    Manager->bCanShowBanner = false;
    AdsManager::ToggleBanner(true, Engine::Device::EBannerPosition::TopCenter);
    EXPECT_FALSE(Sdk->IsBannerVisible());
}

TEST_F(AdsManagerTest, ABannerThatFailsToLoadIsOnlyReportedUnavailable)
{
    bWithBanner = true;
    Start({{"OfflineAdsBannerLoads", "204"}});
    WaitUntilLoaded();
    Frames(2);
    EXPECT_EQ(AdEventTrail(), (Strings{"video_ads_available not_available"}));
}

TEST_F(AdsManagerTest, TheTargetingTierFollowsTheDevice)
{
    using Engine::Device::Hardware;
    // The fields are filled by position. The first says whether the device is a handheld; if not,
    // the tier is upper whatever the numbers are. The second row meets every limit, and the later
    // ones miss one each: a last value of 1919 where 1920 passes, or 1079 where 1080 passes even
    // though the other side grows to 2400.
    struct Case
    {
        Hardware Device;
        const char* Tier;
    };
    const Case Cases[] = {
        {{false, 0, 0, 0, 0, 0}, "tier_upper"},
        {{true, 6000, 3000, 8, 1080, 1920}, "tier_upper"},
        {{true, 6000, 3000, 8, 1080, 1919}, "tier_lower"},
        {{true, 5000, 3000, 8, 1080, 1920}, "tier_lower"},
        {{true, 6000, 2000, 8, 1080, 1920}, "tier_lower"},
        {{true, 6000, 3000, 7, 1080, 1920}, "tier_lower"},
        {{true, 6000, 3000, 8, 1079, 2400}, "tier_lower"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Quorvel::MediationComp::TargetingTier(C.Device), C.Tier);

    Start();
    WaitUntilLoaded();
    EXPECT_EQ(Sdk->TargetingKeywords(), Strings{"tier_upper"}) << "a desktop is no handheld";
}

TEST_F(AdsManagerTest, MissingKeyOrUnitsLeaveTheServiceUnreadyOrEmpty)
{
    ASSERT_TRUE(Config->LoadText(R"({"MediationSdkKey":""})", "test"));
    Start();
    // Readiness normally takes some frames to arrive, so its absence means something only after a
    // good while of stepping.
    Frames(60);
    EXPECT_FALSE(AdsManager::Ready());
    const Strings Said = Errors();
    EXPECT_NE(std::find(Said.begin(), Said.end(), "[Brontel] Cant init SDK with a null SDK key!"), Said.end());
}

} // namespace
