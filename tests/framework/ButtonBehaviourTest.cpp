// Buttons, the press animation, click and double-click listeners, drag-to-rotate, the frame-rate label and
// the steady turn, driven by pointer samples through the real screens on the headless clock.

#include "../engine/UiFixture.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/effects/FPSDisplay.h"
#include "framework/effects/IgnoreCollisions2D.h"
#include "framework/effects/Rotate.h"
#include "framework/input/DoubleClickListener.h"
#include "framework/input/DragRotateTag.h"
#include "framework/ui/ButtonAnimation.h"
#include "framework/ui/UIButtonClick.h"

namespace
{
using EKind = Engine::Device::PointerSample::EKind;

// Exposes the protected click hook as a counter, so a double subscription would show as two clicks
// for one press.
class CountingButton : public Tamblo::UIButtonClick
{
public:
    int Clicks = 0;

protected:
    void OnButtonClick() override { ++Clicks; }
};

// Puts one button of 400 by 200 on a canvas and offers helpers to press it and let time pass.
// Behaviours under test are added to Control by each test, which then runs a frame so that they
// can start.
class ButtonBehaviour : public UiTest::UiFixture
{
protected:
    ButtonBehaviour() : Screen(MakeCanvas())
    {
        Engine::Image& Box = MakeBox(Screen, "Button", glm::vec2(0.0f), glm::vec2(400.0f, 200.0f));
        Control = &Box.Owner();
        Control->Add<Engine::Button>();
        Frame();
    }

    // Press and release arrive before the same frame, so a click costs one frame of time.
    void Click()
    {
        Send(EKind::Down, Centre());
        Send(EKind::Up, Centre());
        Frame();
    }
    // Has to lie inside the box made in the constructor, because presses are hit-tested through
    // the real screen.
    glm::vec2 Centre() const { return glm::vec2(540.0f, 960.0f); }
    void Run(float InSeconds)
    {
        // Adding 0.5 rounds to the nearest frame at 60 per second: 0.25 s is 15 frames and 0.12 s,
        // or 7.2, is 7.
        for (int I = 0, N = static_cast<int>(InSeconds * 60.0f + 0.5f); I < N; ++I)
            Frame();
    }

