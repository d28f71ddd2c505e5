// The terms panel, the advertisement card and the banner as a player meets them: made from the shipped
// templates, laid out by the screens, pressed through the pointer and, where this machine can draw, drawn by
// the real renderer. With KELVARN_SHOTS set to a folder, the pictures are written there.

#include "PublisherFixture.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/TemplateRef.h"
#include "engine/device/Launch.h"
#include "engine/device/System.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/DrawListBuilder.h"
#include "framework/core/Constants.h"
#include "framework/locale/Locale.h"
#include "framework/locale/LocaleTypes.h"
#include "platform/desktop/GlesRenderer.h"
#include "platform/desktop/SdlFontRasterizer.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/offline/OfflineAdCard.h"
#include "services/ServiceTypes.h"
#include "services/ads/UITermsPanel.h"

#include <cstdlib>

namespace
{
using Quorvel::AdsManager;

// Half of 1080 by 1920 in both directions, so a layout made for that size is scaled by exactly
// 0.5.
constexpr int Width = 540;
constexpr int Height = 960;
const std::string Assets = KELVARN_ASSETS;

/// Remembers the addresses the game asks the system to open.
class RecordingShell final : public Engine::Device::Shell
{
public:
    // Reports success without opening anything, so the game carries on as if the page had been
    // shown.
    bool OpenUrl(const std::string& InUrl) override
    {
        Opened.push_back(InUrl);
        return true;
    }
    std::vector<std::string> Opened;
};

// Uses StartFromContent in place of the base's Start. It fills the same Sdk, Manager and Caller
// pointers, which WaitUntilLoaded and Ask rely on, so those two may be called only after it.
class PublisherScreensTest : public ServicesTest::PublisherFixture
{
protected:
    void SetUp() override
    {
        // The base creates the world that MakeScreens fills. The component types are registered
        // before any template is loaded from the catalogue.
        PublisherFixture::SetUp();
        Engine::RegisterUiComponents();
        Tamblo::RegisterLocaleTypes();
        Brontel::RegisterServiceTypes();
        Platform::RegisterOfflineTypes();
        MakeScreens();
    }

    void TearDown() override
    {
        // The world goes first, while the font rasterizer and the renderer still exist. The
        // renderer was created on the window, so it has to go before the window does.
        W.reset();
        Renderer.reset();
        Window.reset();
        PublisherFixture::TearDown();
    }

    /// The services a game world has for its screens, and a game screen with one button behind it all.
    void MakeScreens()
    {
        Engine::Device::Launch Launch;
        Launch.AssetsFolder = Assets;
        W->SetService(std::make_shared<Engine::Device::Launch>(Launch));
        auto Recording = std::make_shared<RecordingShell>();
        // The raw pointer is taken before the shared one is moved into the world, which then keeps
        // the shell alive. Shell is valid only until TearDown resets the world.
        Shell = Recording.get();
        W->SetService<Engine::Device::Shell>(std::move(Recording));
        Engine::Catalogue::Install(*W, Assets);
        Engine::UiSystem& Ui = Engine::UiSystem::Install(*W, &Fonts);
        Ui.SetDefaultFont(Platform::FindFontFile().value_or(""));
        // Pictures are named from the assets folder; the font is a file of the system.
        Ui.SetFileResolver(
            [](std::string_view InAsset)
            {
                // An absolute path passes unchanged, and a relative one such as ui/a.png becomes
                // the assets folder followed by /ui/a.png.
                const std::filesystem::path Named(InAsset);
                return Named.is_absolute() ? Named.string() : Assets + "/" + Named.string();
            });
        Engine::Device::DisplayInfo Display;
        Display.Width = Width;
        Display.Height = Height;
        Ui.SetDisplay(Display);
        Mouse = &Engine::Pointer::Install(*W);
        Engine::DrawListBuilder::Of(*W);

        // This is the canvas the terms panel attaches itself to. One test destroys it to see what
        // happens without one.
        Engine::Object& Screen = W->Create("GameScreen");
        Screen.Add<Engine::RectTransform>();
        Screen.Add<Engine::Canvas>();
        Engine::Object& Back = W->Create("Floor", &Screen);
        Back.Add<Engine::RectTransform>().Stretch();
        // About 91, 214, 91 in bytes. The picture checks below depend on this green being 123
        // above the red.
        Back.Add<Engine::Image>().Color = {0.357f, 0.839f, 0.357f, 1.0f};
        // Added after Floor, so it lies over it. Its click counter tells the tests whether a tap
        // got through to the game.
        Engine::Object& Fight = W->Create("Fight", &Screen);
        Fight.Add<Engine::RectTransform>().SizeDelta = {600.0f, 300.0f};
        Fight.Add<Engine::Image>().Color = {0.337f, 0.659f, 0.961f, 1.0f};
        Fight.Add<Engine::Button>().EventOnClick.Add(nullptr, [this] { ++GameTaps; });
    }

