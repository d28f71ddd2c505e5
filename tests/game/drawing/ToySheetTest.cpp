// The toys as a player meets them, drawn through the real renderer and written beside the tests for looking at:
// the contact sheet of every unit visual at board size, where each level must stand out from the one before,
// and close up from the front and the back; a frame of a fight
// with toys walking, mid-swing, fallen and cheering, and a crowd of 150 toys that must stay inside the
// primitive budget of a fight.

#include "tools/pilot/ToySheet.h"
#include "LogCapture.h"
#include "platform/OffscreenFixture.h"

#include "app/ContentWorld.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/core/Numbers.h"
#include "engine/core/Preferences.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/Model.h"
#include "engine/visual/ModelRig.h"
#include "engine/visual/Shape.h"
#include "framework/pool/PoolObject.h"

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace
{
const std::string Assets = KELVARN_ASSETS;

using KelvarnPilot::SheetUnit;
using KelvarnPilot::UnitVisualAddress;
constexpr const auto& Units = KelvarnPilot::SheetUnits;
constexpr const auto& Looks = KelvarnPilot::SheetLooks;
/// The least share of a tile that a level changes against the level below.
constexpr float MinLevelChange = 0.02f;

/// One toy on a sheet: the tile object it stands under, the cell of the picture that shows it, and the frame at
/// which something starts in it (an attack, an effect).
struct SheetCell
{
    Engine::Object* Tile = nullptr;
    int Row = 0;
    int Column = 0;
    /// About how tall what the cell shows stands; the cell frames a share of it.
    float Height = 2.0f;
    int StartFrame = -1;
};

class ToySheet : public PlatformTest::OffscreenTest
{
protected:
    void SetUp() override {}
    void TearDown() override
    {
        for (const std::string& Line : Log.Errors)
            ADD_FAILURE() << Line;
        OffscreenTest::TearDown();
    }

    void MakeWorld()
    {
        World.SetService(std::make_shared<Engine::Preferences>(nullptr));
        KelvarnApp::InstallContentServices(World, Assets, "", nullptr);
    }

    /// A visual standing on a patch of floor, both under a tile object at InPosition.
    Engine::Object* Place(const std::string& InAddress, const glm::vec3& InPosition, float InTurnDegrees, float InFloor)
    {
        Engine::Object& Tile = World.Create(InAddress);
        Tile.LocalPosition = InPosition;
        if (InFloor > 0.0f)
        {
            Engine::Object& Floor = World.Create("Floor", &Tile);
            Floor.LocalPosition = glm::vec3(0.0f, 0.0f, 0.15f);
            Floor.LocalScale = glm::vec3(InFloor, InFloor, 0.3f);
            Engine::Shape& Mat = Floor.Add<Engine::Shape>();
            Mat.Kind = Engine::EShape::Box;
            Mat.Color = Engine::Rgba(0.56f, 0.83f, 0.78f);
        }
        const std::shared_ptr<const Engine::Template> Loaded = Engine::Catalogue::Current()->LoadTemplate(InAddress);
        EXPECT_TRUE(Loaded) << InAddress;
        if (!Loaded)
            return nullptr;
        Engine::Object* Toy = Engine::Catalogue::Current()->InstantiateNow(*Loaded, &Tile);
        EXPECT_TRUE(Toy) << InAddress;
        if (!Toy)
            return nullptr;
        Toy->LocalRotation = glm::angleAxis(glm::radians(InTurnDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
        return &Tile;
    }

    void Steps(int InFrames, const std::function<void(int)>& InBeforeEach = {})
    {
        for (int I = 0; I < InFrames; ++I)
        {
            if (InBeforeEach)
                InBeforeEach(I);
            World.Step(1.0f / 60.0f);
        }
    }

    /// Draws the frame the world has built and writes it to InFile.
    void DrawPicture(const std::string& InFile)
    {
        Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
        Drawing.List().ScreenSize = glm::vec2(Window->DrawableSize());
        Renderer->Draw(Drawing.List(), Drawing.Textures(), Drawing.Meshes());
        ASSERT_TRUE(Renderer->WritePng(InFile));
    }

    /// Draws every cell in its own square of InTile pixels, framing InFrameShare of its height, into InFile.
    void DrawSheet(const std::vector<SheetCell>& InCells, int InTile, int InRows, float InFrameShare,
                   const std::string& InFile)
    {
        Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
        for (const SheetCell& C : InCells)
        {
            const glm::vec4 Viewport(static_cast<float>(C.Column * InTile),
                                     static_cast<float>((InRows - 1 - C.Row) * InTile), static_cast<float>(InTile - 2),
                                     static_cast<float>(InTile - 2));
            const glm::vec3 Target = C.Tile->Position() + glm::vec3(0.0f, 0.0f, -0.45f * C.Height);
            Drawing.AddPass(KelvarnPilot::BoardView(Target, InFrameShare * C.Height, Viewport), *C.Tile);
        }
        DrawPicture(InFile);
    }

    /// The sheet at twice the board size, turned to the camera or away from it, into InFile.
    void DrawCloseUp(bool bInBacks, const std::string& InFile)
    {
        std::string Error;
        std::unique_ptr<KelvarnPilot::ToySheet> Sheet =
            KelvarnPilot::ToySheet::Make(World, Assets, {.Zoom = 2.0f, .bBacks = bInBacks}, Error);
        ASSERT_TRUE(Sheet) << Error;
        Open(Sheet->Size().x, Sheet->Size().y);
        if (!Renderer)
            return;
        Sheet->Idle(0.5f);
        Sheet->Draw(*Renderer);
        ASSERT_TRUE(Renderer->WritePng(InFile));
    }

    static Engine::Animator& AnimatorOf(const SheetCell& InCell)
    {
        return *InCell.Tile->Children().back()->Find<Engine::Animator>();
    }

    Testing::LogCapture Log;
    Engine::World World;
};

/// The share of a tile's pixels that differ plainly between two tiles of the sheet.
float TileDifference(const PlatformTest::Picture& InSheet, int InTile, glm::ivec2 InA, glm::ivec2 InB)
{
    int Differing = 0;
    for (int Y = 0; Y < InTile; ++Y)
        for (int X = 0; X < InTile; ++X)
            if (PlatformTest::Distance(InSheet.At(InA.x * InTile + X, InA.y * InTile + Y),
                                       InSheet.At(InB.x * InTile + X, InB.y * InTile + Y)) > 48)
                ++Differing;
    return static_cast<float>(Differing) / static_cast<float>(InTile * InTile);
}

TEST_F(ToySheet, EveryVisualOnOneSheetEachLevelToldFromItsNeighbours)
{
    std::string Error;
    std::unique_ptr<KelvarnPilot::ToySheet> Sheet = KelvarnPilot::ToySheet::Make(World, Assets, {}, Error);
    ASSERT_TRUE(Sheet) << Error;
    ASSERT_EQ(Sheet->Cells().size(), 70u);
    Open(Sheet->Size().x, Sheet->Size().y);
    if (!Renderer)
        return;
    Sheet->Idle(0.5f);
    Sheet->Draw(*Renderer);
    ASSERT_TRUE(Renderer->WritePng("toy-sheet-board.png"));
    std::optional<std::vector<std::uint8_t>> Pixels = Renderer->ReadPixels();
    ASSERT_TRUE(Pixels);
    const PlatformTest::Picture Picture{Sheet->Size().x, Sheet->Size().y, std::move(*Pixels)};
    // At board size a merge must show: every level changes a plain share of its tile against the level before.
    const int Tile = Sheet->TilePixels();
    for (const KelvarnPilot::ToySheet::Cell& C : Sheet->Cells())
    {
        if (C.Level == 0)
            continue;
        const int Y = KelvarnPilot::ToySheet::Rows - 1 - C.Row;
        EXPECT_GE(TileDifference(Picture, Tile, {C.Level - 1, Y}, {C.Level, Y}), MinLevelChange)
            << C.Look << " " << C.Unit << " level " << C.Level << " against level " << C.Level - 1;
    }
}

TEST_F(ToySheet, EveryVisualCloseUpFromTheFront)
{
    DrawCloseUp(false, "toy-sheet-front.png");
}

TEST_F(ToySheet, EveryVisualCloseUpFromBehind)
{
    DrawCloseUp(true, "toy-sheet-back.png");
}

/// The time into the attack clip at which its hit lands, from the controller itself.
float HitTime(Engine::Animator& InAnimator)
{
    const Engine::AnimatorController* Controller = InAnimator.GetController();
    if (!Controller)
        return 0.0f;
    for (const Engine::AnimationClip& Clip : Controller->Clips)
        for (const Engine::AnimationEvent& Event : Clip.Events)
            if (Event.Method == "AnimNotifyHit")
                return Event.Time;
    return 0.0f;
}

/// A floor and the game's camera over the middle of a fight.
void StageFight(Engine::World& InWorld, glm::ivec2 InFrame, float InDistance)
{
    Engine::Object& Floor = InWorld.Create("Floor");
    Floor.LocalPosition = glm::vec3(0.0f, -6.0f, 0.3f);
    Floor.LocalScale = glm::vec3(60.0f, 60.0f, 0.6f);
    Engine::Shape& Mat = Floor.Add<Engine::Shape>();
    Mat.Kind = Engine::EShape::Box;
    Mat.Color = Engine::Rgba(0.56f, 0.83f, 0.78f);
    Engine::Object& Eye = InWorld.Create("MainCamera");
    Eye.Tags.push_back("MainCamera");
    const glm::vec3 Centre(0.0f, -2.0f, 0.0f);
    Eye.LocalPosition =
        Centre + InDistance * glm::vec3(0.0f, std::cos(glm::radians(48.0f)), -std::sin(glm::radians(48.0f)));
    Eye.LocalRotation = Engine::EulerDegrees(glm::vec3(48.0f, 0.0f, 180.0f));
    Eye.Add<Engine::Camera>().SetViewportSize(glm::vec2(InFrame));
}

TEST_F(ToySheet, AFightWithToysWalkingSwingingFallenAndCheering)
{
    Open(900, 1200);
    if (!Renderer)
        return;
    MakeWorld();
    StageFight(World, Window->DrawableSize(), 30.0f);

    enum class EPose
    {
        Walk,
        Attack,
        Fallen,
        Cheer
    };
    struct Actor
    {
        const char* Look;
        const char* Unit;
        int Level;
        glm::vec2 Spot;
        EPose Pose;
    };
    // The player's plush toys stand nearest, their backs to the camera; the plastic enemy faces them.
    const std::vector<Actor> Cast = {
        {"Plushy", "U_ONE", 3, {-3.5f, 1.0f}, EPose::Attack},    {"Plushy", "U_ONE", 7, {-1.2f, 1.4f}, EPose::Attack},
        {"Plushy", "U_TWO", 4, {1.4f, 2.4f}, EPose::Attack},     {"Plushy", "U_THREE", 5, {3.8f, 3.0f}, EPose::Attack},
        {"Plushy", "U_FOUR", 2, {0.2f, 4.2f}, EPose::Walk},      {"Plushy", "U_ONE", 1, {-4.6f, 4.0f}, EPose::Fallen},
        {"Plushy", "U_TWO", 7, {5.0f, 5.5f}, EPose::Cheer},      {"Plastic", "U_ONE", 2, {-3.4f, -2.0f}, EPose::Attack},
        {"Plastic", "U_ONE", 8, {-1.0f, -1.6f}, EPose::Attack},  {"Plastic", "U_TWO", 6, {1.6f, -3.0f}, EPose::Attack},
        {"Plastic", "U_THREE", 0, {4.0f, -3.2f}, EPose::Attack}, {"Plastic", "U_FOUR", 4, {0.0f, -4.6f}, EPose::Attack},
        {"Plastic", "U_TWO", 1, {-4.8f, -4.6f}, EPose::Fallen},  {"Plastic", "U_ONE", 5, {2.8f, -0.4f}, EPose::Fallen},
        {"Plastic", "U_BOSS", 2, {-2.0f, -9.0f}, EPose::Walk},
    };
    constexpr int Frames = 90;
    struct Attacker
    {
        Engine::Animator* Animation;
        int TriggerFrame;
    };
    std::vector<Attacker> Attackers;
    for (const Actor& A : Cast)
    {
        const bool bPlayer = std::string_view(A.Look) == "Plushy";
        Engine::Object* Toy =
            Place(UnitVisualAddress(A.Look, A.Unit, A.Level), glm::vec3(A.Spot, 0.0f), bPlayer ? 180.0f : 0.0f, 0.0f);
        ASSERT_TRUE(Toy);
        Engine::Animator* Animation = Toy->Children().back()->Find<Engine::Animator>();
        ASSERT_TRUE(Animation);
        switch (A.Pose)
        {
        case EPose::Walk:
            Animation->SetInteger("CurrentState", 1);
            break;
        case EPose::Fallen:
            Animation->SetInteger("CurrentState", 2);
            break;
        case EPose::Cheer:
            Animation->SetInteger("CurrentState", 3);
            break;
        case EPose::Attack:
            // Caught at the moment its blow lands.
            Attackers.push_back({Animation, Frames - 1 - Engine::RoundToInt((HitTime(*Animation) + 0.05f) * 60.0f)});
            break;
        }
    }
    Steps(Frames,
          [&](int InFrame)
          {
              for (const Attacker& A : Attackers)
                  if (A.TriggerFrame == InFrame)
                      A.Animation->SetTrigger("Attack");
          });
    for (const Attacker& A : Attackers)
        EXPECT_EQ(A.Animation->CurrentState(), "Attack");
    DrawPicture("toy-fight.png");
}

TEST_F(ToySheet, EveryAttackFromTheSideUpToAndPastItsHit)
{
    // A column per moment of the attack, in shares of the time to its hit: the swing's contact is the fourth.
    constexpr std::array<float, 6> Moments = {0.0f, 0.35f, 0.7f, 1.0f, 1.4f, 1.9f};
    constexpr int Tile = 200;
    const int Rows = static_cast<int>(Units.size() * Looks.size());
    Open(static_cast<int>(Moments.size()) * Tile, Rows * Tile);
    if (!Renderer)
        return;
    MakeWorld();
    constexpr int Frames = 150;
    std::vector<SheetCell> Sheet;
    int Row = 0;
    for (const char* Look : Looks)
        for (const SheetUnit& Unit : Units)
        {
            for (std::size_t Column = 0; Column < Moments.size(); ++Column)
            {
                const glm::vec3 Spot(static_cast<float>(Column) * 20.0f, static_cast<float>(Row) * 20.0f, 0.0f);
                Engine::Object* Placed = Place(UnitVisualAddress(Look, Unit.Id, 0), Spot, -70.0f, Unit.Height * 8.0f);
                ASSERT_TRUE(Placed);
                SheetCell Cell{Placed, Row, static_cast<int>(Column), Unit.Height};
                const float Since = (HitTime(AnimatorOf(Cell)) + 0.05f) * Moments[Column];
                Cell.StartFrame = Frames - 1 - Engine::RoundToInt(Since * 60.0f);
                Sheet.push_back(Cell);
            }
            ++Row;
        }
    Steps(Frames,
          [&](int InFrame)
          {
              for (const SheetCell& C : Sheet)
                  if (C.StartFrame == InFrame)
                      AnimatorOf(C).SetTrigger("Attack");
          });
    DrawSheet(Sheet, Tile, Rows, 2.0f, "toy-attacks.png");
}

TEST_F(ToySheet, ACrowdOf150ToysStaysInsideTheFightsPrimitiveBudget)
{
    Open(540, 960);
    if (!Renderer)
        return;
    MakeWorld();
    StageFight(World, Window->DrawableSize(), 62.0f);
    // Two armies of squads as a fight fields them: sixteen small squads, six of three and six big toys a side,
    // every level of each kind in turn, and the enemy's boss.
    struct Squads
    {
        const SheetUnit* Unit;
        int Count;
        int Size;
    };
    const std::array<Squads, 4> Army = {{{&Units[0], 8, 4}, {&Units[1], 8, 3}, {&Units[2], 6, 2}, {&Units[3], 6, 1}}};
    int Toys = 0;
    for (const char* Look : Looks)
    {
        const bool bPlayer = std::string_view(Look) == "Plushy";
        int Slot = 0;
        for (const Squads& S : Army)
            for (int Squad = 0; Squad < S.Count; ++Squad)
                for (int Member = 0; Member < S.Size; ++Member, ++Slot)
                {
                    const int Level = (Squad + Member) % (S.Unit->MaxVisualLevel + 1);
                    const glm::vec2 Spot(static_cast<float>(Slot % 10) * 1.6f - 7.2f,
                                         (bPlayer ? 1.0f : -1.0f) * (2.0f + static_cast<float>(Slot / 10) * 1.7f));
                    ASSERT_TRUE(Place(UnitVisualAddress(Look, S.Unit->Id, Level), glm::vec3(Spot, 0.0f),
                                      bPlayer ? 180.0f : 0.0f, 0.0f));
                    ++Toys;
                }
    }
    ASSERT_TRUE(Place(UnitVisualAddress("Plastic", "U_BOSS", 2), glm::vec3(0.0f, -16.0f, 0.0f), 0.0f, 0.0f));
    ++Toys;
    Steps(10);
    EXPECT_EQ(Toys, 149);

    Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
    // The floor is one of the shapes; every other is a toy's piece or its shadow.
    const std::size_t Primitives = Drawing.List().Shapes.size() - 1;
    EXPECT_LE(Primitives, 2650u);
    DrawPicture("toy-crowd.png");
}

TEST_F(ToySheet, EffectsAsTheyPlay)
{
    constexpr int Tile = 220;
    constexpr std::array<const char*, 5> Effects = {"VFX_UnitAppear", "VFX_Hit", "VFX_Poof", "VFX_LegoPartsBlow",
                                                    "VFX_ExtraForce"};
    constexpr std::array<float, 5> Ages = {0.05f, 0.15f, 0.3f, 0.5f, 0.8f};
    const int Rows = static_cast<int>(Effects.size());
    Open(static_cast<int>(Ages.size()) * Tile, Rows * Tile);
    if (!Renderer)
        return;
    MakeWorld();
    // Each effect beside a toy of the look it belongs to, started so that the columns show it at the ages above.
    constexpr int Frames = 60;
    std::vector<SheetCell> Sheet;
    for (int Row = 0; Row < Rows; ++Row)
        for (std::size_t Column = 0; Column < Ages.size(); ++Column)
        {
            const glm::vec3 Spot(static_cast<float>(Column) * 20.0f, static_cast<float>(Row) * 20.0f, 0.0f);
            Engine::Object* Placed =
                Place(UnitVisualAddress(Row == 2 ? "Plushy" : "Plastic", "U_ONE", 2), Spot, 20.0f, 12.0f);
            ASSERT_TRUE(Placed);
            Sheet.push_back(
                {Placed, Row, static_cast<int>(Column), 2.6f, Frames - Engine::RoundToInt(Ages[Column] * 60.0f)});
        }
    const auto Play = [&](const SheetCell& InCell)
    {
        const char* Name = Effects[static_cast<std::size_t>(InCell.Row)];
        const auto Loaded =
            Engine::Catalogue::Current()->LoadTemplate(fmt::format("Assets/_Kelvarn/Prefabs/VFX/{}.prefab", Name));
        ASSERT_TRUE(Loaded);
        // Placed before it plays, as the pool does.
        Engine::Object* Effect = Engine::Catalogue::Current()->InstantiateNow(*Loaded, InCell.Tile, false);
        ASSERT_TRUE(Effect);
        // No pool stands behind these copies to take them back: they stay out for the picture.
        Effect->Find<Tamblo::PoolObject>()->SetEnabled(false);
        // The hit shows over the toy, as the unit places it; the others stand where the toy stands.
        if (std::string_view(Name) == "VFX_Hit")
            Effect->LocalPosition = glm::vec3(0.0f, 0.0f, -2.0f);
        Effect->SetActive(true);
    };
    Steps(Frames,
          [&](int InFrame)
          {
              for (const SheetCell& C : Sheet)
                  if (C.StartFrame == InFrame)
                      Play(C);
          });
    DrawSheet(Sheet, Tile, Rows, 2.0f, "toy-effects.png");
}

} // namespace