    Engine::Object& Screen;
    Engine::Object* Control = nullptr;
};

TEST_F(ButtonBehaviour, AButtonListensOnceAfterDisableAndEnableAndNotWhileDisabled)
{
    auto& Listener = Control->Add<CountingButton>();
    Frame();
    Listener.SetEnabled(false);
    Click();
    EXPECT_EQ(Listener.Clicks, 0);
    // Enabled, disabled and enabled again without a click in between: if disabling failed to
    // unsubscribe, the next click would count twice.
    Listener.SetEnabled(true);
    Listener.SetEnabled(false);
    Listener.SetEnabled(true);
    Click();
    EXPECT_EQ(Listener.Clicks, 1);
}

TEST_F(ButtonBehaviour, PressAndReleaseScaleWithTheDefaults)
{
    // A rest scale other than 1, set before the animation is added, shows that the press works
    // relative to it: down to 2 x 0.95 = 1.9, up to 2 x 1.03 = 2.06, then back to 2.
    Control->LocalScale = glm::vec3(2.0f);
    Control->Add<Tamblo::ButtonAnimation>();
    Frame();
    Send(EKind::Down, Centre());
    Run(0.25f);
    EXPECT_NEAR(Control->LocalScale.x, 1.9f, 1e-3f);
    Send(EKind::Up, Centre());
    // One frame beyond 0.18 s, 12 in all, to reach the top of the bounce. The wider tolerance
    // allows for a peak that falls between frames.
    Run(0.18f + 1.0f / 60.0f);
    EXPECT_NEAR(Control->LocalScale.x, 2.06f, 0.01f);
    Run(0.15f);
    EXPECT_NEAR(Control->LocalScale.x, 2.0f, 1e-3f);
}

TEST_F(ButtonBehaviour, SlidingOffAHeldButtonReturnsItAndTheReleaseDoesNotBounce)
{
    auto& Press = Control->Add<Tamblo::ButtonAnimation>();
    Frame();
    Send(EKind::Down, Centre());
    Run(0.1f);
    // Near the corner of the screen, well outside the button, while the pointer is still held.
    Send(EKind::Move, glm::vec2(20.0f, 20.0f));
    Run(0.12f);
    EXPECT_FALSE(Press.IsDown());
    EXPECT_NEAR(Control->LocalScale.x, 1.0f, 1e-3f);
    // The press has already been given up, so this release must not start a bounce. One would lift
    // the scale visibly above 1 within the next 0.1 s.
    Send(EKind::Up, glm::vec2(20.0f, 20.0f));
    Run(0.1f);
    EXPECT_NEAR(Control->LocalScale.x, 1.0f, 1e-4f);
}

TEST_F(ButtonBehaviour, WithoutTheBounceAReleaseStillReturnsToRest)
{
    auto& Press = Control->Add<Tamblo::ButtonAnimation>();
    // With the upward step off, the release has to lead straight back to the rest scale, or the
    // button would stay small.
    Press.isScaleUp = false;
    Frame();
    Send(EKind::Down, Centre());
    Run(0.25f);
    Send(EKind::Up, Centre());
    Run(0.3f);
    EXPECT_NEAR(Control->LocalScale.x, 1.0f, 1e-3f);
}

TEST_F(ButtonBehaviour, DoubleClicksCountWithinTheDelay)
{
    auto& Listener = Control->Add<Tamblo::DoubleClickListener>();
    int Doubles = 0;
    Listener.EventDoubleClick.Add(nullptr, [&Doubles] { ++Doubles; });
    Frame();
    Click();
    // With the frame of the click itself this makes about 0.32 s, inside the allowed delay; the
    // 0.6 s further down is outside it.
    Run(0.3f);
    Click();
    EXPECT_EQ(Doubles, 1);
    // Long enough to close any open window, so the next click counts as a first one.
    Run(1.0f);
    Click();
    Run(0.6f);
    Click();
    EXPECT_EQ(Doubles, 1) << "too slow";
    // The click that came too late is not thrown away: it counts as the first of a new pair, which
    // this one completes.
    Run(0.3f);
    Click();
    EXPECT_EQ(Doubles, 2) << "the slow click opened a new window";
}

TEST_F(ButtonBehaviour, FrameRateColours)
{
    struct Case
    {
        float Delta;
        int Low, High;
        glm::vec4 Color;
    };
    // Green at 60 frames per second, yellow at 20 and red at 10. The ranges around each number
    // leave room for averaging and rounding.
    for (const Case& C :
         {Case{1.0f / 60.0f, 55, 61, {0, 1, 0, 1}}, Case{1.0f / 20.0f, 17, 21, {1, 0.92156863f, 0.015686275f, 1}},
          Case{0.1f, 8, 11, {1, 0, 0, 1}}})
    {
        Engine::Object& Holder = TheWorld.Create("Fps", &Screen);
        Holder.Add<Engine::RectTransform>();
        auto& Text = Holder.Add<Engine::Label>();
        Holder.Add<Tamblo::FPSDisplay>();
        // Steps the world with the case's own frame length, since Frame would always run at the
        // fixture's rate.
        for (int I = 0; I < 40; ++I)
            TheWorld.Step(C.Delta);
        // One digit and " FPS" make five characters. Asserting this first keeps std::stoi from
        // throwing on an empty label, and it then stops reading at the space.
        ASSERT_GE(Text.Text.size(), 5u);
        const int Shown = std::stoi(Text.Text);
        EXPECT_GE(Shown, C.Low) << Text.Text;
        EXPECT_LE(Shown, C.High) << Text.Text;
        EXPECT_EQ(Text.Color, C.Color) << Text.Text;
        EXPECT_NE(Text.Text.find(" FPS"), std::string::npos);
        // Removed so that each case runs with a single display in the world.
        Holder.Destroy();
    }
}

TEST_F(ButtonBehaviour, RotateWithoutSpeedSwitchesItselfOff)
{
    Engine::Object& Spinner = TheWorld.Create("Spinner");
    // Left at its default speed, which is zero, so it has no work and is expected to disable
    // itself.
    auto& Still = Spinner.Add<Tamblo::Rotate>();
    Engine::Object& Other = TheWorld.Create("Other");
    auto& Turning = Other.Add<Tamblo::Rotate>();
    Turning.RotateSpeed = glm::vec3(0.0f, 0.0f, 90.0f);
    Run(1.0f);
    EXPECT_FALSE(Still.IsEnabled());
    EXPECT_TRUE(Turning.IsEnabled());
    // 90 degrees per second for one second. The tolerance of 2 covers one frame more or less,
    // which is 1.5 degrees.
    EXPECT_NEAR(glm::degrees(glm::angle(Other.LocalRotation)), 90.0f, 2.0f);
}

TEST_F(ButtonBehaviour, IgnoredCollidersPassThroughEachOtherWhileOthersStillPart)
{
    // Circles of radius 0.5 touch while their centres are less than 1 apart. Both pairs start 0.4
    // apart, and the pair at 20 is the control that shows the solver at work.
    auto Circle = [this](const char* InName, float InX) -> Engine::CircleCollider2D&
    {
        Engine::Object& Made = TheWorld.Create(InName);
        Made.SetPosition({InX, 0.0f, 0.0f});
        Made.Add<Engine::RigidBody2D>();
        auto& Shape = Made.Add<Engine::CircleCollider2D>();
        Shape.Radius = 0.5f;
        return Shape;
    };
    Engine::CircleCollider2D& Ghost = Circle("Ghost", 0.0f);
    Engine::CircleCollider2D& Friend = Circle("Friend", 0.4f);
    Engine::CircleCollider2D& Stranger = Circle("Stranger", 20.4f);
    Engine::CircleCollider2D& Neighbour = Circle("Neighbour", 20.0f);
    Frame(); // the ghost and its friend already touch when the exclusion comes

    Engine::Object& Holder = TheWorld.Create("Exclusion");
    // Inactive until the list is filled, so the exclusion is applied to both colliders when the
    // object is enabled.
    Holder.SetActive(false);
    Holder.Add<Tamblo::IgnoreCollisions2D>().IgnoreUs = {Engine::Ref<Engine::CircleCollider2D>(&Ghost),
                                                         Engine::Ref<Engine::CircleCollider2D>(&Friend)};
    Holder.SetActive(true);
    // Read after the first frame, because the pair may already have been pushed apart a little
    // before the exclusion came.
    const float GhostX = Ghost.Owner().Position().x;
    const float FriendX = Friend.Owner().Position().x;
    Run(0.5f);

    EXPECT_NEAR(Ghost.Owner().Position().x, GhostX, 1e-3f);
    EXPECT_NEAR(Friend.Owner().Position().x, FriendX, 1e-3f);
    EXPECT_GE(Stranger.Owner().Position().x - Neighbour.Owner().Position().x, 0.99f)
        << "colliders outside the set still part";
}

// Adds a camera and a hero that is turned by dragging across the button. The axis is Z, so the
// turn can be read as a single angle.
class DragRotate : public ButtonBehaviour
{
protected:
    DragRotate()
    {
        MakeCamera();
        Visual = &TheWorld.Create("Hero");
        Tag = &Control->Add<Tamblo::DragRotateTag>();
        Tag->bUseCanvasRaycater = true;
        Tag->RotationAxis = glm::vec3(0.0f, 0.0f, 1.0f);
        Tag->SetHeroVisual(Visual);
        Frame();
        Tag->Cam = Engine::Ref<Engine::Camera>(Eye);
    }
    float Turned() const
    {
        const float Angle = glm::degrees(glm::angle(Visual->LocalRotation));
        // glm::angle gives 0 to 360 degrees, so 350 is folded to 10. The direction is lost: the
        // tests compare amounts only.
        return Angle > 180.0f ? 360.0f - Angle : Angle;
    }
    /// World units at depth 10 per pixel across.
    float UnitsPerPixel() const
    {
        // Taken from two neighbouring pixels through the real camera, so drags can be given in
        // world units whatever the view.
        return glm::distance(Eye->ScreenToWorld({500.0f, 960.0f, 10.0f}), Eye->ScreenToWorld({501.0f, 960.0f, 10.0f}));
    }

