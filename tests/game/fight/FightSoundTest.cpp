// The sound of a big fight in the shipped game, through the loading scene with its sound manager: what the
// speaker is asked to play, mixed down the way a device mixes it, stays under full scale before the device's
// limiter, so that the limiter never has to squash a fight.

#include "FightWorld.h"
#include "platform/TempFolder.h"

#include "platform/headless/HeadlessSpeaker.h"
#include "platform/offline/OfflineServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
using namespace Kelvarn;
using Engine::Device::EChannelGroup;

class FightSoundTest : public KelvarnTest::FightWorld
{
protected:
    void InstallServices(Engine::World& InWorld) override
    {
        KelvarnApp::InstallContentServices(InWorld, Assets.string(), {}, nullptr, &Speaker);
        Speaker.Clock = [&InWorld] { return InWorld.Time().UnscaledNow; };
        const auto Quick = [](std::string_view InName) -> std::optional<std::string>
        {
            return InName == "OfflineAdsStartSeconds" || InName == "OfflineAdsLoadSeconds"
                       ? std::optional<std::string>("0.1")
                       : std::nullopt;
        };
        Platform::OfflineAdOptions::Fault Fault;
        Platform::OfflineServices::Install(InWorld, Data.Path(), *Platform::OfflineAdOptions::Read(Quick, Fault));
    }

    /// A returning player with these squads, through the loading scene onto the board.
    void OpenGame(std::vector<FightEntryRef> InSquads, int InLevel)
    {
        UserData Player;
        Player.Entries = std::move(InSquads);
        Player.CurrentLevel = InLevel;
        Player.Items.Add(Tamblo::Item("Resource", "SOFT", 100, 0), true);
        Player.Save();
        Prefs->SetInt("UserAcceptTerms", 1);
        KelvarnApp::SetFrameSize(*W, {1080, 1920}, 1.0f);
        W->LoadScene(std::string(Constants::Scenes::Loading));
        ASSERT_TRUE(FramesUntil([this] { return IsSettled(EState::MERGE); }, 1200));
        Frames(30);
    }

    Testing::TempFolder Data;
    Platform::HeadlessSpeaker Speaker;
};

TEST_F(FightSoundTest, ABigFightMixesUnderFullScaleBeforeTheLimiter)
{
    std::vector<FightEntryRef> Army;
    const char* Kinds[] = {"FE_ONE", "FE_TWO", "FE_THREE"};
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < 5; ++Column)
            Army.push_back(Squad(Kinds[Row], 3, {Column, Row}));
    std::vector<std::tuple<std::string, int, int>> Horde;
    for (const char* Unit :
         {"U_ONE", "U_ONE", "U_ONE", "U_ONE", "U_TWO", "U_TWO", "U_TWO", "U_THREE", "U_THREE", "U_FOUR"})
        Horde.emplace_back(Unit, 3, 100);
    SaveLostLineUp({Group(Horde), Group(Horde), Group(Horde)});
    OpenGame(std::move(Army), 20);
    StartFight();
    const double From = W->Time().UnscaledNow;
    const std::size_t Players = Team(PlayerTeam()).size();
    const std::size_t Enemies = Team(EnemyTeam()).size();
    ASSERT_TRUE(FramesUntil([this] { return !State().isRunning; }, 60 * 90));
    Seconds(5.0f); // the result and its jingle
    const double To = W->Time().UnscaledNow;

    int Effects = 0;
    bool bMusic = false;
    for (const auto& Play : Speaker.Plays)
    {
        Effects += Play.Group == EChannelGroup::Effects && Play.StartedAt >= From;
        bMusic |= Play.Group == EChannelGroup::Music && Play.StoppedAt.value_or(To) > From;
    }
    const std::vector<float> Mix = Speaker.Mixdown(From, To);
    float Peak = 0.0f;
    for (float Sample : Mix)
        Peak = std::max(Peak, std::abs(Sample));

    std::printf("fight: %zu against %zu units, %.1f s, %d effects, peak %.2f dBFS\n", Players, Enemies, To - From,
                Effects, 20.0 * std::log10(std::max(Peak, 1e-6f)));
    EXPECT_GE(Players, 30u);
    EXPECT_GE(Enemies, 30u);
    EXPECT_TRUE(bMusic) << "the fight's music";
    EXPECT_GT(Effects, 100) << "the fight is heard";
    EXPECT_LE(Peak, 1.0f) << "the fight's mix clips before the limiter";
}

} // namespace
