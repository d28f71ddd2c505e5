// The scene's reactions to the game's states over the shipped camera rig, environment and review controller:
// the backdrop at the start and after fights, the cameras per state and the fight camera's targets, and the
// review prompt after a fight from the configured level.

#include "GameModeWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/visual/Shape.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "framework/review/UIRateUs.h"
#include "game/fight/EFightResult.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/scene/CameraController.h"
#include "game/flow/scene/Environment.h"
#include "game/flow/scene/EnvironmentVisual.h"
#include "game/flow/scene/KelvarnRateUsController.h"
#include "game/flow/unit/FightUnit.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Kelvarn;
using KelvarnTest::GameModeWorld;

// Fixture for the reactions: a test moves the profile or asks for a state, lets frames pass, then
// reads the shipped controllers themselves.
class SceneReactionsTest : public GameModeWorld
{
protected:
    TheGameMode& Start()
    {
        TheGameMode& Mode = StartGameMode("SceneReactions.json");
        // The two extra frames let the scene take up the first state before a test reads its
        // backdrop, cameras or subscriptions.
        Frames(2);
        return Mode;
    }

    Environment& Env() const { return Controller<Environment>(); }
    CameraController& Cameras() const { return Controller<CameraController>(); }
    Engine::Object& SwitchEffect() const { return *Env().SwitchEnvVisualVFX; }

    /// The backdrops standing under the environment, by id.
    std::vector<int> Backdrops() const
    {
        // Walks the object tree instead of trusting CurrentVisual, so a backdrop left behind by a
        // swap would show up as a second id. One already marked for destruction is not counted,
        // though it may still hang in the tree.
        std::vector<EnvironmentVisual*> Found;
        Env().Owner().FindAllInChildren<EnvironmentVisual>(Found, true);
        std::vector<int> Ids;
        for (const EnvironmentVisual* Visual : Found)
            if (!Visual->Owner().IsPendingDestroy())
                Ids.push_back(Visual->EnvID);
        return Ids;
    }
    // -1 stands for no backdrop at all, which no shipped id (0 to 3) can be mistaken for.
    int Shown() const { return Env().CurrentVisual ? Env().CurrentVisual->EnvID : -1; }

    /// Gives the player the four squads at InLevel alone, which moves the progress that picks the backdrop.
    void HoldSquadsAt(int InLevel)
    {
        // Works on the profile's own list by reference and bypasses the game mode's routine for
        // new entries. Whatever the player held before is dropped, so progress depends on InLevel
        // alone and can be lowered as well as raised.
        std::vector<FightEntryRef>& Entries = TheGameMode::I().User()->UData.Entries;
        Entries.clear();
        for (const char* Squad : {"FE_ONE", "FE_TWO", "FE_THREE", "FE_FOUR"})
            Entries.push_back(std::make_shared<FightEntryData>(Configs::I().AllUnits->GetFightEntry(Squad, InLevel)));
    }

    /// One whole fight: into FIGHT, and back to the board once it is settled.
    void Fight(std::optional<EFightResult> InResult = std::nullopt)
    {
        TheGameMode& Mode = TheGameMode::I();
        Mode.FightStatePlease();
        // Both conditions are needed: the state value changes early in a switch, while the
        // controller stays the old one until its deactivation has ended.
        FramesUntil([&Mode] { return Mode.CurrentState() == EGameState::FIGHT && Mode.CurrentStateCTR->IsEnabled(); });
        // Without a result the fight is simply left, and FightComplete neither pays a reward nor
        // moves the level.
        if (InResult)
            Mode.FightComplete(*InResult);
        Mode.MergeStatePlease();
        FramesUntil([&Mode] { return Mode.CurrentState() == EGameState::MERGE && Mode.CurrentStateCTR->IsEnabled(); });
    }

    // Rounds to the nearest whole frame. At 60 frames a second 0.4 s gives 24.5, cut to 24;
    // without the added half, a quotient that lands just under 24 would lose a frame.
    void Run(float InSeconds) { Frames(static_cast<int>(InSeconds / FrameSeconds + 0.5f)); }

    /// The error lines, but for the banner's, which this world has no advertisement service for.
    std::vector<std::string> SceneErrors() const
    {
        std::vector<std::string> Found = Errors();
        // Removes only lines equal to this whole text, so any other error still fails the tests
        // that expect an empty list.
        std::erase(Found, "[Brontel] Ads Manager doesn't exist!");
        return Found;
    }
};

