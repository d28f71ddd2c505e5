// The toys as a player meets them, drawn through the real renderer and written beside the tests for looking at:
// a contact sheet of every unit visual (a row per unit and look, its levels side by side), a frame of a fight
// with toys walking, mid-swing, fallen and cheering, and a crowd of 150 toys that must stay inside the
// primitive budget of a fight.

#include "platform/OffscreenFixture.h"

#include "app/ContentWorld.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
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
#include <string>
#include <vector>

namespace
{
const std::string Assets = KELVARN_ASSETS;

struct UnitKind
{
    const char* Id;
    int MaxVisualLevel;
    /// About how tall the toy stands, in world units: a tile of the sheet frames it.
    float Height;
};

constexpr std::array<UnitKind, 5> Units = {{
    {"U_ONE", 8, 2.4f},
    {"U_TWO", 7, 2.6f},
    {"U_THREE", 6, 2.0f},
    {"U_FOUR", 5, 3.4f},
    {"U_BOSS", 4, 5.2f},
}};
constexpr std::array<const char*, 2> Looks = {"Plastic", "Plushy"};

std::string VisualAddress(const char* InLook, const char* InUnit, int InLevel)
{
    return fmt::format("Assets/_Kelvarn/RUVA/Prefabs/UnitVisuals/{}/UnitVisual_{}_{}.prefab", InLook, InUnit, InLevel);
}

class LoggedErrors
{
public:
    LoggedErrors()
    {
        Sink = Engine::Log::AddSink(
            [this](const Engine::LogLine& InLine)
            {
                if (InLine.Level == Engine::ELogLevel::Error)
                    Lines.push_back(InLine.Text);
            });
    }
    ~LoggedErrors() { Engine::Log::RemoveSink(Sink); }
    std::vector<std::string> Lines;

private:
    int Sink = 0;
};

/// The view of the game's camera, pitched down 48 degrees from the +y side, framing InFrame units around
/// InTarget, in the viewport InViewport (pixels from the bottom left).
Engine::DrawView TileView(const glm::vec3& InTarget, float InFrame, const glm::vec4& InViewport)
{
    constexpr float FieldOfView = 38.0f;
    const float Distance = InFrame / (2.0f * std::tan(glm::radians(FieldOfView * 0.5f)));
    const glm::vec3 Forward(0.0f, -std::cos(glm::radians(48.0f)), std::sin(glm::radians(48.0f)));
    Engine::DrawView View;
    View.Eye = InTarget - Forward * Distance;
    View.View = glm::lookAt(View.Eye, InTarget, glm::vec3(0.0f, 0.0f, -1.0f));
    View.Projection = glm::perspective(glm::radians(FieldOfView), InViewport.z / InViewport.w, 0.3f, 200.0f);
    View.Viewport = InViewport;
    return View;
}

class ToySheet : public PlatformTest::OffscreenTest
{
protected:
    void SetUp() override {}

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

    void Steps(int InFrames)
    {
        for (int I = 0; I < InFrames; ++I)
            World.Step(1.0f / 60.0f);
    }

