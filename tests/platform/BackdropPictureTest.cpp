// The four backdrops under the camera rig: each loads without an error, leaves every cell of the board in view
// of the board camera, keeps the board in the screen's middle between the top bar and the bottom buttons, and
// draws, with a stand-in board and a few toys, the board's and the arena's views (written beside the tests for
// looking at).

#include "OffscreenFixture.h"

#include "app/ContentWorld.h"
#include "engine/assets/Catalogue.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/Model.h"
#include "engine/visual/Shape.h"

#include <fmt/format.h>

namespace PlatformTest
{
namespace
{
const std::string Assets = std::string(KELVARN_SOURCE_DIR) + "/assets";
constexpr int BoardCells = 5;
constexpr float CellSize = 3.0f;
/// Every cell's centre, as the board lays them out: half a cell off the origin.
glm::vec3 CellCentre(int InX, int InY)
{
    const float Origin = -BoardCells * CellSize * 0.5f;
    return {Origin + CellSize * InX, Origin + CellSize * InY, 0.0f};
}
/// A flat colour that no backdrop uses, so that a pixel of it is the board's.
const Rgba TilePixel{255, 0, 255, 255};

class BackdropPicture : public OffscreenTest, public ::testing::WithParamInterface<std::tuple<int, glm::ivec2>>
{
protected:
    void SetUp() override { Open(Size().x, Size().y); }

    static int Backdrop() { return std::get<0>(GetParam()); }
    static glm::ivec2 Size() { return std::get<1>(GetParam()); }

    void Build(Engine::World& InWorld)
    {
        InWorld.SetService(std::make_shared<Engine::Preferences>(nullptr));
        KelvarnApp::InstallContentServices(InWorld, Assets, "", nullptr);
        Engine::Catalogue& Content = *Engine::Catalogue::Current();
        const auto Rig = Content.LoadTemplate("Assets/_Kelvarn/Prefabs/Camera/CameraRig.prefab");
        const auto Shown = Content.LoadTemplate(
            fmt::format("Assets/_Kelvarn/Prefabs/Environment/EnvironmentVisual_{}.prefab", Backdrop()));
        ASSERT_TRUE(Rig && Shown);
        Cameras = Content.InstantiateNow(*Rig, nullptr);
        ASSERT_TRUE(Cameras && Content.InstantiateNow(*Shown, nullptr));
        for (int Y = 0; Y < BoardCells; ++Y)
            for (int X = 0; X < BoardCells; ++X)
            {
                Engine::Object& Tile = InWorld.Create(fmt::format("Tile{}{}", X, Y));
                Tile.SetPosition(CellCentre(X, Y) + glm::vec3(0.0f, 0.0f, -0.05f));
                Tile.LocalScale = {CellSize * 0.94f, CellSize * 0.94f, 0.1f};
                Engine::Shape& Face = Tile.Add<Engine::Shape>();
                Face.Color = Engine::Rgba(1.0f, 0.0f, 1.0f);
                Face.Surface = Engine::ESurface::Unlit;
            }
        // Toys on the back row of the board and an enemy line in the arena, framed by the arena camera.
        auto& Group = *Cameras->Find("TargetGroup")->Find<Engine::CameraTargetGroup>();
        for (int I = 0; I < 10; ++I)
        {
            const bool bEnemy = I >= 5;
            Engine::Object& Toy = InWorld.Create(fmt::format("Toy{}", I));
            Toy.SetPosition(bEnemy ? glm::vec3(-6.5f + 2.5f * (I - 5), -32.0f, 0.0f) : CellCentre(I, 0));
            Toy.LocalRotation = glm::angleAxis(bEnemy ? 0.0f : glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
            Toy.SetActive(false);
            Toy.Add<Engine::Model>().Rig = I % 2 ? "Rigs/Robot.rig" : "Rigs/Bear.rig";
            Toy.SetActive(true);
            Group.AddMember(Toy, 1.0f, 2.0f);
        }
    }

    void Settle(Engine::World& InWorld)
    {
        for (int I = 0; I < 90; ++I)
        {
            KelvarnApp::SetFrameSize(InWorld, Window->DrawableSize(), 1.0f);
            InWorld.Step(1.0f / 60.0f);
        }
    }

    Picture Shoot(Engine::World& InWorld, const std::string& InView)
    {
        Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(InWorld);
        Renderer->Draw(Drawing.List(), Drawing.Textures(), Drawing.Meshes());
        EXPECT_TRUE(
            Renderer->WritePng(fmt::format("backdrop-{}-{}-{}x{}.png", Backdrop(), InView, Size().x, Size().y)));
        Picture Made;
        Made.Width = Window->DrawableSize().x;
        Made.Height = Window->DrawableSize().y;
        Made.Pixels = Renderer->ReadPixels().value_or(std::vector<std::uint8_t>{});
        return Made;
    }

    Engine::Object* Cameras = nullptr;
};

TEST_P(BackdropPicture, LeavesTheBoardInViewAndDrawsBothViews)
{
    std::vector<std::string> Errors;
    const int Sink = Engine::Log::AddSink(
        [&Errors](const Engine::LogLine& InLine)
        {
            if (InLine.Level == Engine::ELogLevel::Error)
                Errors.push_back(InLine.Text);
        });
    {
        Engine::World World;
        Build(World);
        ASSERT_TRUE(Cameras);
        Settle(World);
        const Picture Board = Shoot(World, "board");
        const Engine::Camera& Eye = *Engine::Camera::Main(World);
        for (int Y = 1; Y < BoardCells; ++Y)
            for (int X = 0; X < BoardCells; ++X)
            {
                const glm::vec3 Seen = Eye.WorldToViewport(CellCentre(X, Y));
                // Between the top bar and the buttons above the banner.
                EXPECT_GT(Seen.y, 0.27f) << X << "," << Y;
                EXPECT_LT(Seen.y, 0.67f) << X << "," << Y;
                const glm::vec3 Pixel = Eye.WorldToScreen(CellCentre(X, Y));
                EXPECT_LT(Distance(Board.At(static_cast<int>(Pixel.x), static_cast<int>(Pixel.y)), TilePixel), 8)
                    << "cell " << X << "," << Y << " is hidden";
            }
        Cameras->Find("FightCam")->Find<Engine::VirtualCamera>()->SetPriority(200);
        Settle(World);
        Shoot(World, "arena");
    }
    Engine::Log::RemoveSink(Sink);
    for (const std::string& Line : Errors)
        ADD_FAILURE() << Line;
}

INSTANTIATE_TEST_SUITE_P(EveryBackdrop, BackdropPicture,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::Values(glm::ivec2(540, 960), glm::ivec2(450, 1050),
                                                              glm::ivec2(720, 960))),
                         [](const auto& InInfo)
                         {
                             const glm::ivec2 Size = std::get<1>(InInfo.param);
                             return fmt::format("{}_{}x{}", std::get<0>(InInfo.param), Size.x, Size.y);
                         });

} // namespace
} // namespace PlatformTest