TEST_F(SceneReactionsTest, TheFirstBackdropStandsAtOnceWithoutTheEffect)
{
    Start();
    EXPECT_EQ(KelvarnStatics::GetEnvironmentID(), 0) << "a new player";
    // The tree and the controller's reference are checked separately: together they show that one
    // backdrop stands and that it is the one the controller knows.
    EXPECT_EQ(Backdrops(), std::vector<int>{0});
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(SwitchEffect().IsActiveSelf());
    EXPECT_EQ(SceneErrors(), std::vector<std::string>{});
}

TEST_F(SceneReactionsTest, TheBackdropRisesOnlyAfterAFightAndNeverFalls)
{
    Start();
    HoldSquadsAt(12);
    // The progress id can go past the shipped backdrops, so the expected one is capped at 3, the
    // last of them. An id of 5 would give 3.
    const int Raised = std::min(KelvarnStatics::GetEnvironmentID(), 3);
    // If level 12 still gave id 0, the later checks could not tell a raised backdrop from an
    // unchanged one.
    ASSERT_GT(Raised, 0);
    Run(1.0f);
    EXPECT_EQ(Shown(), 0) << "not on the board";

    TheGameMode::I().FightStatePlease();
    Run(1.0f);
    EXPECT_EQ(Shown(), 0) << "not as the fight starts";

    TheGameMode::I().MergeStatePlease();
    // Waits for the state value alone, not for the board's controller as Fight() does, because the
    // half second checked below is timed from the moment the fight's state ends.
    FramesUntil([] { return TheGameMode::I().CurrentState() == EGameState::MERGE; });
    Frames(1);
    EXPECT_TRUE(SwitchEffect().IsActiveSelf()) << "the effect plays as the fight's state ends";
    // 0.4 s stays short of the half second and the 0.2 s after it makes 0.6 s, so neither check
    // sits on the very frame of the swap.
    Run(0.4f);
    EXPECT_EQ(Backdrops(), std::vector<int>{0}) << "the new backdrop waits half a second";
    Run(0.2f);
    EXPECT_EQ(Shown(), Raised);
    EXPECT_EQ(Backdrops(), std::vector<int>{Raised}) << "the old one is gone once the new one stands";

    // The effect has to be inactive before the second fight; otherwise the last check on it could
    // not show that a lower id starts no new one.
    Run(3.0f);
    EXPECT_FALSE(SwitchEffect().IsActiveSelf()) << "the effect puts itself away";
    HoldSquadsAt(0);
    Fight();
    Run(1.0f);
    EXPECT_EQ(Shown(), Raised) << "a lower id changes nothing";
    EXPECT_FALSE(SwitchEffect().IsActiveSelf());
    EXPECT_EQ(SceneErrors(), std::vector<std::string>{});
}

TEST_F(SceneReactionsTest, ABackdropThatCannotStandLeavesTheShownOne)
{
    Start();
    // An id beyond the backdrops there are has no template: the load fails and the shown backdrop stays.
    Env().MaxEnvVisualID = 9;
    // The raised maximum alone is not enough: the squads must also push the progress id past 3, or
    // a shipped backdrop would load and the failure would never be reached. The assertion below
    // makes sure of that.
    HoldSquadsAt(19);
    ASSERT_GT(KelvarnStatics::GetEnvironmentID(), 3);
    Fight();
    Run(1.0f);
    EXPECT_EQ(Backdrops(), std::vector<int>{0});
    EXPECT_EQ(Shown(), 0);
}

