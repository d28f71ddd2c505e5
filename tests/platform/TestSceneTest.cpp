// The shipped content: every template of the kit and the first scene load without an error, and the scene
// draws its toys and its panel at a phone's and a desktop's sizes (written beside the tests for looking at).

#include "OffscreenFixture.h"

#include "app/ContentWorld.h"
#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/device/Launch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/DrawListBuilder.h"
#include "platform/desktop/SdlFontRasterizer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace PlatformTest
{
namespace
{
// Addresses and both tests build on this one directory, so the templates that are listed and the
// content that is installed belong together.
const std::string Assets = std::string(KELVARN_SOURCE_DIR) + "/assets";

// Collects the text of each line logged at Error level between construction and destruction. The
// sink captures this object's address, so use it as a local that is neither copied nor moved: a
// copy would collect nothing and would remove the same sink a second time.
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
    // The body runs before the members are destroyed, so the sink is gone before Lines is.
    ~LoggedErrors() { Engine::Log::RemoveSink(Sink); }
    std::vector<std::string> Lines;

private:
    int Sink = 0;
};

// Returns the catalogue keys with the given ending, in key order, because a plain nlohmann object
// keeps its keys sorted. A missing or malformed file makes parse throw, which gtest reports as a
// failure of the calling test, so it cannot pass for an empty list.
std::vector<std::string> Addresses(const std::string& InEnding)
{
    std::ifstream File(Assets + "/catalogue.json");
    const nlohmann::json Listed = nlohmann::json::parse(File);
    std::vector<std::string> Found;
    for (auto It = Listed.begin(); It != Listed.end(); ++It)
        if (It.key().ends_with(InEnding))
            Found.push_back(It.key());
    return Found;
}

TEST(ShippedContent, EveryTemplateAndTheFirstSceneLoadWithoutAnError)
{
    // Declared outside the block that holds the world, so errors logged while the world is torn
    // down are collected as well.
    LoggedErrors Errors;
    {
        Engine::World World;
        World.SetService(std::make_shared<Engine::Preferences>(nullptr));
        KelvarnApp::InstallContentServices(World, Assets, "", nullptr);
        // Taken after the services are installed, since the result is dereferenced unchecked and
        // the test relies on a current catalogue existing by then.
        Engine::Catalogue& Content = *Engine::Catalogue::Current();
        const std::vector<std::string> Templates = Addresses(".prefab");
        // Guards the loop below: with an empty list it would check nothing and still pass.
        ASSERT_GE(Templates.size(), 8u);
        for (const std::string& Address : Templates)
        {
            const auto Loaded = Content.LoadTemplate(Address);
            // A failed load ends the test because the next line dereferences the result, while a
            // failed instantiation is noted and the remaining templates are still tried.
            ASSERT_TRUE(Loaded) << Address;
            EXPECT_TRUE(Content.InstantiateNow(*Loaded, nullptr)) << Address;
        }
        World.LoadScene(KelvarnApp::FirstScene);
        // Five frames, about 0.083 s, so that errors logged while the scene runs count too and not
        // just those logged while it loads.
        for (int I = 0; I < 5; ++I)
            World.Step(1.0f / 60.0f);
        EXPECT_TRUE(World.Find("MainCamera"));
        EXPECT_TRUE(World.Find("Screen/Panel/Play"));
    }
    for (const std::string& Line : Errors.Lines)
        ADD_FAILURE() << Line;
}

// The parameter pairs a window size with a language code. SetUp uses the size to open the window,
// and the test body hands the language to the world.
class TestScenePicture : public OffscreenTest, public ::testing::WithParamInterface<std::tuple<glm::ivec2, const char*>>
{
protected:
    void SetUp() override { Open(std::get<0>(GetParam()).x, std::get<0>(GetParam()).y); }
};

TEST_P(TestScenePicture, ShowsItsToysAndItsPanel)
{
    // A machine without a usable font fails this test instead of skipping it.
    const std::optional<std::string> Font = Platform::FindFontFile();
    ASSERT_TRUE(Font);
    LoggedErrors Errors;
    // The world's services are given a pointer to this rasteriser, so it stands outside the inner
    // block and outlives the world.
    Platform::SdlFontRasterizer Fonts;
    // Read back from the window and not taken from the parameter, so that the layout, the
    // picture's name and the unit scale below all follow the surface really drawn to.
    const glm::ivec2 Frame = Window->DrawableSize();
    {
        Engine::World World;
        Engine::Device::Launch Launch;
        Launch.Language = std::get<1>(GetParam());
        // The language is in place before the content services are installed and the scene is
        // loaded, so both can already find it.
        World.SetService(std::make_shared<Engine::Device::Launch>(Launch));
        World.SetService(std::make_shared<Engine::Preferences>(nullptr));
        KelvarnApp::InstallContentServices(World, Assets, *Font, &Fonts);
        World.LoadScene(KelvarnApp::FirstScene);
        Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
        // Half a second of frames lets the scene settle. The frame size is set ahead of each step,
        // so no step is laid out without it, and the picture shows the list as the last step left
        // it.
        for (int I = 0; I < 30; ++I)
        {
            KelvarnApp::SetFrameSize(World, Frame, 1.0f);
            World.Step(1.0f / 60.0f);
        }
        Renderer->Draw(Drawing.List(), Drawing.Textures(), Drawing.Meshes());
        ASSERT_TRUE(Renderer->WritePng(fmt::format("test-scene-{}x{}-{}.png", Frame.x, Frame.y, Launch.Language)));
        // The texts are the language's own, not their ids.
        for (const std::string& Shown : World.Service<Engine::UiSystem>()->Inspect().Labels)
            EXPECT_EQ(Shown.find("SID_"), std::string::npos) << Shown;
        // Every label fits its box at a size still readable on a phone.
        for (const Engine::Label* Text : World.FindAll<Engine::Label>())
            EXPECT_GE(Text->ShownFontSize(), 40.0f) << Text->Owner().Path();
        // Every control a finger presses is at least 130 units across.
        const Engine::UiSystem& Ui = *World.Service<Engine::UiSystem>();
        // Pixels per layout unit against a 1080 by 1920 reference. Dividing by it turns a
        // control's pixel size back into units: 540 by 960 is half the reference both ways, so at
        // a scale of 0.5 a control 65 pixels wide counts as 130 units.
        const float Unit = Engine::Canvas::ScaleFor({1080.0f, 1920.0f}, Frame.x, Frame.y);
        for (const Engine::UiSnapshot::Control& C : Ui.Inspect().Controls)
        {
            // One unit below the required 130, which leaves room for rounding.
            EXPECT_GE(C.Rect.z / Unit, 129.0f) << C.Name;
            EXPECT_GE(C.Rect.w / Unit, 129.0f) << C.Name;
        }
    }
    for (const std::string& Line : Errors.Lines)
        ADD_FAILURE() << Line;
}

// Three sizes times two languages make six tests, and each writes a picture under its own name.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, TestScenePicture,
                         ::testing::Combine(::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2400),
                                                              glm::ivec2(1200, 900)),
                                            ::testing::Values("en", "ru")),
                         [](const auto& InInfo)
                         {
                             // gtest accepts only letters, digits and underscores in these names
                             // and wants them unique, hence a form such as 540x960_en.
                             const glm::ivec2 Size = std::get<0>(InInfo.param);
                             return fmt::format("{}x{}_{}", Size.x, Size.y, std::get<1>(InInfo.param));
                         });

} // namespace
} // namespace PlatformTest
