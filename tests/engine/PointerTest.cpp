/*
 * Feeds pointer samples through screen and world controls and checks which object hears which
 * event, in what order. Probe components on the watched objects write into one shared log, while
 * the buttons add to one click counter, so a test can compare the whole sequence at once. A
 * gesture queues its samples and then runs a single frame that handles them. Controls have to be
 * drawn once before they can be hit, so tests run a frame after building their scene. Tests that
 * aim at world points make the camera first, as the pixel is computed through it.
 */
#include "UiFixture.h"

#include "engine/input/PickShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <string_view>
#include <vector>

namespace
{
using namespace Engine;
using EKind = Device::PointerSample::EKind;

/// Writes down every pointer event its object receives.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler
{
public:
    // Has to be set before the first event arrives, as the note below writes through it unchecked;
    // Watch does so right after adding the probe.
    std::vector<std::string>* Log = nullptr;
    PointerEvent Last;

    void OnPointerDown(const PointerEvent& InEvent) override { Note("down", InEvent); }
    void OnPointerUp(const PointerEvent& InEvent) override { Note("up", InEvent); }
    void OnPointerClick(const PointerEvent& InEvent) override { Note("click", InEvent); }
    void OnPointerEnter(const PointerEvent& InEvent) override { Note("enter", InEvent); }
    void OnPointerExit(const PointerEvent& InEvent) override { Note("exit", InEvent); }
    void OnBeginDrag(const PointerEvent& InEvent) override { Note("begin", InEvent); }
    void OnDrag(const PointerEvent& InEvent) override { Note("drag", InEvent); }
    void OnEndDrag(const PointerEvent& InEvent) override { Note("end", InEvent); }

private:
    // Writes entries such as "Buy:down" and keeps a copy of the event, so a test can look at the
    // last one after the gesture is over.
    void Note(const char* InWhat, const PointerEvent& InEvent)
    {
        Log->push_back(Owner().Name() + ":" + InWhat);
        Last = InEvent;
    }
};

using Calls = std::vector<std::string>;

class PointerTest : public UiTest::UiFixture
{
protected:
    // The fixture base is built before this member, so the canvas can already be made in its
    // world.
    PointerTest() : Screen(MakeCanvas()) {}

    Probe& Watch(Object& InObject)
    {
        Probe& P = InObject.Add<Probe>();
        P.Log = &Log;
        return P;
    }
    Image& MakeButton(std::string InName, glm::vec2 InPosition, glm::vec2 InSize = {300, 300})
    {
        Image& Face = MakeBox(Screen, std::move(InName), InPosition, InSize);
        // All buttons add to the same counter, so a click that reaches the wrong one is counted
        // too.
        Face.Owner().Add<Button>().EventOnClick.Add(&Face.Owner(), [this] { ++Clicks; });
        return Face;
    }
    Object& MakeWorldThing(std::string InName, glm::vec3 InAt, float InRadius, int InLayer = 8)
    {
        Object& O = TheWorld.Create(std::move(InName));
        O.LocalPosition = InAt;
        O.Layer = InLayer;
        O.Add<PickShape>().Radius = InRadius;
        return O;
    }
    /// Moves the pointer through the pixels and lets a frame handle them.
    void Gesture(std::initializer_list<std::pair<EKind, glm::vec2>> InSteps)
    {
        // The samples are all sent before the frame runs, so a press, its moves and its release
        // can fall into one frame and must still be handled one by one.
        for (const auto& [Kind, At] : InSteps)
            Send(Kind, At);
        Frame();
    }
    // Drops the depth and keeps the pixel. It needs the camera, so MakeCamera comes first.
    glm::vec2 PixelOf(glm::vec3 InWorld) const { return glm::vec2(Eye->WorldToScreen(InWorld)); }