// Follows one full round from board to arena and back. The controller swaps two priorities, and
// the brain on the main camera follows the virtual camera that holds the live one.
TEST_F(SceneReactionsTest, TheBoardCameraIsLiveOnTheBoardAndTheArenaCameraInAFight)
{
    TheGameMode& Mode = Start();
    Engine::VirtualCamera& Board = *Cameras().MergeCam;
    Engine::VirtualCamera& Arena = *Cameras().FightCam;
    Engine::CameraTargetGroup& Group = *Cameras().TargetGroup;
    const Engine::CameraBrain& Brain = *Engine::Camera::Main(*W)->Owner().Find<Engine::CameraBrain>();
    EXPECT_EQ(Board.GetPriority(), CameraController::LivePriority);
    EXPECT_EQ(Arena.GetPriority(), CameraController::StandbyPriority);
    EXPECT_EQ(Brain.Followed(), &Board);

    Mode.FightStatePlease();
    FramesUntil([&Mode] { return Mode.CurrentStateCTR->IsEnabled() && Mode.CurrentState() == EGameState::FIGHT; });
    EXPECT_EQ(Board.GetPriority(), CameraController::StandbyPriority);
    EXPECT_EQ(Arena.GetPriority(), CameraController::LivePriority);
    EXPECT_EQ(Brain.Followed(), &Arena);

    // Enemies that wake join the framing; one already gone is skipped, and an empty list changes nothing.
    std::vector<Engine::Ref<FightUnit>> Enemies;
    // Puts the units at x = -4, 0 and 4, all at y = -30, on the arena's side of the board.
    for (int I = 0; I < 3; ++I)
    {
        Engine::Object& Unit = W->Create("Enemy" + std::to_string(I));
        Unit.SetPosition({-4.0f + 4.0f * I, -30.0f, 0.0f});
        Enemies.emplace_back(&Unit.Add<FightUnit>());
    }
    // The destroyed unit's reference stays in the list on purpose. The frame that follows carries
    // out the destruction and lets the other two wake before the list is handed over.
    Enemies[2]->Owner().Destroy();
    Frames(1);
    Mode.AddEnemiesToCamTargetGroup({});
    EXPECT_TRUE(Group.Members().empty());
    Mode.AddEnemiesToCamTargetGroup(Enemies);
    ASSERT_EQ(Group.Members().size(), 2u);
    for (const Engine::CameraTargetMember& Member : Group.Members())
    {
        EXPECT_FLOAT_EQ(Member.Radius, Cameras().DefaultCamGroupTrackRadius);
        EXPECT_FLOAT_EQ(Member.Weight, Cameras().DefaultCamGroupTrackWeight);
    }
    // Gives the camera time to finish its blend and settle on the group, since the tolerance below
    // is a thousandth of the view.
    Run(3.0f);
    // The centre can be dereferenced here because the group is known to hold two members.
    const glm::vec3 Seen = Engine::Camera::Main(*W)->WorldToViewport(*Group.Centre());
    EXPECT_NEAR(Seen.x, 0.5f, 1e-3f) << "the arena camera frames them";
    // The aim is the middle of the view left free by the insets. With 0.2 at the bottom and 0.1 at
    // the top, the free span runs from 0.2 to 0.9 and its middle is 0.55, which is 0.5 + (0.2 -
    // 0.1) / 2.
    EXPECT_NEAR(Seen.y, 0.5f + (Arena.InsetBottom - Arena.InsetTop) / 2.0f, 1e-3f) << "between the screen's bars";

    Mode.MergeStatePlease();
    FramesUntil([&Mode] { return Mode.CurrentStateCTR->IsEnabled() && Mode.CurrentState() == EGameState::MERGE; });
    EXPECT_TRUE(Group.Members().empty()) << "the group holds units only during a fight";
    EXPECT_EQ(Board.GetPriority(), CameraController::LivePriority);
    EXPECT_EQ(Arena.GetPriority(), CameraController::StandbyPriority);
    // Priorities change with the state, but the picture blends over; only after this second is the
    // brain expected to be done with it.
    Run(1.0f);
    EXPECT_EQ(Brain.Followed(), &Board);
    EXPECT_FALSE(Brain.IsBlending());
}

TEST_F(SceneReactionsTest, TheEndOfTheGameModeStopsTheReactions)
{
    TheGameMode& Mode = Start();
    // The count is taken while everything listens, as the baseline for both comparisons: a
    // repeated subscription must leave it as it is, and the two ends must lower it by one each.
    const std::size_t Listening = Mode.EventOnStateActivated.Count();
    Cameras().ToggleSubsToGameMode(true);
    EXPECT_EQ(Mode.EventOnStateActivated.Count(), Listening) << "subscribed once";
    // Ends the two controllers by hand while their objects and the game mode live on, so a fight
    // can still be played to show that they no longer react.
    Cameras().EndPlay();
    Env().EndPlay();
    EXPECT_EQ(Mode.EventOnStateActivated.Count(), Listening - 2) << "the camera and the environment both stopped";
    HoldSquadsAt(12);
    Fight();
    Run(1.0f);
    EXPECT_EQ(Shown(), 0) << "an ended environment no longer follows the fights";
    EXPECT_EQ(Cameras().MergeCam->GetPriority(), CameraController::LivePriority);
}