    Engine::World World;
};

TEST_F(ToySheet, EveryVisualOnOneSheet)
{
    constexpr int Tile = 240;
    constexpr int Columns = 9;
    const int Rows = static_cast<int>(Units.size() * Looks.size());
    Open(Columns * Tile, Rows * Tile);
    if (!Renderer)
        return;
    LoggedErrors Errors;
    MakeWorld();
    struct Placed
    {
        Engine::Object* Tile;
        float Height;
        int Row;
        int Column;
    };
    std::vector<Placed> Sheet;
    int Row = 0;
    for (const char* Look : Looks)
        for (const UnitKind& Unit : Units)
        {
            for (int Level = 0; Level <= Unit.MaxVisualLevel; ++Level)
            {
                const glm::vec3 Spot(static_cast<float>(Level) * 20.0f, static_cast<float>(Row) * 20.0f, 0.0f);
                Engine::Object* Placed = Place(VisualAddress(Look, Unit.Id, Level), Spot, 20.0f, Unit.Height * 8.0f);
                if (Placed)
                    Sheet.push_back({Placed, Unit.Height, Row, Level});
            }
            ++Row;
        }
    Steps(30);

    // Fronts as the board shows them, then backs as the player sees their own army march.
    Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
    for (const char* Side : {"front", "back"})
    {
        if (std::string_view(Side) == "back")
        {
            for (const Placed& P : Sheet)
                P.Tile->Children().back()->LocalRotation =
                    glm::angleAxis(glm::radians(200.0f), glm::vec3(0.0f, 0.0f, 1.0f));
            Steps(1);
        }
        Engine::DrawList& List = Drawing.List();
        List.ScreenSize = glm::vec2(Window->DrawableSize());
        List.BackgroundTop = List.BackgroundBottom = glm::vec4(0.16f, 0.2f, 0.3f, 1.0f);
        for (const Placed& P : Sheet)
        {
            const glm::vec4 Viewport(static_cast<float>(P.Column * Tile), static_cast<float>((Rows - 1 - P.Row) * Tile),
                                     static_cast<float>(Tile - 2), static_cast<float>(Tile - 2));
            const glm::vec3 Target = P.Tile->Position() + glm::vec3(0.0f, 0.0f, -0.45f * P.Height);
            Drawing.AddPass(TileView(Target, 1.6f * P.Height, Viewport), *P.Tile);
        }
        Renderer->Draw(List, Drawing.Textures(), Drawing.Meshes());
        ASSERT_TRUE(Renderer->WritePng(fmt::format("toy-sheet-{}.png", Side)));
    }
    for (const std::string& Line : Errors.Lines)
        ADD_FAILURE() << Line;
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
    LoggedErrors Errors;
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
            Place(VisualAddress(A.Look, A.Unit, A.Level), glm::vec3(A.Spot, 0.0f), bPlayer ? 180.0f : 0.0f, 0.0f);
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
    for (int Frame = 0; Frame < Frames; ++Frame)
    {
        for (const Attacker& A : Attackers)
            if (A.TriggerFrame == Frame)
                A.Animation->SetTrigger("Attack");
        World.Step(1.0f / 60.0f);
    }
    for (const Attacker& A : Attackers)
        EXPECT_EQ(A.Animation->CurrentState(), "Attack");
    Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
    Drawing.List().ScreenSize = glm::vec2(Window->DrawableSize());
    Renderer->Draw(Drawing.List(), Drawing.Textures(), Drawing.Meshes());
    ASSERT_TRUE(Renderer->WritePng("toy-fight.png"));
    for (const std::string& Line : Errors.Lines)
        ADD_FAILURE() << Line;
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
    LoggedErrors Errors;
    MakeWorld();
    struct Shown
    {
        Engine::Object* Tile;
        float Height;
        int Row;
        int Column;
        int TriggerFrame;
    };
    constexpr int Frames = 150;
    std::vector<Shown> Sheet;
    int Row = 0;
    for (const char* Look : Looks)
        for (const UnitKind& Unit : Units)
        {
            for (std::size_t Column = 0; Column < Moments.size(); ++Column)
            {
                const glm::vec3 Spot(static_cast<float>(Column) * 20.0f, static_cast<float>(Row) * 20.0f, 0.0f);
                Engine::Object* Placed = Place(VisualAddress(Look, Unit.Id, 0), Spot, -70.0f, Unit.Height * 8.0f);
                ASSERT_TRUE(Placed);
                Engine::Animator* Animation = Placed->Children().back()->Find<Engine::Animator>();
                ASSERT_TRUE(Animation);
                const float Since = (HitTime(*Animation) + 0.05f) * Moments[Column];
                Sheet.push_back({Placed, Unit.Height, Row, static_cast<int>(Column),
                                 Frames - 1 - Engine::RoundToInt(Since * 60.0f)});
            }
            ++Row;
        }
    for (int Frame = 0; Frame < Frames; ++Frame)
    {
        for (const Shown& S : Sheet)
            if (S.TriggerFrame == Frame)
                S.Tile->Children().back()->Find<Engine::Animator>()->SetTrigger("Attack");
        World.Step(1.0f / 60.0f);
    }
    Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
    Engine::DrawList& List = Drawing.List();
    List.ScreenSize = glm::vec2(Window->DrawableSize());
    for (const Shown& S : Sheet)
    {
        const glm::vec4 Viewport(static_cast<float>(S.Column * Tile), static_cast<float>((Rows - 1 - S.Row) * Tile),
                                 static_cast<float>(Tile - 2), static_cast<float>(Tile - 2));
        const glm::vec3 Target = S.Tile->Position() + glm::vec3(0.0f, 0.0f, -0.45f * S.Height);
        Drawing.AddPass(TileView(Target, 2.0f * S.Height, Viewport), *S.Tile);
    }
    Renderer->Draw(List, Drawing.Textures(), Drawing.Meshes());
    ASSERT_TRUE(Renderer->WritePng("toy-attacks.png"));
    for (const std::string& Line : Errors.Lines)
        ADD_FAILURE() << Line;
}

TEST_F(ToySheet, ACrowdOf150ToysStaysInsideTheFightsPrimitiveBudget)
{
    Open(540, 960);
    if (!Renderer)
        return;
    LoggedErrors Errors;
    MakeWorld();
    StageFight(World, Window->DrawableSize(), 62.0f);
    // Two armies of squads as a fight fields them: sixteen small squads, six of three and six big toys a side,
    // every level of each kind in turn, and the enemy's boss.
    struct Squads
    {
        const UnitKind* Unit;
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
                    ASSERT_TRUE(Place(VisualAddress(Look, S.Unit->Id, Level), glm::vec3(Spot, 0.0f),
                                      bPlayer ? 180.0f : 0.0f, 0.0f));
                    ++Toys;
                }
    }
    ASSERT_TRUE(Place(VisualAddress("Plastic", "U_BOSS", 2), glm::vec3(0.0f, -16.0f, 0.0f), 0.0f, 0.0f));
    ++Toys;
    Steps(10);
    EXPECT_EQ(Toys, 149);

    Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
    // The floor is one of the shapes; every other is a toy's piece or its shadow.
    const std::size_t Primitives = Drawing.List().Shapes.size() - 1;
    EXPECT_LE(Primitives, 2650u);
    Drawing.List().ScreenSize = glm::vec2(Window->DrawableSize());
    Renderer->Draw(Drawing.List(), Drawing.Textures(), Drawing.Meshes());
    ASSERT_TRUE(Renderer->WritePng("toy-crowd.png"));
    for (const std::string& Line : Errors.Lines)
        ADD_FAILURE() << Line;
}

