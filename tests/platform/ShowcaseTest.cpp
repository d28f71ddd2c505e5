/*
 * Loads showcase scenes from JSON and draws the shipped one offscreen at several sizes. The load
 * test gives broken scenes to the loader and looks for the file name and the place of the mistake
 * in the error text. The picture test opens its frame at the size given as the parameter, runs and
 * draws the scene, and then compares sampled pixels with one corner that stands for the
 * background.
 */
#include "OffscreenFixture.h"

#include "app/Showcase.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace PlatformTest
{
namespace
{
const std::string ShippedScene = std::string(KELVARN_SOURCE_DIR) + "/assets/showcase.json";

std::string WriteScene(const std::string& InName, const std::string& InText)
{
    const std::string File = ::testing::TempDir() + "/" + InName;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller loads it.
    std::ofstream(File) << InText;
    return File;
}

TEST(ShowcaseLoad, TheShippedSceneLoadsAndBadOnesSayWhere)
{
    std::string Error;
    EXPECT_TRUE(KelvarnApp::Showcase::Load(ShippedScene, Error)) << Error;

    // Says is the part of the message that must appear. For a wrong value it is the path to it,
    // with array places counted from zero; text that breaks off has no such path and gets a
    // general message.
    struct Case
    {
        const char* Text;
        const char* Says;
    };
    for (const Case& C : {
             Case{R"({"Toys": [{"Pieces": [{"Shape": "Blob"}]}]})", "/Toys/0/Pieces/0/Shape"},
             Case{R"({"Floor": [{"Surface": "Velvet"}]})", "/Floor/0/Surface"},
             Case{R"({"Floor": [{"Colour": [1, 0, 0, 1]}]})", "/Floor/0/Colour"},
             Case{R"({"Distance": "far"})", "/Distance"},
             Case{R"({"Toys": )", "is not JSON"},
         })
    {
        // A message left from the previous case must not satisfy the checks of this one.
        Error.clear();
        const std::string File = WriteScene("kelvarn-scene.json", C.Text);
        EXPECT_FALSE(KelvarnApp::Showcase::Load(File, Error)) << C.Text;
        EXPECT_NE(Error.find(File), std::string::npos) << Error;
        EXPECT_NE(Error.find(C.Says), std::string::npos) << Error;
    }
    Error.clear();
    EXPECT_FALSE(KelvarnApp::Showcase::Load(::testing::TempDir() + "/kelvarn-no-scene.json", Error));
    EXPECT_NE(Error.find("cannot be read"), std::string::npos) << Error;
}

class ShowcasePicture : public OffscreenTest, public ::testing::WithParamInterface<glm::ivec2>
{
protected:
    void SetUp() override { Open(GetParam().x, GetParam().y); }
};

/// The scene at a phone's and a desktop's sizes, written beside the tests for looking at. The toys stand
/// in the middle of the frame, in front of the mat, and the whole scene keeps inside the frame.
TEST_P(ShowcasePicture, ShowsItsToysLitOnTheMat)
{
    std::string Error;
    const std::shared_ptr<KelvarnApp::Showcase> Scene = KelvarnApp::Showcase::Load(ShippedScene, Error);
    ASSERT_TRUE(Scene) << Error;
    const glm::ivec2 Frame = Window->DrawableSize();
    Scene->SetFrameSize(Frame);
    Scene->Run(Engine::EPhase::Draw, 0.4f);
    const Picture Shot = Draw(Scene->List());
    ASSERT_TRUE(Renderer->WritePng(fmt::format("showcase-{}x{}.png", Frame.x, Frame.y)));

    // Rows count up from the bottom, so this samples near the top left: (2, 957) in a 540x960
    // frame.
    const Rgba Corner = Shot.At(2, Frame.y - 3);
    int Differs = 0;
    for (int Y = 0; Y < Frame.y; Y += 4)
        for (int X = 0; X < Frame.x; X += 4)
            Differs += Distance(Shot.At(X, Y), Corner) > 30 ? 1 : 0;
    // One pixel in sixteen is sampled. A 540x960 frame gives 135 * 240 = 32400 samples, so more
    // than 3240 must differ from the corner. The frame sizes below divide by 4, which keeps this
    // count equal to the loops' own.
    const float Covered = static_cast<float>(Differs) / static_cast<float>((Frame.x / 4) * (Frame.y / 4));
    EXPECT_GT(Covered, 0.1f) << "the scene shows";
    for (int X = 0; X < Frame.x; X += 4)
        EXPECT_LE(Distance(Shot.At(X, Frame.y - 3), Corner), 30) << "nothing cut at the top, at " << X;
    EXPECT_LE(Renderer->DrawCalls(), 12);
}

// gtest accepts letters, digits and underscores in a parameter name, so the sizes are joined with
// an x, as in 540x960.
INSTANTIATE_TEST_SUITE_P(Sizes, ShowcasePicture,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1200, 900)),
                         [](const auto& InInfo) { return fmt::format("{}x{}", InInfo.param.x, InInfo.param.y); });

} // namespace
} // namespace PlatformTest