TEST_F(SceneReactionsTest, TheReviewIsOfferedFromTheConfiguredLevel)
{
    Start();
    KelvarnRateUsController& Review = Controller<KelvarnRateUsController>();
    // Read from the configuration, so the cases move with it. With a level of 5 they would ask at
    // 4, 5, 10 and 0 and expect no, yes, yes, no; the first and the last need a configured level
    // above 0.
    const int From = Configs::I().General->RateUsShowAfter;
    struct Case
    {
        int Level;
        bool bShows;
    };
    for (const Case& C : {Case{From - 1, false}, Case{From, true}, Case{From + 5, true}, Case{0, false}})
        EXPECT_EQ(Review.ShowRateUsCondition(C.Level, true, 3.0f), C.bShows) << C.Level;
}

TEST_F(SceneReactionsTest, ALossBelowTheLevelAsksNothingAndTheWinThatReachesItAsks)
{
    Start();
    KelvarnRateUsController& Review = Controller<KelvarnRateUsController>();
    UserController& Profile = *TheGameMode::I().User();
    // One short of the threshold, so a loss, which leaves the level alone, stays below it and a
    // single win reaches it exactly.
    Profile.UData.CurrentLevel = Configs::I().General->RateUsShowAfter - 1;

    Fight(EFightResult::LOSE);
    Run(1.0f);
    // Looks at the controller's reference and at the whole world, so a prompt that was created but
    // not kept would be found too.
    EXPECT_FALSE(Review.UIRateUsInstance);
    EXPECT_EQ(W->FindFirst<Tamblo::UIRateUs>(), nullptr);

    Fight(EFightResult::WIN);
    // The win raises the level as the fight completes, before the board returns, so the prompt is
    // decided on the new level.
    EXPECT_EQ(Profile.CurrentLevelIndex(), Configs::I().General->RateUsShowAfter);
    Run(1.0f);
    ASSERT_TRUE(Review.UIRateUsInstance) << "asked as the board returns";
    EXPECT_TRUE(Review.UIRateUsInstance->Owner().IsActiveInHierarchy());
    EXPECT_EQ(SceneErrors(), std::vector<std::string>{});
}

TEST_F(SceneReactionsTest, WithoutAGameModeNothingIsAsked)
{
    ASSERT_FALSE(TheGameMode::Exist());
    Engine::Object& Host = W->Create("RateUs");
    KelvarnRateUsController& Review = Host.Add<KelvarnRateUsController>();
    Frames(2);
    // The level is far up so that the refusal comes from the absent configuration and not from a
    // level that is too low.
    EXPECT_FALSE(Review.ShowRateUsCondition(99, false, 0.0f)) << "no configuration";
    EXPECT_EQ(SceneErrors(), std::vector<std::string>{});
}

} // namespace

namespace
{
using KelvarnTest::GameTestWorld;

/// Where the board and the fight stand: the board's 5 x 5 cells of 3 around (-1.5, -1.5), and the arena beyond
/// its front row towards -y, a little wider than the board.
struct PlayArea
{
    // Five cells of 3 span 15, so the board runs from -9 to 6 on both axes. The area adds 1.5 on
    // each side in x and 3 behind the board in y, and reaches to -75 for the arena.
    glm::vec2 Min{-10.5f, -75.0f};
    glm::vec2 Max{7.5f, 9.0f};
};

/// The world box round a piece: its unit primitive's corners; a disc is flat.
struct PieceBox
{
    // Starts inside out, so the first corner replaces both bounds whatever its coordinates are.
    glm::vec3 Low{1e9f};
    glm::vec3 High{-1e9f};