TEST_F(ToySheet, EffectsAsTheyPlay)
{
    constexpr int Tile = 220;
    constexpr std::array<const char*, 5> Effects = {"VFX_UnitAppear", "VFX_Hit", "VFX_Poof", "VFX_LegoPartsBlow",
                                                    "VFX_ExtraForce"};
    constexpr std::array<float, 5> Ages = {0.05f, 0.15f, 0.3f, 0.5f, 0.8f};
    Open(static_cast<int>(Ages.size()) * Tile, static_cast<int>(Effects.size()) * Tile);
    if (!Renderer)
        return;
    LoggedErrors Errors;
    MakeWorld();
    // Each effect beside a toy, started so that the columns show it at the ages above.
    constexpr int Frames = 60;
    struct Shown
    {
        Engine::Object* Tile;
        int Row;
        int Column;
        int StartFrame;
        const char* Effect;
    };
    std::vector<Shown> Sheet;
    for (std::size_t Row = 0; Row < Effects.size(); ++Row)
        for (std::size_t Column = 0; Column < Ages.size(); ++Column)
        {
            const glm::vec3 Spot(static_cast<float>(Column) * 20.0f, static_cast<float>(Row) * 20.0f, 0.0f);
            Engine::Object* Placed =
                Place(VisualAddress(Row == 2 ? "Plushy" : "Plastic", "U_ONE", 2), Spot, 20.0f, 12.0f);
            ASSERT_TRUE(Placed);
            Sheet.push_back({Placed, static_cast<int>(Row), static_cast<int>(Column),
                             Frames - Engine::RoundToInt(Ages[Column] * 60.0f), Effects[Row]});
        }
    for (int Frame = 0; Frame < Frames; ++Frame)
    {
        for (const Shown& S : Sheet)
            if (S.StartFrame == Frame)
            {
                const auto Loaded = Engine::Catalogue::Current()->LoadTemplate(
                    fmt::format("Assets/_Kelvarn/Prefabs/VFX/{}.prefab", S.Effect));
                ASSERT_TRUE(Loaded);
                // Placed before it plays, as the pool does.
                Engine::Object* Effect = Engine::Catalogue::Current()->InstantiateNow(*Loaded, S.Tile, false);
                ASSERT_TRUE(Effect);
                // No pool stands behind these copies to take them back: they stay out for the picture.
                Effect->Find<Tamblo::PoolObject>()->SetEnabled(false);
                // The hit shows over the toy, as the unit places it; the others stand where the toy stands.
                if (std::string_view(S.Effect) == "VFX_Hit")
                    Effect->LocalPosition = glm::vec3(0.0f, 0.0f, -2.0f);
                Effect->SetActive(true);
            }
        World.Step(1.0f / 60.0f);
    }
    Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
    Engine::DrawList& List = Drawing.List();
    List.ScreenSize = glm::vec2(Window->DrawableSize());
    for (const Shown& S : Sheet)
    {
        const glm::vec4 Viewport(static_cast<float>(S.Column * Tile),
                                 static_cast<float>((static_cast<int>(Effects.size()) - 1 - S.Row) * Tile),
                                 static_cast<float>(Tile - 2), static_cast<float>(Tile - 2));
        Drawing.AddPass(TileView(S.Tile->Position() + glm::vec3(0.0f, 0.0f, -1.2f), 5.0f, Viewport), *S.Tile);
    }
    Renderer->Draw(List, Drawing.Textures(), Drawing.Meshes());
    ASSERT_TRUE(Renderer->WritePng("toy-effects.png"));
    for (const std::string& Line : Errors.Lines)
        ADD_FAILURE() << Line;
}

} // namespace