    Engine::Object* Visual = nullptr;
    Tamblo::DragRotateTag* Tag = nullptr;
};

TEST_F(DragRotate, ASmallDragIsATapAndDoesNotTurn)
{
    int Taps = 0;
    Tag->OnPointerUpEvent.Add(nullptr, [&Taps] { ++Taps; });
    Send(EKind::Down, Centre());
    Frame();
    const float Pixels = 0.5f / UnitsPerPixel(); // a squared distance of 0.25
    Send(EKind::Move, Centre() + glm::vec2(Pixels, 0.0f));
    Run(0.1f);
    Send(EKind::Up, Centre() + glm::vec2(Pixels, 0.0f));
    Frame();
    // The release counts as a tap because the squared distance of 0.25 stayed below the drag
    // threshold, and the hero must not have moved.
    EXPECT_EQ(Taps, 1);
    EXPECT_NEAR(Turned(), 0.0f, 1e-3f);
}

TEST_F(DragRotate, ALongDragTurnsByItsMotionAndTheTurnDecays)
{
    int Taps = 0;
    Tag->OnPointerUpEvent.Add(nullptr, [&Taps] { ++Taps; });
    Send(EKind::Down, Centre());
    Frame();
    Frame();
    const float Pixels = 2.0f / UnitsPerPixel(); // two units: past the threshold
    // The release below uses the same point, so it adds no motion of its own to the turn.
    Send(EKind::Move, Centre() - glm::vec2(Pixels, 0.0f));
    Frame();
    const float First = Turned();
    // Two units of drag give 2 x 10 / 3, about 6.67 degrees.
    EXPECT_NEAR(First, 2.0f * 10.0f / 3.0f, 0.2f);
    Send(EKind::Up, Centre() - glm::vec2(Pixels, 0.0f));
    Frame();
    const float Step1 = Turned() - First;
    Frame();
    const float Step2 = Turned() - First - Step1;
    // After the release each frame turns 0.9 times as far as the one before. The total stays below
    // 6.67 / (1 - 0.9), about 67 degrees, so the folding in Turned never interferes.
    EXPECT_NEAR(Step2 / Step1, 0.9f, 0.01f);
    EXPECT_EQ(Taps, 0);
}

} // namespace