    /// The managers as the first scene holds them, gated by the shipped terms panel.
    void StartFromContent(bool bInAccepted)
    {
        // Has to be stored before the object is activated below, since the gate decides from it
        // whether to show the panel.
        if (bInAccepted)
            Prefs->SetInt(Quorvel::TermsAndATT::TermsAcceptedKey, 1);
        // The values are texts, not numbers, because the lookup in InstallOffline reads each one
        // as a string and would throw on a number.
        const nlohmann::json Options = {
            {"OfflineAdsStartSeconds", "0.1"}, {"OfflineAdsLoadSeconds", "0.2"}, {"OfflineAdsCountdownSeconds", "3"}};
        Sdk = &InstallOffline(Options);
        Engine::Object& Ads = W->Create("AdsManager");
        // Kept inactive while components are added and set up, so that nothing starts with the
        // template, the gate flag or the unit ids still missing.
        Ads.SetActive(false);
        Ads.Add<Quorvel::MediationComp>();
        const std::string Panel = "Assets/_Kelvarn/Services/TermsPanel.prefab";
        Ads.Add<Quorvel::TermsAndATT>().PanelTemplate =
            Engine::TemplateRef(Panel, W->Service<Engine::Catalogue>()->LoadTemplate(Panel));
        Manager = &Ads.Add<AdsManager>();
        Manager->bUseTermsAndATT = true;
        Manager->CustomSettings.RewardedID = "kelvarn-rewarded";
        Manager->CustomSettings.InterstitialID = "kelvarn-interstitial";
        Manager->CustomSettings.BannerID = "kelvarn-banner";
        Manager->CustomSettings.BannerBackground = {1.0f, 0.965f, 0.89f, 1.0f};
        Ads.SetActive(true);
        Caller = &W->Create("Caller");
        Frames(1);
    }

    // The rectangle is x, y, width, height in screen pixels, with y counted up from the bottom. An
    // object without a rectangle gives -1 in all four, which Share counts as no pixels and Tap
    // turns into a point off the screen.
    glm::vec4 RectOf(const Engine::Object& InObject) const
    {
        const auto* R = InObject.Find<Engine::RectTransform>();
        return R ? W->Service<Engine::UiSystem>()->ScreenRect(*R).value_or(glm::vec4(-1.0f)) : glm::vec4(-1.0f);
    }
    // Searches the roots in order and returns the first match at any depth, or null. Tests that
    // dereference the result directly rely on the object being there.
    Engine::Object* Named(std::string_view InName) const
    {
        for (Engine::Object* Root : W->Roots())
            if (Engine::Object* Found = Root->FindDeep(InName))
                return Found;
        return nullptr;
    }
    // The object only supplies the place: the press goes through the pointer, so whatever lies on
    // top at that point receives it. A rectangle of 120, 405, 300, 150 is pressed at 270, 480.
    // Down and up are queued together, and two frames let them take effect.
    void Tap(const Engine::Object& InObject)
    {
        const glm::vec4 R = RectOf(InObject);
        const glm::vec2 At(R.x + R.z * 0.5f, R.y + R.w * 0.5f);
        Mouse->Queue({Engine::Device::PointerSample::EKind::Down, At});
        Mouse->Queue({Engine::Device::PointerSample::EKind::Up, At});
        Frames(2);
    }

