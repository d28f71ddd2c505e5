/*
 * Checks how the pilot describes a screen and finds the point to touch on it, using a small
 * hand-built world. The fixture installs the UI and pointer systems, builds the buttons and steps
 * one frame before a test looks at them. Target texts go through ParseTarget into Locate, which
 * yields a point in window pixels or a reason for refusing. A found point is then queued on the
 * pointer and takes effect at the next step.
 */
#include "tools/pilot/GameView.h"

#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using KelvarnPilot::Target;

/// A world with screens on a 540 x 960 display (the canvas scales its 1080 x 1920 units by half), holding a button
/// "Fight" with a label, and a hidden one.
class GameViewTest : public ::testing::Test
{
protected:
    GameViewTest() : Ui(Engine::UiSystem::Install(TheWorld)), Mouse(Engine::Pointer::Install(TheWorld))
    {
        Engine::Device::DisplayInfo Display;
        Display.Width = Frame.x;
        Display.Height = Frame.y;
        Ui.SetDisplay(Display);
        Engine::Object& Screen = TheWorld.Create("Screen");
        Screen.Add<Engine::RectTransform>();
        Screen.Add<Engine::Canvas>();
        Fight = &MakeButton(Screen, "Fight", {0.0f, -300.0f});
        Engine::Object& Text = TheWorld.Create("Caption", &Fight->Owner());
        Text.Add<Engine::RectTransform>();
        Text.Add<Engine::Label>().Text = "FIGHT!";
        MakeButton(Screen, "Hidden", {0.0f, 300.0f}).Owner().SetActive(false);
        TheWorld.Step(1.0f / 60.0f);
    }

    Engine::Button& MakeButton(Engine::Object& InParent, std::string InName, glm::vec2 InAt)
    {
        Engine::Object& O = TheWorld.Create(std::move(InName), &InParent);
        auto& R = O.Add<Engine::RectTransform>();
        // Centred anchors and pivot make InAt the offset of the button's centre from the screen's
        // centre, in canvas units with y pointing up.
        R.AnchorMin = R.AnchorMax = R.Pivot = glm::vec2(0.5f);
        R.AnchoredPosition = InAt;
        R.SizeDelta = {200.0f, 80.0f};
        O.Add<Engine::Image>();
        return O.Add<Engine::Button>();
    }

    const glm::ivec2 Frame{540, 960};
    // Declared before Ui and Mouse, because members are initialised in this order and both are
    // installed into the world.
    Engine::World TheWorld;
    Engine::UiSystem& Ui;
    Engine::Pointer& Mouse;
    Engine::Button* Fight = nullptr;
};

TEST_F(GameViewTest, DumpsTheStateTheTextsAndTheControlsAPlayerSees)
{
    const nlohmann::json Dump = nlohmann::json::parse(KelvarnPilot::DumpLine(TheWorld));
    EXPECT_EQ(Dump["state"], "NONE");
    EXPECT_EQ(Dump["labels"], nlohmann::json::array({"FIGHT!"}));
    // The inactive button is left out altogether, whereas a disabled one, as below, stays listed
    // with enabled set to false.
    ASSERT_EQ(Dump["controls"].size(), 1u);
    const nlohmann::json& Control = Dump["controls"][0];
    EXPECT_EQ(Control["name"], "Fight");
    EXPECT_EQ(Control["enabled"], true);
    // Left, top, width and height in pixels. 200 x 80 units halve to 100 x 40; the centre lies at
    // x 270 and, 300 units below the middle, at y 480 + 150 = 330, so the corner is (220, 310).
    EXPECT_EQ(Control["rect"], nlohmann::json::array({220.0, 310.0, 100.0, 40.0}));

    Fight->SetInteractable(false);
    TheWorld.Step(1.0f / 60.0f);
    EXPECT_EQ(nlohmann::json::parse(KelvarnPilot::DumpLine(TheWorld))["controls"][0]["enabled"], false);
}

TEST_F(GameViewTest, ANamedControlIsTouchedAtItsCentreAndThePressReachesIt)
{
    std::string Error;
    const std::optional<glm::vec2> At =
        KelvarnPilot::Locate(TheWorld, *KelvarnPilot::ParseTarget("Fight"), Frame, Error);
    ASSERT_TRUE(At) << Error;
    EXPECT_EQ(*At, glm::vec2(270.0f, 330.0f));

    int Clicks = 0;
    Fight->EventOnClick.Add(nullptr, [&Clicks] { ++Clicks; });
    // Press and release are both queued before a single step, which must handle the two in order
    // and count one click.
    Mouse.Queue({Engine::Device::PointerSample::EKind::Down, *At});
    Mouse.Queue({Engine::Device::PointerSample::EKind::Up, *At});
    TheWorld.Step(1.0f / 60.0f);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(GameViewTest, TargetsThatAreNotOnTheScreenAreRefused)
{
    const struct
    {
        const char* Target;
        const char* Said;
    } Cases[] = {
        {"Nobody", "nothing called \"Nobody\""},
        {"Hidden", "nothing called \"Hidden\""},
        {"cell:0,0", "the board is not in play"},
        {"540,10", "outside the 540x960 window"},
        {"-1,10", "outside"},
    };
    // ParseTarget's result is dereferenced unchecked, so each text here has to be well formed; the
    // refusal must come from Locate.
    for (const auto& Case : Cases)
    {
        std::string Error;
        EXPECT_FALSE(KelvarnPilot::Locate(TheWorld, *KelvarnPilot::ParseTarget(Case.Target), Frame, Error))
            << Case.Target;
        EXPECT_NE(Error.find(Case.Said), std::string::npos) << Case.Target << ": " << Error;
    }
    // The last column and a fraction of the last row still count as inside: x may be 539 but not
    // 540, which was refused above.
    std::string Error;
    EXPECT_EQ(KelvarnPilot::Locate(TheWorld, *KelvarnPilot::ParseTarget("539,959.5"), Frame, Error),
              glm::vec2(539.0f, 959.5f));
}

} // namespace
