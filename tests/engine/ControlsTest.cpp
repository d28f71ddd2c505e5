/*
 * Drives screen controls with pointer samples and frames, then checks their values, events, drawn
 * alpha, inspection results and tweens. The fixture tests build their objects under one shared
 * canvas, lay them out by running a frame or a draw, and only then read rectangles or send input.
 * The last test needs no canvas: it makes a component by its registered name and fills it from
 * JSON.
 */
#include "UiFixture.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTweens.h"

namespace
{
using namespace Engine;
using EKind = Device::PointerSample::EKind;

class ControlsTest : public UiTest::UiFixture
{
protected:
    // The base fixture is fully constructed before this initializer runs, so MakeCanvas can be
    // called here and the reference bound once.
    ControlsTest() : Screen(MakeCanvas()) {}

    // The frame after the release gives the controls a chance to react before the test looks at
    // them.
    void Tap(glm::vec2 InAt)
    {
        Send(EKind::Down, InAt);
        Send(EKind::Up, InAt);
        Frame();
    }

    Object& Screen;
};

TEST_F(ControlsTest, AToggleFlipsOnAClickAndShowsItsCheckOnlyWhileOn)
{
    Image& Back = MakeBox(Screen, "Music", {0, 0}, {200, 200});
    Image& Check = MakeBox(Back.Owner(), "Check", {0, 0}, {100, 100});
    // Check covers the centre of Back, which is where the taps land. With its raycast off, it
    // cannot take the pointer from the object that holds the Toggle.
    Check.bRaycastTarget = false;
    Toggle& T = Back.Owner().Add<Toggle>();
    T.CheckGraphic = Ref<Graphic>(&Check);
    std::vector<bool> Heard;
    T.EventOnValueChanged.Add(&Back.Owner(), [&](bool bInOn) { Heard.push_back(bInOn); });
    Frame();
    ASSERT_TRUE(T.IsOn());
    EXPECT_TRUE(Check.IsEnabled());

    Tap(CentreOf(Back.Owner()));
    EXPECT_FALSE(T.IsOn());
    EXPECT_FALSE(Check.IsEnabled());
    // None of these three calls may add to Heard. The toggle is already off after the tap, the
    // second call changes it silently but still updates the check, and the third finds it already
    // on.
    T.SetIsOn(false);
    T.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(Check.IsEnabled());
    T.SetIsOn(true);
    EXPECT_EQ(Heard, (std::vector<bool>{false})) << "only a change is heard, and only when asked for";
    T.SetInteractable(false);
    Tap(CentreOf(Back.Owner()));
    EXPECT_TRUE(T.IsOn());
}

TEST_F(ControlsTest, ASliderKeepsToItsRangeAndFollowsThePointer)
{
    RectTransform& Track = MakeRect(Screen, "Volume", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 60});
    Track.Owner().Add<Image>();
    RectTransform& Fill = MakeRect(Track.Owner(), "Fill", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Fill.Owner().Add<Image>().bRaycastTarget = false;
    Slider& S = Track.Owner().Add<Slider>();
    S.FillRect = Ref<RectTransform>(&Fill);
    S.SetRange(10.0f, 20.0f);
    std::vector<float> Heard;
    // The listener is added after SetRange, so Heard starts with the first SetValue and holds
    // nothing that the new range may have caused.
    S.EventOnValueChanged.Add(&Track.Owner(), [&](float InValue) { Heard.push_back(InValue); });
    S.SetValue(25.0f);
    EXPECT_EQ(S.GetValue(), 20.0f);
    S.SetValue(12.5f);
    Frame();
    EXPECT_FLOAT_EQ(S.NormalizedValue(), 0.25f);
    // 12.5 in the range 10 to 20 is (12.5 - 10) / 10 = 0.25, and a quarter of the 800 wide track
    // is 200.
    EXPECT_NEAR(RectOf(Fill.Owner()).z, 200.0f, 0.01f) << "the fill reaches a quarter along";

    // A press three quarters along, then a drag past the end.
    const glm::vec4 Bar = RectOf(Track.Owner());
    const float Y = Bar.y + Bar.w / 2;
    Send(EKind::Down, {Bar.x + Bar.z * 0.75f, Y});
    Send(EKind::Move, {Bar.x + Bar.z * 1.5f, Y});
    Send(EKind::Up, {Bar.x + Bar.z * 1.5f, Y});
    Frame();
    // The first two entries come from SetValue, with 25 already clamped to 20. The press gives 10
    // + 0.75 * 10 = 17.5 and the drag past the end clamps to 20. The release at the same place
    // repeats nothing.
    EXPECT_EQ(Heard, (std::vector<float>{20.0f, 12.5f, 17.5f, 20.0f}));

    S.SetInteractable(false);
    // One unit from the left end would mean a value near 10, so staying at 20 shows that the tap
    // had no effect.
    Tap({Bar.x + 1, Y});
    EXPECT_EQ(S.GetValue(), 20.0f) << "a bar that only shows a value ignores the pointer";
}

TEST_F(ControlsTest, CanvasGroupsMultiplyTheirAlphaDownTheTree)
{
    CanvasGroup& Outer = Screen.Add<CanvasGroup>();
    Outer.Alpha = 0.5f;
    RectTransform& Panel = MakeRect(Screen, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Panel.Owner().Add<CanvasGroup>().Alpha = 0.4f;
    MakeBox(Panel.Owner(), "Dot", {0, 0}, {10, 10}).Color = {1, 1, 1, 0.5f};
    Draw();
    // Four vertices are one quad, so the groups draw nothing themselves and vertex 0 belongs to
    // Dot. The assertion also guards the indexing below.
    ASSERT_EQ(List.ScreenVertices.size(), 4u);
    // A channel is a byte: within half of one step.
    EXPECT_NEAR(List.ScreenVertices[0].Color.w / 255.0f, 0.5f * 0.4f * 0.5f, 0.5f / 255.0f);
    Panel.Owner().Find<CanvasGroup>()->SetEnabled(false);
    Draw();
    // Without the panel's 0.4, only the outer 0.5 and the dot's own 0.5 remain: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(List.ScreenVertices[0].Color.w / 255.0f, 0.25f, 0.5f / 255.0f) << "a disabled group counts for nothing";
}

TEST_F(ControlsTest, InspectionListsTheVisibleTextsAndEveryShownControl)
{
    Image& Buy = MakeBox(Screen, "BuySquad", {-200, -700}, {300, 150});
    Buy.Owner().Add<Button>();
    RectTransform& Price = MakeRect(Buy.Owner(), "Price", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Price.Owner().Add<Label>().Text = "450";
    Image& Fight = MakeBox(Screen, "Fight", {200, -700}, {300, 150});
    // A button that cannot be pressed is still listed, with bEnabled false. The Link slider below,
    // also not interactable, is left out altogether.
    Fight.Owner().Add<Button>().SetInteractable(false);
    RectTransform& Hidden = MakeRect(Screen, "Result", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Zero alpha on the group hides everything under it, so neither the Title text nor the Next
    // button may turn up in the snapshot.
    Hidden.Owner().Add<CanvasGroup>().Alpha = 0.0f;
    RectTransform& Title = MakeRect(Hidden.Owner(), "Title", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Title.Owner().Add<Label>().Text = "VICTORY!";
    MakeBox(Hidden.Owner(), "Next", {0, 0}, {100, 100}).Owner().Add<Button>();
    Object& Off = MakeBox(Screen, "Settings", {0, 0}, {100, 100}).Owner();
    Off.Add<Button>();
    Off.SetActive(false);
    Image& Link = MakeBox(Screen, "Link", {0, 200}, {300, 40});
    Link.Owner().Add<Slider>().SetInteractable(false);
    Image& Volume = MakeBox(Screen, "Volume", {0, 400}, {300, 40});
    Volume.Owner().Add<Slider>();
    SetWindow(540, 960);
    Draw();

    const UiSnapshot Shot = Ui.Inspect();
    EXPECT_EQ(Shot.Labels, (std::vector<std::string>{"450"}));
    ASSERT_EQ(Shot.Controls.size(), 3u) << "a gauge is not a control, a slider a finger can move is";
    EXPECT_EQ(Shot.Controls[0].Name, "BuySquad");
    // The 300 by 150 box measures 150 by 75 in this window, a scale of one half. Its centre is
    // therefore 100 left of 270 and 350 from 480, and taking off half the size gives the corner
    // (95, 92.5).
    UiTest::ExpectRect(Shot.Controls[0].Rect, {270 - 100 - 75, 480 - 350 - 37.5f, 150, 75});
    EXPECT_TRUE(Shot.Controls[0].bEnabled);
    EXPECT_EQ(Shot.Controls[1].Name, "Fight");
    EXPECT_FALSE(Shot.Controls[1].bEnabled);
    EXPECT_EQ(Shot.Controls[2].Name, "Volume");
}

TEST_F(ControlsTest, ScreenTweensMoveFadeFillAndSetValues)
{
    Image& Bar = MakeBox(Screen, "Bar", {0, 0}, {100, 20});
    Bar.Type = EImageType::Filled;
    Bar.FillAmount = 0.0f;
    Bar.Owner().Add<CanvasGroup>();
    Slider& S = Bar.Owner().Add<Slider>();
    int Heard = 0;
    S.EventOnValueChanged.Add(&Bar.Owner(), [&](float) { ++Heard; });
    RectTransform& Rect = *Bar.Owner().Find<RectTransform>();
    const float Seconds = 0.5f;
    Tween::AnchorMove(Ref<RectTransform>(&Rect), {300, -40}, Seconds);
    Image& Badge = MakeBox(Screen, "Badge", {0, 0}, {10, 10});
    Tween::Color(Ref<Graphic>(&Badge), {1, 0, 0, 1}, Seconds);
    // The two Fade overloads act on different values of the same object: this one on the alpha of
    // the image's Color, the next on the group's Alpha. They can run together without overwriting
    // each other.
    Tween::Fade(Ref<Graphic>(&Bar), 0.25f, Seconds);
    Tween::Fade(Ref<CanvasGroup>(Bar.Owner().Find<CanvasGroup>()), 0.5f, Seconds);
    Tween::Fill(Ref<Image>(&Bar), 1.0f, Seconds);
    Tween::Value(Ref<Slider>(&S), 1.0f, Seconds);
    // The frames have to cover the whole half second, because the checks below compare most end
    // values exactly.
    for (int I = 0; I < 40; ++I)
        Frame();
    EXPECT_EQ(Rect.AnchoredPosition, glm::vec2(300, -40));
    EXPECT_EQ(Badge.Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Bar.Color, glm::vec4(1, 1, 1, 0.25f));
    EXPECT_EQ(Bar.Owner().Find<CanvasGroup>()->Alpha, 0.5f);
    EXPECT_EQ(Bar.FillAmount, 1.0f);
    EXPECT_EQ(S.GetValue(), 1.0f);
    // More than one notification shows that the slider passed through values on its way instead of
    // jumping to the end.
    EXPECT_GT(Heard, 1);
    EXPECT_FALSE(Tween::Fade(Ref<Graphic>(), 1.0f, Seconds)) << "nothing to fade";
}

TEST(UiComponentTypesTest, ScreenComponentsAreReadByNameWithTheirFields)
{
    RegisterUiComponents();
    World TheWorld;
    Object& O = TheWorld.Create("Title");
    // An unknown name gives null. The assertion ends the test in that case, before the result for
    // Label is dereferenced below.
    for (const char* Name : {"RectTransform", "Canvas", "CanvasGroup", "SafeArea", "Image", "Label", "Button", "Toggle",
                             "Slider", "RowLayout", "ModelView", "PickShape"})
        ASSERT_NE(ComponentTypes::Find(Name), nullptr) << Name;

    const ComponentType& Type = *ComponentTypes::Find("Label");
    // The component is handled only through its base class here. The cast to Label further down is
    // valid because the type was found under that name.
    Component& Made = O.Attach(Type.Make());
    JsonReader Reader("title.json", true);
    const Json Fields = Json::parse(R"({"Text": "Уровень 9", "FontSize": 72, "HorizontalAlign": 0,
                                         "Color": {"x": 1, "y": 0.8, "z": 0.2, "w": 1}, "bRaycastTarget": true})");
    ASSERT_TRUE(Type.Read(Made, Fields, Reader)) << Reader.FirstError();
    const auto& L = static_cast<const Label&>(Made);
    EXPECT_EQ(L.Text, "Уровень 9");
    EXPECT_EQ(L.FontSize, 72.0f);
    EXPECT_EQ(L.HorizontalAlign, EHorizontalAlign::Left);
    EXPECT_TRUE(L.bRaycastTarget);
    EXPECT_FLOAT_EQ(L.Color.y, 0.8f);

    JsonReader Strict("title.json", true);
    // A field the type does not have fails the read, and the error carries its path in the JSON.
    EXPECT_FALSE(Type.Read(Made, Json::parse(R"({"Txt": "typo"})"), Strict));
    EXPECT_NE(Strict.FirstError().find("/Txt"), std::string::npos) << Strict.FirstError();
}

} // namespace