    explicit PieceBox(const Engine::Shape& InPiece)
    {
        const glm::mat4 World = InPiece.Owner().WorldMatrix();
        // A disc gets no depth of its own; with the full unit depth, one lying on the ground would
        // gain a height and could count as standing.
        const float Depth = InPiece.Kind == Engine::EShape::Disc ? 0.0f : 1.0f;
        for (int Corner = 0; Corner < 8; ++Corner)
        {
            // Each bit of Corner picks a side on one axis: 5, binary 101, gives x = 0.5, y = -0.5
            // and z = 0.5 times the depth. The w of 1 lets the matrix's translation apply. For a
            // turned piece the resulting box is larger than the piece, so the overlap checks err
            // on the strict side.
            const glm::vec4 Local((Corner & 1) - 0.5f, ((Corner >> 1) & 1) - 0.5f, (((Corner >> 2) & 1) - 0.5f) * Depth,
                                  1.0f);
            const glm::vec3 At(World * Local);
            Low = glm::min(Low, At);
            High = glm::max(High, At);
        }
    }
    // Up is -z: what rises above the mat's print stands in the way of whatever is there.
    bool Stands() const { return Low.z < -0.06f; }
    // Compares the ground plan only. The comparisons are strict, so touching edges do not overlap:
    // a box that starts at x = 7.5 is clear of an area that ends there.
    bool Overlaps(glm::vec2 InMin, glm::vec2 InMax) const
    {
        return High.x > InMin.x && Low.x < InMax.x && High.y > InMin.y && Low.y < InMax.y;
    }
};

// Loads and instantiates without a parent, from the catalogue that is current in the test world. A
// template that fails to load gives null, which the callers assert on.
Engine::Object* Instance(const std::string& InAddress)
{
    Engine::Catalogue& Content = *Engine::Catalogue::Current();
    const auto Loaded = Content.LoadTemplate(InAddress);
    return Loaded ? Content.InstantiateNow(*Loaded, nullptr) : nullptr;
}

// The pointers belong to InObject's tree and are good only as long as it stands.
std::vector<Engine::Shape*> PiecesOf(Engine::Object& InObject)
{
    std::vector<Engine::Shape*> Pieces;
    InObject.FindAllInChildren<Engine::Shape>(Pieces, true);
    return Pieces;
}

// The parameter is the backdrop's id, which picks the prefab and must equal the id stored in it.
class BackdropContentTest : public GameTestWorld, public ::testing::WithParamInterface<int>
{
};

TEST_P(BackdropContentTest, StandsClearOfTheBoardTheArenaAndItsWalls)
{
    Engine::Object* Backdrop =
        Instance(fmt::format("Assets/_Kelvarn/Prefabs/Environment/EnvironmentVisual_{}.prefab", GetParam()));
    ASSERT_TRUE(Backdrop);
    ASSERT_NE(Backdrop->Find<Kelvarn::EnvironmentVisual>(), nullptr);
    EXPECT_EQ(Backdrop->Find<Kelvarn::EnvironmentVisual>()->EnvID, GetParam());
    const std::vector<Engine::Shape*> Pieces = PiecesOf(*Backdrop);
    // Also keeps the loop below from passing because it had next to nothing to look at; the check
    // for empty walls does the same for the inner loop.
    EXPECT_GE(Pieces.size(), 40u) << "a floor, a mat and props";

    // The walls stand in every backdrop; the fight's scene places them where their template stands.
    Engine::Object* Arena = Instance("Assets/_Kelvarn/Prefabs/Environment/ArenaWalls.prefab");
    ASSERT_TRUE(Arena);
    std::vector<PieceBox> Walls;
    for (const Engine::Shape* Piece : PiecesOf(*Arena))
        Walls.emplace_back(*Piece);
    ASSERT_FALSE(Walls.empty());
    const PlayArea Area;
    for (const Engine::Shape* Piece : Pieces)
    {
        const PieceBox Box(*Piece);
        if (!Box.Stands())
            continue;
        // Only standing pieces get here, so floors and mats may lie under the board and the arena.
        EXPECT_FALSE(Box.Overlaps(Area.Min, Area.Max)) << Piece->Owner().Path();
        for (const PieceBox& Wall : Walls)
            EXPECT_FALSE(Box.Overlaps(glm::vec2(Wall.Low), glm::vec2(Wall.High)))
                << Piece->Owner().Path() << " in a wall";
    }
}

// Range leaves out its end, so this runs ids 0 to 3. A new backdrop needs the end raised here, and
// the cap of 3 used in the tests above moved with it.
INSTANTIATE_TEST_SUITE_P(EveryBackdrop, BackdropContentTest, ::testing::Range(0, 4));

} // namespace
