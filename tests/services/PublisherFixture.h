#pragma once
// The publisher's services as the first scene holds them: one object with the advertisement manager, its SDK
// component and terms gate, one with the analytics manager and its components, over the offline services and a
// real HTTP client for the connectivity check, which asks a server on loopback.

#include "LoopbackServer.h"
#include "ServicesWorld.h"

#include "framework/net/HttpCall.h"
#include "platform/desktop/CurlHttpClient.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MediationComp.h"
#include "services/ads/TermsAndATT.h"
#include "services/analytics/AdRevenueComp.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AttributionComp.h"
#include "services/analytics/MetricsComp.h"

#include <functional>

namespace ServicesTest
{

class PublisherFixture : public ServicesWorld
{
protected:
    static constexpr const char* Rewarded = "rewarded-unit";
    static constexpr const char* Inter = "inter-unit";
    static constexpr const char* BannerUnit = "banner-unit";

    void SetUp() override
    {
        ServicesWorld::SetUp();
        auto Made = std::make_shared<Platform::CurlHttpClient>();
        Http = Made.get();
        Tamblo::Net::InstallHttpClient(*W, std::move(Made));
        SetCheckUrl(Server.Url("/generate"));
        ASSERT_TRUE(Config->LoadText(R"({"MediationSdkKey":"offline-key","AttributionDevKey":"dev-key"})", "test"));
    }

    void SetCheckUrl(const std::string& InUrl)
    {
        ASSERT_TRUE(Config->LoadText(nlohmann::json({{"ConnectivityCheckUrl", InUrl}}).dump(), "test"));
    }

    /// The offline services with quick loads and the given outcomes, then the two publisher objects.
    void Start(nlohmann::json InOptions = nlohmann::json::object(), bool bInGated = false)
    {
        nlohmann::json Options = {
            {"OfflineAdsStartSeconds", "0.1"}, {"OfflineAdsLoadSeconds", "0.2"}, {"OfflineAdsCountdownSeconds", "2"}};
        Options.update(InOptions);
        Sdk = &InstallOffline(Options);

        Engine::Object& Analytics = W->Create("AnalyticsManager");
        Analytics.SetActive(false);
        Analytics.Add<BrontelAnalytics::MetricsComp>();
        Analytics.Add<BrontelAnalytics::AttributionComp>();
        Analytics.Add<BrontelAnalytics::AdRevenueComp>();
        Analytics.Add<BrontelAnalytics::AnalyticsManager>();

        Engine::Object& Ads = W->Create("AdsManager");
        Ads.SetActive(false);
        Ads.Add<Quorvel::MediationComp>();
        if (bInGated)
            Ads.Add<Quorvel::TermsAndATT>();
        Manager = &Ads.Add<Quorvel::AdsManager>();
        Manager->bUseTermsAndATT = bInGated;
        Manager->CustomSettings.RewardedID = Rewarded;
        Manager->CustomSettings.InterstitialID = Inter;
        Manager->CustomSettings.BannerID = BannerUnit;
        Manager->CustomSettings.bUseBanners = bWithBanner;
        Ads.SetActive(true);
        Analytics.SetActive(true);
        Caller = &W->Create("Button");
    }

    /// Waits until the service is ready and what the options fill has loaded.
    void WaitUntilLoaded(bool bInRewarded = true, bool bInInter = true)
    {
        ASSERT_TRUE(FramesUntil(
            [&]
            {
                return Quorvel::AdsManager::Ready() &&
                       (!bInRewarded ||
                        Sdk->IsAdReady(Engine::Device::EAdFormat::Rewarded, Manager->CustomSettings.RewardedID)) &&
                       (!bInInter || Sdk->IsAdReady(Engine::Device::EAdFormat::Interstitial,
                                                    Manager->CustomSettings.InterstitialID));
            }));
    }

    /// Asks as the game does, recording each answer of the callback.
    bool Ask(const std::string& InPlacement)
    {
        return Quorvel::AdsManager::ShowRewardedWithSubstitution(
            Engine::Ref<Engine::Object>(Caller), [this](bool bInEarned) { Answers.push_back(bInEarned); }, InPlacement);
    }

    /// Lets the network and the frames run until InDone holds.
    bool Run(const std::function<bool()>& InDone, int InMaxFrames = 1000)
    {
        return Testing::RunUntil(
            *W, [this](int InMs) { Http->WaitForActivity(InMs); }, InDone, InMaxFrames);
    }

    /// The metrics lines of analytics.jsonl: each event's name and its parameters.
    std::vector<nlohmann::ordered_json> Events(const std::string& InSdk = "metrics") const
    {
        std::vector<nlohmann::ordered_json> Picked;
        for (const nlohmann::ordered_json& Line : JsonLines("analytics.jsonl"))
            if (Line["sdk"] == InSdk)
                Picked.push_back(Line);
        return Picked;
    }
    /// The advertisement events as "event result" pairs, in order.
    std::vector<std::string> AdEventTrail() const
    {
        std::vector<std::string> Trail;
        for (const nlohmann::ordered_json& E : Events())
        {
            const std::string Name = E["event"];
            if (Name.rfind("video_ads_", 0) == 0)
                Trail.push_back(Name + " " + E["params"]["result"].get<std::string>());
            else if (Name == "ad_display_error")
                Trail.push_back(Name + " " + E["params"]["error_code"].get<std::string>());
        }
        return Trail;
    }

    Testing::LoopbackServer Server;
    Platform::CurlHttpClient* Http = nullptr;
    Platform::OfflineAds* Sdk = nullptr;
    Quorvel::AdsManager* Manager = nullptr;
    Engine::Object* Caller = nullptr;
    std::vector<bool> Answers;
    /// The banner's events come in among the others: only the banner's tests want it.
    bool bWithBanner = false;
};

} // namespace ServicesTest
