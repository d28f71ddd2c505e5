// The toys' looks: for both teams and every level with a look of its own, the template at the address the game
// builds is a visual with its component, a model at that level, a muzzle and an animator; each level looks
// different from the one below; and the animator follows the unit's state through idle, walk, attack (landing
// its blow at the hit event), fall (staying down) and cheer.

#include "GameTestWorld.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/Object.h"
#include "engine/visual/Model.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/unit/FightUnit.h"
#include "game/flow/unit/FightUnitVisual.h"

#include <fmt/format.h>

#include <array>
#include <set>
#include <string>
#include <tuple>

namespace
{
using namespace Kelvarn;
using KelvarnTest::GameTestWorld;

constexpr std::array<std::string_view, 5> UnitIds = {Constants::Units::ONE, Constants::Units::TWO,
                                                     Constants::Units::THREE, Constants::Units::FOUR,
                                                     Constants::Units::BOSS};
constexpr std::array<int, 2> Teams = {Constants::Teams::TEAM_1_ID, Constants::Teams::TEAM_2_ID};

/// Counts the animation events that reach the object it stands on.
class EventProbe : public Engine::Component
{
public:
    int Hits = 0;
    int Flashes = 0;
    void OnHit() { ++Hits; }
    void OnFlash() { ++Flashes; }
};

class UnitVisualTest : public GameTestWorld
{
protected:
    Engine::Object* Make(int InTeam, std::string_view InUnit, int InLevel)
    {
        const std::string Address = KelvarnStatics::GetUnitVisualPrefabPath(InTeam, InUnit, InLevel);
        const std::shared_ptr<const Engine::Template> Loaded = Engine::Catalogue::Current()->LoadTemplate(Address);
        EXPECT_TRUE(Loaded) << Address;
        return Loaded ? Engine::Catalogue::Current()->InstantiateNow(*Loaded, nullptr) : nullptr;
    }