    /// Draws the last frame when this machine can; the picture's pixels, or none.
    std::optional<std::vector<std::uint8_t>> Picture(const std::string& InName)
    {
        if (!Window)
        {
            Platform::WindowOptions Options;
            Options.bOffscreen = true;
            // The same size as the display given to the UI, so screen rectangles can be used
            // directly as pixel positions.
            Options.Size = glm::ivec2(Width, Height);
            std::string Error;
            Window = Platform::SdlWindow::Open(Options, Error);
            if (Window)
                Renderer = Platform::GlesRenderer::Create(*Window, Error);
            if (!Renderer)
                return std::nullopt;
        }
        // Steps once so that the draw list reflects changes made since the last frame.
        Frames(1);
        Engine::DrawListBuilder& Builder = Engine::DrawListBuilder::Of(*W);
        Renderer->Draw(Builder.List(), Builder.Textures(), Builder.Meshes());
        if (const char* Folder = std::getenv("KELVARN_SHOTS"))
            Renderer->WritePng(std::string(Folder) + "/" + InName + ".png");
        return Renderer->ReadPixels();
    }
    static std::array<int, 3> Pixel(const std::vector<std::uint8_t>& InPixels, int InX, int InY)
    {
        // Rows are stored from the top while InY counts from the bottom, hence the flip; each
        // pixel takes four bytes and the last is left out. Pixel 5, 5 is in row 954, so it starts
        // at (954 * 540 + 5) * 4 = 2060660. Nothing is range-checked: InX must stay below Width
        // and InY below Height.
        const std::size_t I = (static_cast<std::size_t>(Height - 1 - InY) * Width + InX) * 4;
        return {InPixels[I], InPixels[I + 1], InPixels[I + 2]};
    }

    /// The share of the pixels inside InRect that InTest accepts.
    template <class F>
    static float Share(const std::vector<std::uint8_t>& InPixels, const glm::vec4& InRect, F InTest)
    {
        // The right and top edges are excluded: a rectangle of 10, 20, 4, 2 covers eight pixels,
        // and six accepted ones give 0.75. An empty rectangle gives 0 instead of dividing by zero.
        int Passed = 0, All = 0;
        for (int Y = static_cast<int>(InRect.y); Y < static_cast<int>(InRect.y + InRect.w); ++Y)
            for (int X = static_cast<int>(InRect.x); X < static_cast<int>(InRect.x + InRect.z); ++X, ++All)
                Passed += InTest(Pixel(InPixels, X, Y)) ? 1 : 0;
        return All ? static_cast<float>(Passed) / All : 0.0f;
    }

