/*
 * Lays out canvases through the shared UI fixture and compares pixel rectangles, layers and draw
 * passes with values worked out by hand. A test builds a tree of elements and calls Draw, which
 * runs the layout and fills List; a later change to the window, an object or a row is checked
 * after another Draw. Lengths are set in canvas units and come out in pixels, multiplied by the
 * canvas's scale. Rectangles are x, y, width and height, with y growing upwards from the bottom of
 * the window.
 */
#include "UiFixture.h"

#include "engine/device/Renderer.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/SafeArea.h"
#include "engine/visual/Rgba.h"
#include "engine/visual/Shape.h"

#include <glm/gtc/matrix_transform.hpp>

#include <glm/gtc/quaternion.hpp>

namespace
{
using namespace Engine;
using UiTest::ExpectRect;

class CanvasLayoutTest : public UiTest::UiFixture
{
};

// A window in pixels and the scale the canvas must take in it: the smaller of Width / 1080 and
// Height / 1920. For 1200 by 900 that is 900 / 1920 = 0.46875, and for 1080 by 2400 it is 1, not
// 1.25.
struct WindowCase
{
    int Width, Height;
    float Scale;
};

TEST_F(CanvasLayoutTest, AnchorsHoldTheirMarginsInEveryWindow)
{
    Object& Screen = MakeCanvas();
    // A settings button in the top-right corner, the banner strip along the bottom, a panel inset from the edges.
    RectTransform& Corner = MakeRect(Screen, "Corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {130, 130});
    // After the name come the lower and upper anchor, the pivot, the offset and the size. Where
    // the anchors lie apart on an axis, the size is added to the stretch between them: 0 fills the
    // width here, and -80 leaves the panel below 40 units on each side.
    RectTransform& Banner = MakeRect(Screen, "Banner", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 140});
    RectTransform& Panel = MakeRect(Screen, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80});
    // A child hanging from the panel's top centre.
    RectTransform& Title = MakeRect(Panel.Owner(), "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {400, 100});

    for (const WindowCase C :
         {WindowCase{540, 960, 0.5f}, WindowCase{1080, 2400, 1.0f}, WindowCase{1200, 900, 0.46875f}})
    {
        // Names the window in the message of any check that fails inside the loop.
        SCOPED_TRACE(testing::Message() << C.Width << "x" << C.Height);
        SetWindow(C.Width, C.Height);
        Draw();
        const float W = static_cast<float>(C.Width), H = static_cast<float>(C.Height), S = C.Scale;
        EXPECT_FLOAT_EQ(Screen.Find<Canvas>()->Scale(), S);
        ExpectRect(RectOf(Screen), {0, 0, W, H});
        // The pivot is the top-right corner, so offset and size add up: 20 + 130 = 150 units from
        // the right and 30 + 130 = 160 from the top. At 540 by 960 that gives x = 465 and y = 880.
        ExpectRect(RectOf(Corner.Owner()), {W - 150 * S, H - 160 * S, 130 * S, 130 * S});
        ExpectRect(RectOf(Banner.Owner()), {0, 0, W, 140 * S});
        ExpectRect(RectOf(Panel.Owner()), {40 * S, 40 * S, W - 80 * S, H - 80 * S});
        // The panel's top is 40 units below the window's; with the 10 of offset and the 100 of
        // height the title's lower edge is 150 units down.
        ExpectRect(RectOf(Title.Owner()), {W / 2 - 200 * S, H - 150 * S, 400 * S, 100 * S});
        // The canvas is 1920 units high at 3:4 and shows more room at the sides.
        EXPECT_NEAR(Screen.Find<RectTransform>()->Size().x, W / S, 0.01f);
    }
}

TEST_F(CanvasLayoutTest, ScaleAndRotationComeFromTheObjectAroundThePivot)
{
    Object& Screen = MakeCanvas();
    RectTransform& Box = MakeRect(Screen, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {200, 100});
    Box.Owner().LocalScale = {2, 2, 1};
    // A quarter turn swaps the sides: 200 by 100 doubled is 400 by 200, which then covers 200 by
    // 400 pixels.
    Box.Owner().LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    Draw();
    // The pivot, the bottom-left corner, stays at the centre plus (100, 50); the box then points up and left.
    ExpectRect(RectOf(Box.Owner()), {540 + 100 - 200, 960 + 50, 200, 400}, 0.05f);
    // The element's world position is its pivot in pixels.
    EXPECT_NEAR(Box.Owner().Position().x, 640.0f, 0.01f);
    EXPECT_NEAR(Box.Owner().Position().y, 1010.0f, 0.01f);
}

TEST_F(CanvasLayoutTest, AMoveThroughTheTransformBecomesTheAnchoredPosition)
{
    Object& Screen = MakeCanvas();
    RectTransform& Star = MakeRect(Screen, "Star", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {50, 50});
    SetWindow(540, 960);
    Draw();
    Star.Owner().SetPosition({100.0f, 200.0f, 0.0f}); // pixels, as an effect places its stars
    // This layout takes the moved transform over as an anchored position instead of putting the
    // star back where the anchors had it.
    Draw();
    EXPECT_NEAR(Star.Owner().Position().x, 100.0f, 0.01f);
    EXPECT_NEAR(Star.Owner().Position().y, 200.0f, 0.01f);
    // 100 pixels at scale 0.5 is 200 units from the left; the anchor is 1080 units from it.
    EXPECT_NEAR(Star.AnchoredPosition.x, 200.0f - 1080.0f, 0.01f);
    // A resize then keeps the anchored position, not the pixel.
    SetWindow(1080, 1920);
    Draw();
    // At scale 1 the same -880 units from an anchor at 1080 is pixel 200.
    EXPECT_NEAR(Star.AnchoredPosition.x, 200.0f - 1080.0f, 0.01f);
    EXPECT_NEAR(Star.Owner().Position().x, 200.0f, 0.01f);
}

TEST_F(CanvasLayoutTest, SafeAreaKeepsItsChildrenOutOfTheNotch)
{
    Object& Screen = MakeCanvas();
    RectTransform& Safe = MakeRect(Screen, "Safe", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Safe.Owner().Add<SafeArea>();
    RectTransform& Top = MakeRect(Safe.Owner(), "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    Device::DisplayInfo Display;
    Display.Width = 1080;
    Display.Height = 2400;
    // Safe margins are counted in pixels from each edge, so the bottom one becomes the rectangle's
    // y: 2400 - 90 - 40 leaves a height of 2270, and 1080 - 10 a width of 1070.
    Display.SafeTop = 90;
    Display.SafeBottom = 40;
    Display.SafeLeft = 10;
    Ui.SetDisplay(Display);
    Draw();
    ExpectRect(RectOf(Safe.Owner()), {10, 40, 1070, 2270});
    // The strip hangs from the safe area's top and not the window's: 40 + 2270 - 100 = 2210.
    ExpectRect(RectOf(Top.Owner()), {10, 2210, 1070, 100});
}

TEST_F(CanvasLayoutTest, AnElementHasBoundsOnlyWhileTheLastLayoutReachedIt)
{
    Object& Screen = MakeCanvas();
    Image& Box = MakeBox(Screen, "Box", {0, 0}, {10, 10});
    const RectTransform& Rect = *Box.Owner().Find<RectTransform>();
    EXPECT_FALSE(Ui.WasLaidOut(Rect)) << "before the first layout";
    Draw();
    EXPECT_TRUE(Ui.WasLaidOut(Rect));
    EXPECT_TRUE(Ui.ScreenRect(Rect));
    Box.Owner().SetActive(false);
    // This layout passes the inactive box by; from then on its rectangle and local coordinates
    // come back empty rather than with old values.
    Draw();
    EXPECT_FALSE(Ui.WasLaidOut(Rect)) << "hidden";
    EXPECT_FALSE(Ui.ScreenRect(Rect));
    EXPECT_FALSE(Ui.ScreenToLocal(Rect, {5.0f, 5.0f}));
    Box.Owner().SetActive(true);
    Draw();
    EXPECT_TRUE(Ui.ScreenRect(Rect)) << "shown again";
}

TEST_F(CanvasLayoutTest, ElementsOfAScreenCanvasAreOnTheScreenLayer)
{
    Object& Screen = MakeCanvas();
    Image& Box = MakeBox(Screen, "Box", {0, 0}, {10, 10});
    // A bare object with no rect of its own below the box; the layer has to reach it too.
    Object& Plain = TheWorld.Create("Plain", &Box.Owner());
    Draw();
    EXPECT_EQ(Box.Owner().Layer, Canvas::ScreenLayer);
    EXPECT_EQ(Plain.Layer, Canvas::ScreenLayer);
}

TEST_F(CanvasLayoutTest, RowLayoutPlacesActiveChildrenWithSpacingPaddingAndAlignment)
{
    Object& Screen = MakeCanvas();
    RectTransform& Bar = MakeRect(Screen, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
    RowLayout& Row = Bar.Owner().Add<RowLayout>();
    Row.Spacing = 20;
    Row.Padding = {10, 30, 5, 15}; // left, right, top, bottom
    Row.HorizontalAlign = EHorizontalAlign::Center;
    Row.VerticalAlign = EVerticalAlign::Middle;
    std::vector<RectTransform*> Slots;
    // The stretching anchors and the offset of 999 would put the slots far off if they counted:
    // the row overrides both and takes only the size of 100 by 80.
    for (const char* Name : {"A", "Hidden", "B", "C"})
        Slots.push_back(&MakeRect(Bar.Owner(), Name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {999, 999}, {100, 80}));
    // A hidden child takes up neither a slot nor a gap, so B moves up next to A.
    Slots[1]->Owner().SetActive(false);
    Draw();
    // Bar spans x 240..840, y 860..1060; room x 250..810 (centre 530), y 875..1055 (centre 965).
    // Three slots of 100 with two gaps of 20 are 340 wide, so they start at 360.
    ExpectRect(RectOf(Slots[0]->Owner()), {360, 925, 100, 80});
    ExpectRect(RectOf(Slots[2]->Owner()), {480, 925, 100, 80});
    ExpectRect(RectOf(Slots[3]->Owner()), {600, 925, 100, 80});

    Row.bControlChildWidth = true;
    Row.bControlChildHeight = true;
    Draw();
    // (560 - 40) / 3 each, the full room's height.
    const float W = 520.0f / 3.0f;
    ExpectRect(RectOf(Slots[0]->Owner()), {250, 875, W, 180});
    // The third visible slot comes after two widths and two gaps, at about 636.7, and ends at 810,
    // the right edge of the room.
    ExpectRect(RectOf(Slots[3]->Owner()), {250 + 2 * (W + 20), 875, W, 180});
}

/// The colour of each quad, in drawing order.
std::vector<glm::u8vec4> QuadColours(const DrawList& InList)
{
    std::vector<glm::u8vec4> Colours;
    // Four vertices make a quad, and the colour of the first stands for the whole; this holds only
    // for lists of evenly coloured quads.
    for (std::size_t I = 0; I < InList.ScreenVertices.size(); I += 4)
        Colours.push_back(InList.ScreenVertices[I].Color);
    return Colours;
}

TEST_F(CanvasLayoutTest, DrawOrderIsTreeOrderAndSortOrderAcrossCanvases)
{
    Object& Back = MakeCanvas("Back");
    Object& Front = MakeCanvas("Front");
    Back.Find<Canvas>()->SortOrder = 0;
    Front.Find<Canvas>()->SortOrder = -1; // drawn first despite standing later in the tree
    const Rgba Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1}, White{1, 1, 1, 1};
    Image& Parent = MakeBox(Back, "Parent", {0, 0}, {100, 100});
    Parent.Color = Red;
    MakeBox(Parent.Owner(), "Child", {0, 0}, {50, 50}).Color = Green;
    MakeBox(Back, "Sibling", {0, 0}, {50, 50}).Color = Blue;
    MakeBox(Front, "Other", {0, 0}, {50, 50}).Color = White;
    Draw();
    ASSERT_EQ(List.Passes.size(), 2u) << "the scene's, then the screens'";
    EXPECT_EQ(List.Passes[1].Kind, DrawPass::EKind::Screen);
    // White is first through its canvas's lower SortOrder. Within a canvas a parent comes before
    // its child and the child before the next sibling, so what is drawn later covers what is drawn
    // earlier.
    EXPECT_EQ(QuadColours(List),
              (std::vector<glm::u8vec4>{White.ToBytes(), Red.ToBytes(), Green.ToBytes(), Blue.ToBytes()}));
    EXPECT_EQ(List.Passes[1].BatchCount, 1u) << "quads without a texture run in one batch";
}

TEST_F(CanvasLayoutTest, AModelViewIsAScenePassBetweenTheScreenBatches)
{
    Object& Screen = MakeCanvas();
    MakeBox(Screen, "Panel", {0, 0}, {600, 600}).Color = {1, 0, 0, 1};
    RectTransform& Window = MakeRect(Screen, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 300});
    ModelView& View = Window.Owner().Add<ModelView>();
    // The model hangs below the view in the same tree as the UI elements; its place there, between
    // Panel and Close, decides when it is drawn.
    Object& Bear = TheWorld.Create("Bear", &Window.Owner());
    Bear.LocalPosition = {0.5f, 0.0f, -1.0f};
    Object& Body = TheWorld.Create("Body", &Bear);
    Body.Add<Shape>();
    MakeBox(Screen, "Close", {0, 0}, {50, 50}).Color = {0, 1, 0, 1};
    SetWindow(540, 960);
    Draw();

    // The model cuts the canvas's quads in two: the panel has to be drawn before it and the close
    // button over it, so they cannot share a batch.
    ASSERT_EQ(List.Passes.size(), 4u) << "the scene, the panel, the model, the close button";
    EXPECT_EQ(List.Passes[1].Kind, DrawPass::EKind::Screen);
    EXPECT_EQ(List.Passes[1].BatchCount, 1u);
    const DrawPass& Scene = List.Passes[2];
    EXPECT_EQ(Scene.Kind, DrawPass::EKind::Scene);
    ASSERT_EQ(Scene.ShapeCount, 1u);
    // At scale 0.5 the window's centre is (270, 480 + 50) and its size 200 by 150, which puts its
    // lower-left corner at (170, 455).
    ExpectRect(Scene.View.Viewport, {170, 455, 200, 150});
    EXPECT_EQ(List.Passes[3].Kind, DrawPass::EKind::Screen);
    EXPECT_EQ(List.Passes[3].BatchCount, 1u);
    EXPECT_EQ(List.Passes[0].ShapeCount, 0u) << "the model is not part of the main view";
    EXPECT_EQ(Body.Layer, Canvas::ScreenLayer);

    // Seen from the view, the model stands where it stands relative to the view's object, in its own units,
    // whatever the window's scale.
    const glm::mat4 Seen = Scene.View.View * glm::mat4(List.Shapes[Scene.FirstShape].Transform);
    // Only the bear's own matrix enters here, since the body adds no transform of its own; if the
    // window's offset or scale leaked into the pass, the matrices would differ.
    const glm::mat4 Expected = glm::lookAt(View.Eye, View.Target, glm::vec3(0, 0, -1)) * Bear.LocalMatrix();
    for (int C = 0; C < 4; ++C)
        for (int R = 0; R < 4; ++R)
            EXPECT_NEAR(Seen[C][R], Expected[C][R], 1e-4f) << C << "," << R;
}

} // namespace