    Object& Screen;
    // Shared by all probes of a test, which is what makes the order of events between different
    // objects visible.
    Calls Log;
    int Clicks = 0;
};

TEST_F(PointerTest, APressAndReleaseOnAButtonClicksIt)
{
    Image& Face = MakeButton("Buy", {0, 0});
    Probe& P = Watch(Face.Owner());
    Frame(); // drawn once, so it can be hit
    const glm::vec2 At = CentreOf(Face.Owner());
    // The pointer strays by 5 pixels and is let go 6 from where it was pressed.
    Gesture({{EKind::Down, At}, {EKind::Move, At + glm::vec2(4, 3)}, {EKind::Up, At + glm::vec2(6, 0)}});
    EXPECT_EQ(Log, (Calls{"Buy:enter", "Buy:down", "Buy:up", "Buy:click"})) << "a little jitter is no drag";
    EXPECT_EQ(Clicks, 1);

    // Without a drag handler there is no drag, and a release elsewhere is no click.
    P.SetEnabled(false);
    Button& B = *Face.Owner().Find<Button>();
    int Ups = 0;
    // Adds 10 for a release that ends a drag and 1 for a plain one, so the sum of 1 below proves
    // both that there was one release and that no drag was on.
    B.EventOnPointerUp.Add(&Face.Owner(), [&](const PointerEvent& InEvent) { Ups += InEvent.bDragging ? 10 : 1; });
    Gesture({{EKind::Down, At}, {EKind::Move, At + glm::vec2(400, 0)}, {EKind::Up, At + glm::vec2(400, 0)}});
    EXPECT_EQ(Ups, 1);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(PointerTest, ADragSuppressesTheClickAndEndsOnRelease)
{
    Image& Face = MakeButton("Slot", {0, 0}, {600, 600});
    Probe& P = Watch(Face.Owner());
    Frame();
    const glm::vec2 At = CentreOf(Face.Owner());
    // Three moves give one begin and three drags, because the move that begins the drag is also
    // reported as its first step. On release the up comes before the end, and no click follows.
    Gesture({{EKind::Down, At},
             {EKind::Move, At + glm::vec2(30, 0)},
             {EKind::Move, At + glm::vec2(60, 0)},
             {EKind::Move, At},
             {EKind::Up, At}});
    EXPECT_EQ(Log, (Calls{"Slot:enter", "Slot:down", "Slot:begin", "Slot:drag", "Slot:drag", "Slot:drag", "Slot:up",
                          "Slot:end"}));
    EXPECT_EQ(Clicks, 0) << "back where it started, still a drag";
    // The press position stays that of the down sample, however far the pointer has gone since.
    EXPECT_EQ(P.Last.PressPosition, At);
    EXPECT_FALSE(Mouse.Current().bDragging);
}

TEST_F(PointerTest, CancelEndsTheDragAndALatePressEndsTheLastOne)
{
    Image& Face = MakeButton("Slot", {0, 0}, {600, 600});
    Watch(Face.Owner());
    Frame();
    const glm::vec2 At = CentreOf(Face.Owner());
    // A cancel gives the same up and end as a release, and then an exit, since the pointer is no
    // longer over anything.
    Gesture({{EKind::Down, At}, {EKind::Move, At + glm::vec2(50, 0)}, {EKind::Cancel, At + glm::vec2(50, 0)}});
    EXPECT_EQ(Log, (Calls{"Slot:enter", "Slot:down", "Slot:begin", "Slot:drag", "Slot:up", "Slot:end", "Slot:exit"}));
    Log.clear();
    Gesture({{EKind::Up, At}});
    EXPECT_EQ(Log, (Calls{"Slot:enter"})) << "an up after a cancel is only a move";

    // The platform lost an up: the next press ends the drag before it starts anew.
    Log.clear();
    // The second down closes the first press with an up and an end before its own down. There is
    // no enter this time, as the pointer has been over the slot since the stray up.
    Gesture({{EKind::Down, At}, {EKind::Move, At + glm::vec2(50, 0)}, {EKind::Down, At}});
    EXPECT_EQ(Log, (Calls{"Slot:down", "Slot:begin", "Slot:drag", "Slot:up", "Slot:end", "Slot:down"}));
    EXPECT_EQ(Clicks, 0);
}

TEST_F(PointerTest, EventsGoToTheFirstHandlerUpTheTreeAndHoverFollows)
{
    Image& Left = MakeButton("Left", {-300, 0});
    Image& Right = MakeButton("Right", {300, 0});
    Image& Icon = MakeBox(Right.Owner(), "Icon", {0, 0}, {100, 100}); // no handlers of its own
    Watch(Left.Owner());
    Watch(Right.Owner());
    Frame();
    // Both moves are handled in one frame, yet the left button still hears its enter and exit:
    // hover is followed sample by sample. The icon has no handlers, so its parent is the one
    // entered.
    Gesture({{EKind::Move, CentreOf(Left.Owner())}, {EKind::Move, CentreOf(Icon.Owner())}});
    EXPECT_EQ(Log, (Calls{"Left:enter", "Left:exit", "Right:enter"}));
    Log.clear();
    Gesture({{EKind::Down, CentreOf(Icon.Owner())}, {EKind::Up, CentreOf(Icon.Owner())}});
    EXPECT_EQ(Log, (Calls{"Right:down", "Right:up", "Right:click"}));
    EXPECT_EQ(Mouse.Current().Hit->Target.Get(), &Icon.Owner()) << "the hit itself is the topmost graphic";
}

TEST_F(PointerTest, TheScreenIsHitBeforeTheWorldAndTheWorldPointIsOnTheGround)
{
    MakeCamera();
    // Lies on the plane z = 0, which is the ground that world points are measured on.
    const glm::vec3 Spot{1.5f, -2.0f, 0.0f};
    Object& Squad = MakeWorldThing("Squad", Spot, 0.6f);
    Frame();
    const glm::vec2 Pixel = PixelOf(Spot);

    std::optional<PointerHit> Hit = Mouse.Raycast(Pixel);
    ASSERT_TRUE(Hit);
    EXPECT_EQ(Hit->Target.Get(), &Squad);
    EXPECT_EQ(Hit->Layer, 8);
    EXPECT_FALSE(Hit->bControl);
    EXPECT_NEAR(glm::distance(Hit->WorldPoint, Spot), 0.0f, 1e-3f);

    Image& Face = MakeButton("Fight", {0, 0}, {2000, 4000}); // covers the whole screen
    Frame();
    Hit = Mouse.Raycast(Pixel);
    ASSERT_TRUE(Hit);
    EXPECT_EQ(Hit->Target.Get(), &Face.Owner());
    EXPECT_EQ(Hit->Layer, Canvas::ScreenLayer);
    EXPECT_TRUE(Hit->bControl);
    EXPECT_NEAR(glm::distance(Hit->WorldPoint, Spot), 0.0f, 1e-3f) << "the ground below it";
    // Passes over the button that covers everything and finds the squad still standing under the
    // same pixel.
    const std::optional<PointerHit> Below = Mouse.RaycastWorld(Pixel);
    ASSERT_TRUE(Below);
    EXPECT_EQ(Below->Target.Get(), &Squad) << "asked past the screen";

    Face.Owner().SetActive(false);
    Frame();
    // Open ground gives a hit that has a point but no target, so callers must check the target
    // separately from the hit.
    const glm::vec2 Empty = PixelOf({-3.0f, 1.0f, 0.0f});
    Hit = Mouse.Raycast(Empty);
    ASSERT_TRUE(Hit);
    EXPECT_FALSE(Hit->Target) << "bare ground";
    EXPECT_NEAR(glm::distance(Hit->WorldPoint, glm::vec3(-3.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_FALSE(Mouse.Raycast({540.0f, 5000.0f})) << "above the horizon nothing is hit";
}

TEST_F(PointerTest, TheSmallestShapeUnderThePointerWins)
{
    MakeCamera();
    Object& Cell = TheWorld.Create("Cell");
    // Reaches 1.5 to each side. The point (1.2,-1.0) is thus inside the box but about 1.56 from
    // the squad's centre, well past its radius of 0.5.
    Cell.Add<PickShape>().Shape = EPickShape::Box;
    Cell.Find<PickShape>()->Size = {3.0f, 3.0f};
    Object& Squad = MakeWorldThing("Squad", {0.0f, 0.0f, 0.0f}, 0.5f);
    // The smallest of the three and also under the first point, 0.14 from the centre, so it would
    // win if its layer did not rule it out.
    MakeWorldThing("Hud", {0.0f, 0.0f, 0.0f}, 0.2f, Canvas::ScreenLayer); // never a world hit
    Frame();
    EXPECT_EQ(Mouse.Raycast(PixelOf({0.1f, 0.1f, 0}))->Target.Get(), &Squad);
    EXPECT_EQ(Mouse.Raycast(PixelOf({1.2f, -1.0f, 0}))->Target.Get(), &Cell);
    Cell.LocalPosition.x = 10.0f; // shapes follow their object
    Frame();
    EXPECT_FALSE(Mouse.Raycast(PixelOf({1.2f, -1.0f, 0}))->Target);
}

TEST_F(PointerTest, ADragFromAScreenButtonAsksWhereItMeetsTheWorld)
{
    MakeCamera();
    Object& Field = TheWorld.Create("Field");
    // Differs from the layer 8 that the helper gives by default, so the layer read from the hit
    // must be the field's own.
    Field.Layer = 9;
    Field.Add<PickShape>().Shape = EPickShape::Box;
    Field.Find<PickShape>()->Size = {20.0f, 20.0f};
    Image& Bomb = MakeButton("Bomb", {0, -700}, {200, 200});
    Probe& P = Watch(Bomb.Owner());
    Frame();
    const glm::vec2 Start = CentreOf(Bomb.Owner());
    const glm::vec3 Target{2.0f, -1.0f, 0.0f};
    // Ends without a release, so the button stays pressed and the next gesture carries on the same
    // drag.
    Gesture({{EKind::Down, Start}, {EKind::Move, PixelOf(Target)}});
    ASSERT_TRUE(P.Last.bDragging);
    ASSERT_TRUE(P.Last.Hit);
    EXPECT_EQ(P.Last.Hit->Target.Get(), &Field);
    // The event carries two hits: the topmost thing under the pointer, and what lies there in the
    // world. Over open ground they agree; over the bar they part, as the second gesture shows.
    ASSERT_TRUE(P.Last.WorldHit);
    EXPECT_EQ(P.Last.WorldHit->Layer, 9);
    EXPECT_NEAR(glm::distance(P.Last.WorldHit->WorldPoint, Target), 0.0f, 1e-3f);

    Gesture({{EKind::Move, Start}, {EKind::Up, Start}}); // back over the bar
    EXPECT_EQ(Log.back(), "Bomb:end");
    EXPECT_EQ(P.Last.Hit->Layer, Canvas::ScreenLayer) << "released over the screen: the use is cancelled";
    EXPECT_EQ(P.Last.WorldHit->Target.Get(), &Field);
    EXPECT_EQ(Clicks, 0);
}

TEST_F(PointerTest, AGroupThatLetsRaycastsThroughPassesThePointerOn)
{
    Image& Under = MakeButton("Under", {0, 0});
    // Made second in the same place, so it lies on top and is hit first.
    Image& Over = MakeButton("Over", {0, 0});
    CanvasGroup& Group = Over.Owner().Add<CanvasGroup>();
    Frame();
    const glm::vec2 At = CentreOf(Over.Owner());
    EXPECT_EQ(Ui.Raycast(At), &Over.Owner());
    Group.Alpha = 0.0f;
    Frame();
    EXPECT_EQ(Ui.Raycast(At), &Over.Owner()) << "an invisible blocker still blocks";
    // The flag alone decides about hits: transparency did not, as the check before this one shows.
    Group.bBlocksRaycasts = false;
    Frame();
    EXPECT_EQ(Ui.Raycast(At), &Under.Owner());
}

TEST_F(PointerTest, ANonInteractableGroupKeepsTheClickButStillTakesThePress)
{
    Image& Under = MakeButton("Under", {0, 0});
    Watch(Under.Owner());
    Image& Face = MakeButton("Face", {0, 0});
    Button& B = *Face.Owner().Find<Button>();
    int Downs = 0;
    B.EventOnPointerDown.Add(&Face.Owner(), [&](const PointerEvent&) { ++Downs; });
    // Sits on the canvas above both buttons, so it reaches them from the parent.
    Screen.Add<CanvasGroup>().bInteractable = false;
    Frame();
    EXPECT_FALSE(B.IsInteractable());
    const glm::vec2 At = CentreOf(Face.Owner());
    Gesture({{EKind::Down, At}, {EKind::Up, At}});
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(Downs, 0);
    EXPECT_TRUE(Log.empty()) << "nothing falls through to what is beneath";
    // The next press counts at once, with no frame run in between.
    Screen.Find<CanvasGroup>()->bInteractable = true;
    Gesture({{EKind::Down, At}, {EKind::Up, At}});
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Downs, 1);
}

TEST_F(PointerTest, AControlStandingInTheWorldIsSeenAndHitWhereItStands)
{
    MakeCamera();
    const glm::vec3 Spot{-1.0f, 2.0f, -1.5f};
    Object& Holder = TheWorld.Create("LevelUp");
    Holder.LocalPosition = Spot;
    Holder.LocalScale = glm::vec3(0.01f); // a hundred canvas units to the world unit
    // Turned to face the camera: the canvas's x along its right, y along its up, read from its +z side.
    Holder.LocalRotation = glm::quat_cast(glm::mat3(Eye->Right(), Eye->Up(), -Eye->Forward()));
    // At the scale above, 200 by 100 canvas units stand 2 by 1 in the world.
    Holder.Add<RectTransform>().SizeDelta = {200.0f, 100.0f};
    Holder.Add<Canvas>().Mode = ECanvasMode::World;
    Image& Face = Holder.Add<Image>();
    Holder.Add<Button>().EventOnClick.Add(&Holder, [this] { ++Clicks; });
    Draw();
    const glm::vec2 Pixel = PixelOf(Spot);
    const glm::vec2 Centre = CentreOf(Holder);
    EXPECT_NEAR(Centre.x, Pixel.x, 1.0f);
    EXPECT_NEAR(Centre.y, Pixel.y, 1.0f);
    // Checks proportion rather than size: a control of 200 by 100 seen straight on stays twice as
    // wide as high, while a slanted view would squeeze it.
    const glm::vec4 Bounds = RectOf(Holder);
    EXPECT_NEAR(Bounds.z, 2.0f * Bounds.w, 2.0f) << "seen face on";
    // Four vertices are the single quad of the one image in the scene.
    ASSERT_EQ(List.ScreenVertices.size(), 4u) << "projected into the screen pass";
    EXPECT_EQ(Ui.Raycast(Pixel), &Face.Owner());
    EXPECT_NE(Holder.Layer, Canvas::ScreenLayer) << "a world control keeps its own layer";
    Gesture({{EKind::Down, Pixel}, {EKind::Up, Pixel}});
    EXPECT_EQ(Clicks, 1);
}

TEST_F(PointerTest, WorldCanvasesStandWhereTheirParentsAreThroughLongSharedChains)
{
    // Toys hang their bars from a long chain of placed and turned parents, shared with every other toy; each
    // bar and ring stands over its own holder, whatever the canvases' order and however deep the chain.
    MakeCamera();
    Object* Chain = &TheWorld.Create("Level");
    for (int Depth = 0; Depth < 10; ++Depth)
    {
        // Each link becomes the parent of the next, so after the loop Chain is the deepest of the
        // ten.
        Chain = &TheWorld.Create(fmt::format("Link{}", Depth), Chain);
        Chain->LocalPosition = {0.15f, -0.1f * static_cast<float>(Depth % 3), 0.05f};
        // The turns grow with depth and add up to 0.07 * 45 = 3.15 radians, about half a turn at
        // the end of the chain. A parent left out or applied in the wrong order would move the
        // holders far off.
        Chain->LocalRotation = glm::angleAxis(0.07f * static_cast<float>(Depth), glm::vec3(0.0f, 0.0f, 1.0f));
    }
    std::vector<Object*> Holders;
    for (int Toy = 0; Toy < 6; ++Toy)
    {
        // Odd toys hang from the last link and even ones from the link before it, so holders of
        // different depth share most of their parents and alternate in the order they are made.
        Object& Unit = TheWorld.Create(fmt::format("Toy{}", Toy), Toy % 2 ? Chain : Chain->Parent());
        Unit.LocalPosition = {0.4f * static_cast<float>(Toy) - 1.0f, 0.3f * static_cast<float>(Toy % 3), 0.0f};
        for (const char* Part : {"Bar", "Ring"})
        {
            Object& Holder = TheWorld.Create(Part, &Unit);
            // Bar and ring stand at different heights over the same toy, so one taken for the
            // other would show up at the wrong pixel.
            Holder.LocalPosition = {0.0f, 0.0f, std::string_view(Part) == "Bar" ? -1.0f : -0.2f};
            Holder.LocalScale = glm::vec3(0.01f);
            // Set through SetRotation and not as a local turn, because the links above have
            // already turned the holder's parent.
            Holder.SetRotation(glm::quat_cast(glm::mat3(Eye->Right(), Eye->Up(), -Eye->Forward())));
            Holder.Add<RectTransform>().SizeDelta = {40.0f, 10.0f};
            Holder.Add<Canvas>().Mode = ECanvasMode::World;
            Holder.Add<Image>();
            Holders.push_back(&Holder);
        }
    }
    Draw();
    for (const Object* Holder : Holders)
    {
        // The expected pixel comes from the object's own position and the found one from the drawn
        // canvas, so both ways through the chain of parents have to agree.
        const glm::vec2 Pixel = PixelOf(Holder->Position());
        const glm::vec2 Centre = CentreOf(*Holder);
        EXPECT_NEAR(Centre.x, Pixel.x, 0.5f) << Holder->Path();
        EXPECT_NEAR(Centre.y, Pixel.y, 0.5f) << Holder->Path();
    }
}

} // namespace