    // The UI system keeps working with the address of this member, which is destroyed before the
    // base's members are. That is why TearDown drops the world explicitly.
    Platform::SdlFontRasterizer Fonts;
    Engine::Pointer* Mouse = nullptr;
    RecordingShell* Shell = nullptr;
    int GameTaps = 0;
    // Declared before the renderer, so that default destruction also runs in the right order.
    std::unique_ptr<Platform::SdlWindow> Window;
    std::unique_ptr<Platform::GlesRenderer> Renderer;
};

TEST_F(PublisherScreensTest, TheTermsPanelHoldsTheServiceBackUntilThePlayerAccepts)
{
    StartFromContent(false);
    // Half a second, five times the offline start delay of 0.1, so a service that is still not
    // ready is being held back and not merely slow.
    Frames(30);
    Engine::Object* Panel = Named("TermsPanel");
    ASSERT_TRUE(Panel);
    EXPECT_EQ(Panel->Parent(), Named("GameScreen")) << "the first canvas of the scene";
    EXPECT_FALSE(AdsManager::Ready());

    if (const auto Shown = Picture("terms"))
    {

        // The accept button is the game's green, over a dimmed game.
        const auto Green = [](const std::array<int, 3>& InPixel) { return InPixel[1] > InPixel[0] + 60; };
        // The remaining 40 percent leaves room for pixels that are not green, such as those of a
        // caption.
        EXPECT_GT(Share(*Shown, RectOf(*Named("AcceptTerms")), Green), 0.6f);
        // A spot near the bottom left corner where only the floor lies beneath. Its green is about
        // 214 undimmed, so a value under 120 proves the overlay.
        const auto Dimmed = Pixel(*Shown, 5, 5);
        EXPECT_LT(Dimmed[1], 120);
    }

    Tap(*Named("Fight"));
    EXPECT_EQ(GameTaps, 0) << "the panel stands over the game";
    Tap(*Named("Privacy"));
    ASSERT_EQ(Shell->Opened.size(), 1u);
    EXPECT_EQ(Shell->Opened[0],
              "file://" + std::filesystem::absolute(Assets + "/privacy.html").lexically_normal().generic_string());
    EXPECT_TRUE(std::filesystem::exists(Assets + "/privacy.html"));

    // Accepting removes the panel, stores the answer for later starts and passes the consent to
    // the SDK. The service becomes ready some frames later, so that is waited for.
    Tap(*Named("AcceptTerms"));
    EXPECT_FALSE(Named("TermsPanel"));
    EXPECT_EQ(Prefs->GetInt(Quorvel::TermsAndATT::TermsAcceptedKey, 0), 1);
    EXPECT_TRUE(Sdk->HasConsent());
    ASSERT_TRUE(FramesUntil([] { return AdsManager::Ready(); }));
}

TEST_F(PublisherScreensTest, AnAcceptedPlayerIsNotAskedAgain)
{
    StartFromContent(true);
    Frames(2);
    EXPECT_FALSE(Named("TermsPanel"));
    EXPECT_TRUE(FramesUntil([] { return AdsManager::Ready(); }));
}

TEST_F(PublisherScreensTest, WithoutACanvasTheServiceNeverStarts)
{
    W->Find("GameScreen")->Destroy();
    // Lets the destruction finish before the managers start, so the search for a canvas really
    // finds none.
    Frames(1);
    StartFromContent(false);
    // One second, ten times the start delay, to tell never from not yet.
    Frames(60);
    EXPECT_FALSE(AdsManager::Ready());
    const std::vector<std::string> Said = Errors();
    EXPECT_NE(std::find(Said.begin(), Said.end(), "Quorvel: Unable to find proper canvas for Terms panel!"),
              Said.end());
}

TEST_F(PublisherScreensTest, TheCardTakesEveryTapUntilItsCloseButtonIsPressed)
{
    StartFromContent(true);
    WaitUntilLoaded();
    ASSERT_TRUE(Ask("unit_lvl_up"));
    // A third of a second: enough for the card to appear, and well short of its countdown of three
    // seconds.
    Frames(20);
    ASSERT_TRUE(Named("OfflineAdCard"));
    Tap(*Named("Fight"));
    EXPECT_EQ(GameTaps, 0) << "the card takes all input";

    if (const auto Shown = Picture("card"))
    {
        // Halfway up the right edge. The uncovered floor would add up to about 396 here, nearly
        // twice the limit.
        const auto Corner = Pixel(*Shown, Width - 3, Height / 2);
        EXPECT_LT(Corner[0] + Corner[1] + Corner[2], 200) << "the dark backdrop covers the game";
    }

    // 400 frames are more than six seconds, which leaves room for the countdown. The answer comes
    // while the card is still open, before the close button is pressed.
    ASSERT_TRUE(FramesUntil([&] { return !Answers.empty(); }, 400));
    EXPECT_EQ(Answers, std::vector<bool>{true});
    Frames(1);
    EXPECT_TRUE(Named("RewardBadge")->IsActiveSelf());
    // Taken only for the shots folder; the pixels are not checked.
    Picture("card-rewarded");
    Tap(*Named("AdClose"));
    EXPECT_FALSE(Named("OfflineAdCard"));
    // The same tap that was swallowed above now counts, so the closed card leaves nothing behind
    // that blocks input.
    Tap(*Named("Fight"));
    EXPECT_EQ(GameTaps, 1);
}

/// The card and the banner speak the player's language, and the card says one line at a time for where the
/// showing stands.
TEST_F(PublisherScreensTest, TheCardAndTheBannerSpeakThePlayersLanguage)
{
    // The language is stored before Init so that the locale finds it there.
    Prefs->SetInt(Tamblo::Constants::UserPrefKeys::Lang, static_cast<int>(Tamblo::Constants::Lang::ru));
    W->Create("Texts").Add<Tamblo::Locale>().Init();
    StartFromContent(true);
    WaitUntilLoaded();
    ASSERT_TRUE(Tamblo::Locale::I);
    const auto Shown = [this](std::string_view InName)
    {
        // A missing object, one without a label and one that is hidden all give an empty text, so
        // an empty result means that the player sees nothing there.
        const Engine::Object* Line = Named(InName);
        const Engine::Label* Text = Line ? Line->Find<Engine::Label>() : nullptr;
        return Text && Line->IsActiveInHierarchy() ? Text->Text : std::string();
    };
    const auto Status = [&]
    {
        // Joins all four status lines. Comparing the result with a single sentence therefore also
        // proves that the other three are hidden.
        std::string Said;
        for (const char* Line : {"Earned", "Watch", "Close", "Wait"})
            Said += Shown(Line);
        return Said;
    };

    ASSERT_TRUE(Ask("unit_lvl_up"));
    Frames(20);
    EXPECT_EQ(Shown("RewardedKind"), "ЗА НАГРАДУ");
    EXPECT_EQ(Shown("PlainKind"), "");
    EXPECT_EQ(Status(), "Досмотри до конца, чтобы получить награду");
    ASSERT_TRUE(FramesUntil([&] { return !Answers.empty(); }, 400));
    // The answer arrives during a step, so one more frame lets the card switch to its new line.
    Frames(1);
    EXPECT_EQ(Status(), "Награда твоя! Нажми на крестик, чтобы забрать её.");
    Picture("card-ru");
    Tap(*Named("AdClose"));

    AdsManager::ToggleBanner(true, Engine::Device::EBannerPosition::BottomCenter);
    Frames(3);
    ASSERT_TRUE(Named("Play"));
    EXPECT_EQ(Named("Play")->FindDeep("Text")->Find<Engine::Label>()->Text, "ИГРАТЬ");
    Picture("banner-ru");
}

TEST_F(PublisherScreensTest, TheBannerTakesTheBottomStripOfTheScreen)
{
    StartFromContent(true);
    WaitUntilLoaded();
    AdsManager::ToggleBanner(true, Engine::Device::EBannerPosition::BottomCenter);
    Frames(3);
    Engine::Object* Strip = Named("Strip");
    ASSERT_TRUE(Strip);
    // Both ratios are 0.5 here, so the strip of 140 units is 70 pixels high.
    const float Scale = std::min(Width / 1080.0f, Height / 1920.0f);
    const glm::vec4 R = RectOf(*Strip);
    EXPECT_NEAR(R.y, 0.0f, 0.5f);
    EXPECT_NEAR(R.w, 140.0f * Scale, 0.5f);
    EXPECT_NEAR(R.z, Width, 0.5f);

    if (const auto Shown = Picture("banner"))
    {
        // 160 units is pixel row 80, ten above the top of the strip, where the green floor must
        // still be visible.
        const auto Above = Pixel(*Shown, Width / 2, static_cast<int>(160 * Scale));
        EXPECT_GT(Above[1], Above[0] + 60) << "the game shows above the strip";
        // The background set in StartFromContent adds up to about 728 in bytes, the floor to only
        // 396, so 600 separates them clearly.
        const auto Paper = Pixel(*Shown, 2, 10);
        EXPECT_GT(Paper[0] + Paper[1] + Paper[2], 600) << "the strip in its paper colour";
    }

    AdsManager::ToggleBanner(false, Engine::Device::EBannerPosition::BottomCenter);
    // The strip is looked for only after two frames, which gives its removal time to take effect.
    Frames(2);
    EXPECT_FALSE(Named("Strip"));
}

} // namespace
