// The reward fly-to burst on the real catalogue and tweens: how many stars, when each shows, that the bunch
// goes with the last landing, and that every landing restarts the destination's punch from scale 1.

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/ButtonTypes.h"
#include "framework/ui/UIResVFX.h"
#include "framework/ui/UIResVFXBunchAsync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
class RewardFlyTo : public ::testing::Test
{
protected:
    RewardFlyTo()
    {
        Engine::RegisterUiComponents();
        Tamblo::RegisterButtonTypes();
        Engine::Catalogue::Install(TheWorld, std::string(KELVARN_SOURCE_DIR) + "/assets");
        Destination = &TheWorld.Create("Counter");
        Destination->SetPosition(glm::vec3(500.0f, 1700.0f, 0.0f));
        Bunch = &TheWorld.Create("Bunch");
        Burst = &Bunch->Add<Tamblo::UIResVFXBunchAsync>();
        Burst->ResVFXAsyncAssetPath = "Kit/RewardStar.prefab";
        TheWorld.Step(1.0f / 60.0f);
    }

    void Start(std::optional<Tamblo::Item> InItem)
    {
        // The task is kept in Making so that a test can ask whether the making of the stars is
        // done.
        Making = Burst->Init(std::move(InItem), "art/Coin.svg", Engine::Ref<Engine::Object>(Destination),
                             glm::vec3(540.0f, 600.0f, 0.0f), 1.0f);
    }
    // The true takes in inactive objects: stars still waiting for their delay are inactive and
    // would otherwise be missed.
    std::vector<Tamblo::UIResVFX*> Stars() const { return TheWorld.FindAll<Tamblo::UIResVFX>(true); }
    void Run(float InSeconds)
    {
        // Half a frame is added before the cast cuts the fraction, so the time is rounded to whole
        // frames: 0.03 s is 1.8 frames and gives 2 steps.
        for (int I = 0, N = static_cast<int>(InSeconds * 60.0f + 0.5f); I < N; ++I)
            TheWorld.Step(1.0f / 60.0f);
    }

    Engine::World TheWorld;
    Engine::Object* Destination = nullptr;
    Engine::Object* Bunch = nullptr;
    Tamblo::UIResVFXBunchAsync* Burst = nullptr;
    Engine::Task<> Making;
};

TEST_F(RewardFlyTo, TheAmountGivesTheNumberOfStars)
{
    EXPECT_EQ(Tamblo::StarCount(Tamblo::Item("Resource", "SOFT", 3, 0)), 3);
    // An amount of 40 is cut to 12 stars; zero and negative amounts give none, and a missing item
    // gives 10.
    EXPECT_EQ(Tamblo::StarCount(Tamblo::Item("Resource", "SOFT", 40, 0)), 12);
    EXPECT_EQ(Tamblo::StarCount(Tamblo::Item("Resource", "SOFT", 0, 0)), 0);
    EXPECT_EQ(Tamblo::StarCount(Tamblo::Item("Resource", "SOFT", -5, 0)), 0);
    EXPECT_EQ(Tamblo::StarCount(std::nullopt), 10);

    Start(Tamblo::Item("Resource", "SOFT", 3, 0));
    Run(0.2f);
    EXPECT_TRUE(Making.IsDone());
    EXPECT_EQ(Stars().size(), 3u);
}

TEST_F(RewardFlyTo, NothingToShowLeavesTheBunch)
{
    Start(Tamblo::Item("Resource", "SOFT", 0, 0));
    Run(2.5f);
    EXPECT_TRUE(Stars().empty());
    // The bunch is removed by its last landing, and without stars there is no landing to remove
    // it.
    EXPECT_TRUE(TheWorld.Find("Bunch"));
}

TEST_F(RewardFlyTo, EachStarShowsAfterItsDelayAndTheBunchGoesWithTheLastLanding)
{
    Start(Tamblo::Item("Resource", "SOFT", 12, 0));
    Run(0.3f);
    const std::vector<Tamblo::UIResVFX*> Made = Stars();
    ASSERT_EQ(Made.size(), 12u);
    std::vector<Engine::Ref<Engine::Object>> Held;
    // Landed stars are destroyed, so handles are kept to ask about them; the raw pointers in Made
    // must not be used after that.
    for (Tamblo::UIResVFX* Star : Made)
        Held.emplace_back(&Star->Owner());
    // Star i shows 0.08 x i seconds after it was made: the early ones by now, the last ones not yet.
    EXPECT_TRUE(Made.front()->Owner().IsActiveSelf());
    // Star 11 is due at 0.88 s, well after the 0.3 s run so far.
    EXPECT_FALSE(Made.back()->Owner().IsActiveSelf());
    Run(1.0f);
    // At 1.3 s the last star has been showing for only about 0.4 s and is still on its way.
    EXPECT_FALSE(Held.front()) << "the first star has landed";
    EXPECT_TRUE(TheWorld.Find("Bunch")) << "the bunch waits for its last star";
    Run(1.5f);
    for (const auto& Star : Held)
        EXPECT_FALSE(Star);
    EXPECT_FALSE(TheWorld.Find("Bunch"));
    EXPECT_NEAR(Destination->LocalScale.x, 1.0f, 1e-4f) << "the punch ends at scale 1";
}

TEST_F(RewardFlyTo, ALandingRestartsThePunchFromOne)
{
    // A scale far from 1 proves that the punch resets it before it swings; otherwise landings in
    // quick succession could add up.
    Destination->LocalScale = glm::vec3(3.0f);
    Tamblo::UIResVFX::DoPunchScale(Engine::Ref<Engine::Object>(Destination));
    EXPECT_EQ(Destination->LocalScale, glm::vec3(1.0f));
    Run(0.03f);
    EXPECT_GT(std::abs(Destination->LocalScale.x - 1.0f), 1e-3f) << "the punch swings";
    Run(0.2f);
    EXPECT_NEAR(Destination->LocalScale.x, 1.0f, 1e-4f);
}

TEST_F(RewardFlyTo, AStarWhoseDestinationIsGoneGoesQuietly)
{
    Start(Tamblo::Item("Resource", "SOFT", 2, 0));
    Run(0.1f);
    // At 0.1 s both stars are already due, the second since 0.08 s. They and the bunch must still
    // clear themselves away without a destination.
    Destination->Destroy();
    Run(2.0f);
    EXPECT_TRUE(Stars().empty());
    EXPECT_FALSE(TheWorld.Find("Bunch"));
}

} // namespace
