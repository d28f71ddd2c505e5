// Every screen that a new player meets up to the eighth level, advertisements watched, at a phone's, a tall
// phone's, a tablet's and a desktop's window and in both languages: each text fits its box and is never a text id,
// and each control that takes a press is on the screen, above the banner and big enough for a finger. A balance of
// eight digits fits its counter.

#include "tools/pilot/Pilot.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/economy/Item.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "tests/platform/TempFolder.h"
#include "tools/pilot/PlayMode.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace
{
using KelvarnPilot::Pilot;

// The screens are laid out on 1080 x 1920 units; the bottom 140 belong to the banner, and a finger needs 130.
constexpr float LayoutWidth = 1080.0f;
constexpr float LayoutHeight = 1920.0f;
constexpr float BannerUnits = 140.0f;
constexpr float FingerUnits = 130.0f;
constexpr const char* BannerName = "OfflineAdBanner";

bool UnderBannerStrip(const Engine::Object& InObject)
{
    for (const Engine::Object* O = &InObject; O; O = O->Parent())
        if (O->Name() == BannerName)
            return true;
    return false;
}

/// The first text on the screen that is an id or does not fit its box. A text is laid out in its box whatever
/// the box's place or scale, so this holds in every frame, through a panel's pop-in too.
std::optional<std::string> TextFault(const Engine::World& InWorld, const Engine::UiSystem& InUi)
{
    for (const Engine::Label* Text : InWorld.FindAll<Engine::Label>())
    {
        const auto* Rect = Text->Owner().Find<Engine::RectTransform>();
        if (!Text->IsActiveAndEnabled() || Text->Text.empty() || Text->Color.w <= 0.0f || !Rect)
            continue;
        const std::optional<glm::vec4> Bounds = InUi.ScreenRect(*Rect);
        if (!Bounds || Bounds->z < 1.0f || Bounds->w < 1.0f)
            continue;
        if (Text->Text.rfind("SID_", 0) == 0)
            return fmt::format("the id {} is on the screen", Text->Text);
        if (!Text->LaidOut().bFits)
            return fmt::format("\"{}\" ({}) does not fit its box", Text->Text, Text->Owner().Name());
    }
    return std::nullopt;
}

/// What is wrong with the controls that take a press now, one line a fault.
std::set<std::string> ControlFaults(const Engine::World& InWorld, const Engine::UiSystem& InUi, glm::ivec2 InWindow)
{
    std::set<std::string> Faults;
    const float Scale = std::min(InWindow.x / LayoutWidth, InWindow.y / LayoutHeight);
    const float Slack = 1.0f;
    for (const Engine::Button* Control : InWorld.FindAll<Engine::Button>())
    {
        const auto* Rect = Control->Owner().Find<Engine::RectTransform>();
        if (!Rect || !Control->IsActiveAndEnabled() || !Control->IsInteractable() || UnderBannerStrip(Control->Owner()))
            continue;
        const std::optional<glm::vec4> B = InUi.ScreenRect(*Rect);
        if (!B || B->z < 1.0f)
            continue;
        const std::string Name = Control->Owner().Name();
        if (B->x < -Slack || B->x + B->z > InWindow.x + Slack || B->y + B->w > InWindow.y + Slack)
            Faults.insert(fmt::format("{} reaches off the screen", Name));
        if (B->y < BannerUnits * Scale - Slack)
            Faults.insert(fmt::format("{} reaches under the banner", Name));
        if (std::min(B->z, B->w) < FingerUnits * Scale - Slack)
            Faults.insert(fmt::format("{} is too small to press ({:.0f} x {:.0f} px)", Name, B->z, B->w));
    }
    return Faults;
}

/// Fails the run at a text fault in any frame, and at a control's fault that stands for a second: a panel that
/// slides or pops in passes through places and sizes it does not stay at.
void WatchTheScreens(Pilot& InRun)
{
    auto Seen = std::make_shared<std::map<std::string, int>>();
    const glm::ivec2 Window = InRun.WindowSize();
    InRun.AddCheck("the screens fit",
                   [Seen, Window](const Engine::World& InWorld) -> std::optional<std::string>
                   {
                       const Engine::UiSystem* Ui = InWorld.Service<Engine::UiSystem>();
                       if (!Ui)
                           return std::nullopt;
                       if (std::optional<std::string> Text = TextFault(InWorld, *Ui))
                           return Text;
                       if (InWorld.Time().Frame % 20 != 0)
                           return std::nullopt;
                       const std::set<std::string> Now = ControlFaults(InWorld, *Ui, Window);
                       for (auto It = Seen->begin(); It != Seen->end();)
                           It = Now.count(It->first) ? std::next(It) : Seen->erase(It);
                       for (const std::string& Fault : Now)
                           if (++(*Seen)[Fault] >= 3)
                               return Fault;
                       return std::nullopt;
                   });
}

struct Shape
{
    glm::ivec2 Window;
    const char* Language;
};

void PrintTo(const Shape& InShape, std::ostream* OutStream)
{
    *OutStream << InShape.Window.x << "x" << InShape.Window.y << " " << InShape.Language;
}

class ScreensFitTest : public ::testing::TestWithParam<Shape>
{
protected:
    std::unique_ptr<Pilot> Start()
    {
        KelvarnPilot::PilotSettings Settings;
        Settings.Seed = 11;
        Settings.DataDir = (Folder.Path() / "data").string();
        Settings.Window = GetParam().Window;
        Settings.Language = GetParam().Language;
        std::string Error;
        std::unique_ptr<Pilot> Made = Pilot::Start(Settings, Error);
        EXPECT_TRUE(Made) << Error;
        return Made;
    }

    bool TapNamed(Pilot& InRun, const std::string& InName)
    {
        std::string Error;
        const std::optional<KelvarnPilot::Target> Named = KelvarnPilot::ParseTarget(InName);
        const std::optional<glm::vec2> At = Named ? InRun.Locate(*Named, Error) : std::nullopt;
        EXPECT_TRUE(At) << InName << ": " << Error;
        return At && InRun.Tap(*At) && InRun.Run(static_cast<int>(1.5f / Pilot::FrameSeconds));
    }

    static std::string FailureOf(Pilot& InRun) { return InRun.Failure() ? InRun.Failure()->Line() : ""; }

    Testing::TempFolder Folder;
};

TEST_P(ScreensFitTest, EveryScreenOfTheFirstLevelsFitsTheWindow)
{
    std::unique_ptr<Pilot> Run = Start();
    ASSERT_TRUE(Run);
    WatchTheScreens(*Run);
    ASSERT_TRUE(Run->Run(static_cast<int>(2.0f / Pilot::FrameSeconds))) << FailureOf(*Run);
    ASSERT_TRUE(TapNamed(*Run, "AcceptTerms")) << FailureOf(*Run);

    std::ostringstream Out;
    std::ostringstream Err;
    KelvarnPilot::PlayOptions Options;
    Options.Levels = 8;
    Options.bWatchAds = true;
    Options.Finger = KelvarnPilot::EFingerRoute::Follow;
    ASSERT_EQ(KelvarnPilot::RunPlay(*Run, Options, Out, Err), 0) << Err.str() << FailureOf(*Run);

    ASSERT_TRUE(Run->Run(static_cast<int>(3.0f / Pilot::FrameSeconds))) << FailureOf(*Run);
    ASSERT_TRUE(TapNamed(*Run, "Settings")) << FailureOf(*Run);
    ASSERT_TRUE(TapNamed(*Run, "Close")) << FailureOf(*Run);
    ASSERT_TRUE(TapNamed(*Run, "ChangeTeam")) << FailureOf(*Run);
    ASSERT_TRUE(TapNamed(*Run, "TeamClose")) << FailureOf(*Run);

    // The widest eight digits; the watch above fails the run if they do not fit.
    Kelvarn::UserController& User = *Kelvarn::TheGameMode::I().User();
    const int Held = User.GetItem("Resource", "SOFT")->Amount;
    User.AddItem(Tamblo::Item("Resource", "SOFT", 88888888 - Held, 0));
    ASSERT_TRUE(Run->Run(static_cast<int>(5.0f / Pilot::FrameSeconds))) << FailureOf(*Run);
    const Engine::Label* Shown = nullptr;
    for (const Engine::Label* Text : Run->World().FindAll<Engine::Label>())
        if (Text->Text == "88888888")
            Shown = Text;
    ASSERT_TRUE(Shown) << Run->Dump();
    EXPECT_GE(Shown->ShownFontSize(), 0.75f * Shown->FontSize) << "a balance of eight digits is still easy to read";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreensFitTest,
                         ::testing::Values(Shape{{540, 960}, "en"}, Shape{{540, 960}, "ru"}, Shape{{1080, 2400}, "en"},
                                           Shape{{1080, 2400}, "ru"}, Shape{{1536, 2048}, "en"},
                                           Shape{{1536, 2048}, "ru"}, Shape{{1920, 1080}, "en"},
                                           Shape{{1920, 1080}, "ru"}),
                         [](const ::testing::TestParamInfo<Shape>& InInfo) {
                             return fmt::format("{}x{}_{}", InInfo.param.Window.x, InInfo.param.Window.y,
                                                InInfo.param.Language);
                         });

} // namespace
