// The shipped content: every template loads without an error, and the first scene, in a world built as the
// program builds it, starts the game and draws the loading screen at a phone's and a desktop's sizes (written
// beside the tests for looking at).

#include "LogCapture.h"
#include "OffscreenFixture.h"
#include "TempFolder.h"

#include "app/ContentWorld.h"
#include "app/GameWorld.h"
#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/device/Launch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/DrawListBuilder.h"
#include "platform/desktop/AssetFolder.h"
#include "platform/desktop/WindowInput.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/MemoryPreferenceStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace PlatformTest
{
namespace
{
const std::string Assets = std::string(KELVARN_SOURCE_DIR) + "/assets";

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

/// The game as the program starts it, over a store in memory and a fresh data folder, silent and offline.
class StartedGame
{
public:
    StartedGame(std::string InLanguage, std::string InFont)
    {
        Launch.AssetsFolder = Assets;
        Launch.DataFolder = Data.Path().string();
        Launch.FontFile = std::move(InFont);
        Launch.Language = std::move(InLanguage);
    }

    bool Start()
    {
        std::string Error;
        std::shared_ptr<Tamblo::Settings> Settings = KelvarnApp::LoadSettings(Launch, Error);
        if (Settings)
            Game = KelvarnApp::GameWorld::Start(Launch, Clock, Store, Input, std::move(Settings),
                                                KelvarnApp::GameDevices(), 7, Error);
        EXPECT_TRUE(Game) << Error;
        return Game != nullptr;
    }

    void Frames(int InCount, glm::ivec2 InPixels)
    {
        for (int I = 0; I < InCount; ++I)
        {
            Clock.Advance(1.0 / 60);
            Game->Frame(1.0f / 60, InPixels);
        }
    }

    Testing::TempFolder Data;
    Engine::Device::Launch Launch;
    Platform::HeadlessClock Clock;
    Platform::MemoryPreferenceStore Store;
    Platform::WindowInput Input;
    std::unique_ptr<KelvarnApp::GameWorld> Game;
};

TEST(ShippedContent, EveryTemplateLoadsWithoutAnError)
{
    Testing::LogCapture Log;
    {
        Engine::World World;
        World.SetService(std::make_shared<Engine::Preferences>(nullptr));
        // Templates that read saved records need the record key's part.
        auto Settings = std::make_shared<Tamblo::Settings>();
        ASSERT_TRUE(Settings->Load(Assets + "/settings.json"));
        World.SetService(std::move(Settings));
        KelvarnApp::InstallContentServices(World, Assets, "", nullptr);
        Engine::Catalogue& Content = *Engine::Catalogue::Current();
        const std::vector<std::string> Templates = Addresses(".prefab");
        ASSERT_GE(Templates.size(), 8u);
        for (const std::string& Address : Templates)
        {
            const auto Loaded = Content.LoadTemplate(Address);
            ASSERT_TRUE(Loaded) << Address;
            EXPECT_TRUE(Content.InstantiateNow(*Loaded, nullptr)) << Address;
        }
    }
    for (const std::string& Line : Log.Errors)
        ADD_FAILURE() << Line;
}

TEST(ShippedContent, TheFirstSceneStartsTheGameWithoutAnError)
{
    const std::optional<std::string> Font = Platform::FindFontFile();
    ASSERT_TRUE(Font);
    Testing::LogCapture Log;
    {
        StartedGame Run("en", *Font);
        ASSERT_TRUE(Run.Start());
        Run.Frames(5, {540, 960});
        const Engine::World& World = Run.Game->World();
        EXPECT_EQ(World.SceneName(), KelvarnApp::FirstScene);
        EXPECT_TRUE(World.Find("GameInstance"));
        EXPECT_TRUE(World.Find("AdsManager"));
        EXPECT_TRUE(World.Find("AnalyticsManager"));
        EXPECT_TRUE(World.Find("LoadingScreen/LoadingBar"));
        EXPECT_TRUE(World.Find("LoadingScreen/TermsPanel")) << "a new player is asked to accept the terms";
    }
    for (const std::string& Line : Log.Errors)
        ADD_FAILURE() << Line;
}

class FirstScenePicture : public OffscreenTest,
                          public ::testing::WithParamInterface<std::tuple<glm::ivec2, const char*>>
{
protected:
    void SetUp() override { Open(std::get<0>(GetParam()).x, std::get<0>(GetParam()).y); }
};

/// A new player's first second: the loading screen with the terms over it, in the language's own texts.
TEST_P(FirstScenePicture, ShowsTheLoadingScreenUnderTheTerms)
{
    const std::optional<std::string> Font = Platform::FindFontFile();
    ASSERT_TRUE(Font);
    Testing::LogCapture Log;
    const glm::ivec2 Frame = Window->DrawableSize();
    {
        StartedGame Run(std::get<1>(GetParam()), *Font);
        ASSERT_TRUE(Run.Start());
        Run.Frames(30, Frame);
        const Engine::World& World = Run.Game->World();
        Run.Game->Draw(*Renderer);
        ASSERT_TRUE(Renderer->WritePng(fmt::format("first-scene-{}x{}-{}.png", Frame.x, Frame.y, Run.Launch.Language)));
        const Engine::UiSystem& Ui = *World.Service<Engine::UiSystem>();
        // The texts are the language's own, not their ids.
        for (const std::string& Shown : Ui.Inspect().Labels)
            EXPECT_EQ(Shown.find("SID_"), std::string::npos) << Shown;
        // Every label fits its box at a size still readable on a phone.
        for (const Engine::Label* Text : World.FindAll<Engine::Label>())
            EXPECT_GE(Text->ShownFontSize(), 40.0f) << Text->Owner().Path();
        // Every control a finger presses is at least 130 units across.
        const float Unit = Engine::Canvas::ScaleFor({1080.0f, 1920.0f}, Frame.x, Frame.y);
        for (const Engine::UiSnapshot::Control& C : Ui.Inspect().Controls)
        {
            EXPECT_GE(C.Rect.z / Unit, 129.0f) << C.Name;
            EXPECT_GE(C.Rect.w / Unit, 129.0f) << C.Name;
        }
    }
    for (const std::string& Line : Log.Errors)
        ADD_FAILURE() << Line;
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, FirstScenePicture,
                         ::testing::Combine(::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2400),
                                                              glm::ivec2(1200, 900)),
                                            ::testing::Values("en", "ru")),
                         [](const auto& InInfo)
                         {
                             const glm::ivec2 Size = std::get<0>(InInfo.param);
                             return fmt::format("{}x{}_{}", Size.x, Size.y, std::get<1>(InInfo.param));
                         });

} // namespace
} // namespace PlatformTest