    /// What a player sees of a model: every piece by its place in the model, its shape and its colour.
    static std::set<std::string> LookOf(const Engine::Model& InModel)
    {
        std::set<std::string> Seen;
        for (const Engine::Model::BuiltPiece& Piece : InModel.Pieces())
            Seen.insert(
                fmt::format("{} {} {}", Piece.Path, static_cast<int>(Piece.Drawn.Kind), Piece.Drawn.Color.ToHex()));
        return Seen;
    }
};

TEST_F(UnitVisualTest, EveryLevelOfEveryUnitLoadsAsAVisualWithAModelAnAnimatorAndAMuzzle)
{
    int Looks = 0;
    for (const int Team : Teams)
        for (const std::string_view Unit : UnitIds)
            for (int Level = 0; Level <= AllUnitsConfig::GetMaxVisualLevelFor(Unit); ++Level, ++Looks)
            {
                SCOPED_TRACE(fmt::format("team {} {} level {}", Team, Unit, Level));
                Engine::Object* Look = Make(Team, Unit, Level);
                ASSERT_TRUE(Look);
                const FightUnitVisual* Visual = Look->Find<FightUnitVisual>();
                ASSERT_TRUE(Visual);
                const Engine::Object* Muzzle = Visual->MuzzlePoint.Get();
                ASSERT_TRUE(Muzzle);
                EXPECT_TRUE(Muzzle->IsChildOf(*Look));
                const Engine::Model* Model = Look->Find<Engine::Model>();
                ASSERT_TRUE(Model);
                EXPECT_EQ(Model->Level, Level);
                // A toy of a fight's crowd stays near its share of the frame's primitives; a boss stands alone.
                const std::size_t Pieces = Model->Pieces().size();
                EXPECT_GE(Pieces, 10u);
                EXPECT_LE(Pieces, Unit == Constants::Units::BOSS ? 32u : 24u);
                Engine::Animator* Animation = Look->Find<Engine::Animator>();
                ASSERT_TRUE(Animation);
                const Engine::AnimatorController* Controller = Animation->GetController();
                ASSERT_TRUE(Controller);
                EXPECT_TRUE(Controller->FindParameter(Engine::Animator::KeyOf("CurrentState")));
                EXPECT_TRUE(Controller->FindParameter(Engine::Animator::KeyOf("Attack")));
            }
    EXPECT_EQ(Looks, 70);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UnitVisualTest, EachLevelLooksDifferentFromTheLevelBelow)
{
    for (const int Team : Teams)
        for (const std::string_view Unit : UnitIds)
        {
            std::set<std::string> Below;
            for (int Level = 0; Level <= AllUnitsConfig::GetMaxVisualLevelFor(Unit); ++Level)
            {
                Engine::Object* Look = Make(Team, Unit, Level);
                ASSERT_TRUE(Look);
                const std::set<std::string> Seen = LookOf(*Look->Find<Engine::Model>());
                if (Level > 0)
                {
                    EXPECT_NE(Seen, Below) << fmt::format("team {} {} level {}", Team, Unit, Level);
                }
                Below = Seen;
            }
        }
}

class UnitVisualAnimationTest : public UnitVisualTest,
                                public ::testing::WithParamInterface<std::tuple<int, std::string_view>>
{
protected:
    void SetUp() override
    {
        UnitVisualTest::SetUp();
        Engine::AnimationEvents::Offer<EventProbe>("AnimNotifyHit", &EventProbe::OnHit);
        Engine::AnimationEvents::Offer<EventProbe>("AnimNotify_VFX", &EventProbe::OnFlash);
        Unit = &W->Create("Unit").Add<FightUnit>();
        Look = Make(std::get<0>(GetParam()), std::get<1>(GetParam()), 0);
        ASSERT_TRUE(Look);
        Probe = &Look->Add<EventProbe>();
        Visual = Look->Find<FightUnitVisual>();
        Animation = Look->Find<Engine::Animator>();
        Visual->BeginPlay(*Unit);
        Frames(2);
    }

    /// Frames until the animator plays InState, up to two seconds.
    bool Reaches(std::string_view InState)
    {
        return FramesUntil([&] { return Animation->CurrentState() == InState; }, 120);
    }

    /// Attacks and plays the attack through: the hit lands once, after the flash or with it, and the animator
    /// goes back to InAfter.
    void AttackOnce(std::string_view InAfter)
    {
        const int Hits = Probe->Hits;
        const int Flashes = Probe->Flashes;
        Visual->PlayAttackAnim();
        ASSERT_TRUE(Reaches("Attack"));
        EXPECT_EQ(Probe->Hits, Hits);
        ASSERT_TRUE(Reaches(InAfter));
        EXPECT_EQ(Probe->Hits, Hits + 1);
        EXPECT_EQ(Probe->Flashes, Flashes + 1);
    }

    FightUnit* Unit = nullptr;
    Engine::Object* Look = nullptr;
    EventProbe* Probe = nullptr;
    FightUnitVisual* Visual = nullptr;
    Engine::Animator* Animation = nullptr;
};

TEST_P(UnitVisualAnimationTest, IdlesWalksAttacksCheersAndFallsForGood)
{
    EXPECT_EQ(Animation->CurrentState(), "Idle");
    AttackOnce("Idle");

    Unit->SwitchState(FightUnit::EState::MOVE);
    EXPECT_TRUE(Reaches("Walk"));
    AttackOnce("Walk");

    Unit->SwitchState(FightUnit::EState::WIN);
    EXPECT_TRUE(Reaches("Win"));
    Frames(60);
    EXPECT_EQ(Animation->CurrentState(), "Win");

    Unit->SwitchState(FightUnit::EState::DEAD);
    EXPECT_TRUE(Reaches("Dead"));
    const int Hits = Probe->Hits;
    Visual->PlayAttackAnim();
    Frames(180);
    EXPECT_EQ(Animation->CurrentState(), "Dead");
    EXPECT_EQ(Probe->Hits, Hits);
    // Lying on its back: the toy's up has turned to the ground's level.
    const Engine::Object* Root = Look->FindDeep("Root");
    ASSERT_TRUE(Root);
    EXPECT_LT(std::abs(Root->AxisZ().z), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(EveryRig, UnitVisualAnimationTest,
                         ::testing::Combine(::testing::ValuesIn(Teams), ::testing::ValuesIn(UnitIds)),
                         [](const auto& InInfo)
                         { return fmt::format("Team{}_{}", std::get<0>(InInfo.param), std::get<1>(InInfo.param)); });

} // namespace
