/*
 * Steps a simulated world at 60 frames a second and checks how UI elements, a loading overlay,
 * popup messages and panels move, fade, activate and report back. The fixtures register the
 * component types, and small builders assemble the object trees in code or from JSON templates. A
 * test calls show or hide, reads the state that must change at once, then runs a little less and a
 * little more than the expected duration to pin down when the animation ends. Timings are
 * therefore tied to the components' durations: changing one of those means changing the run
 * lengths here.
 */
#include "ContentFolder.h"
#include "FrameworkWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/BigPanel.h"
#include "framework/ui/PanelTypes.h"
#include "framework/ui/PopupPanel.h"
#include "framework/ui/UILoaderBetween.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPopUps.h"
#include "framework/ui/UIPopupMessage.h"
#include "framework/ui/UIShowHideElement.h"

namespace
{
using namespace Tamblo;

constexpr float Frame = 1.0f / 60;

class PanelsTest : public TambloTest::FrameworkWorld
{
protected:
    void SetUp() override
    {
        FrameworkWorld::SetUp();
        Engine::RegisterUiComponents();
        RegisterPanelTypes();
    }
    void Run(float InSeconds)
    {
        // The small slack absorbs float rounding in the summed frames, so a whole number of frames
        // does not gain an extra one. Run(Frame) steps once, as 1/60 is no longer below 1/60 -
        // 0.0001, and Run(0.35f) steps 21 times.
        for (float T = 0.0f; T < InSeconds - 1e-4f; T += Frame)
            W->Step(Frame);
    }
    // Builds an element whose hidden and shown ends differ in both position and scale, whichever
    // of the two it animates. Its duration stays at the component's default, which the tests
    // bracket between 0.2 and 0.35 seconds.
    UIShowHideElement& Element(bool bInMove, bool bInScale)
    {
        Engine::Object& Made = W->Create("Element");
        Made.Add<Engine::RectTransform>();
        auto& SHE = Made.Add<UIShowHideElement>();
        SHE.bMove = bInMove;
        SHE.bScale = bInScale;
        SHE.HiddenPosition = {0.0f, -500.0f};
        SHE.ShownPosition = {0.0f, 100.0f};
        SHE.HiddenScale = glm::vec3(0.0f);
        SHE.ShownScale = glm::vec3(1.0f);
        return SHE;
    }
    static glm::vec2 PositionOf(const UIShowHideElement& InSHE)
    {
        return InSHE.Owner().Find<Engine::RectTransform>()->AnchoredPosition;
    }
};

TEST_F(PanelsTest, AnElementThatNeitherMovesNorScalesOnlyActivates)
{
    UIShowHideElement& SHE = Element(false, false);
    SHE.Owner().SetActive(false);
    SHE.Show(true);
    EXPECT_TRUE(SHE.Owner().IsActiveSelf());
    // With nothing to animate, the hide does not deactivate the object either, even after a full
    // second.
    SHE.Hide(true);
    Run(1.0f);
    EXPECT_TRUE(SHE.Owner().IsActiveSelf());
}

TEST_F(PanelsTest, ShowRestartsFromHiddenOnlyWhenAskedAndRunsOnUnscaledTime)
{
    UIShowHideElement& SHE = Element(true, false);
    W->SetTimeScale(0.0f);
    // Starts at 40, which is neither the hidden -500 nor the shown 100, so a jump to either end
    // would be noticed.
    SHE.Owner().Find<Engine::RectTransform>()->AnchoredPosition = {0.0f, 40.0f};
    SHE.Show(false);
    EXPECT_EQ(PositionOf(SHE), glm::vec2(0.0f, 40.0f));
    Run(0.35f);
    EXPECT_EQ(PositionOf(SHE), SHE.ShownPosition) << "game time stands still, the element does not";
    // Asking for a restart puts the element at its hidden position within the call, before a frame
    // has run.
    SHE.Show(true);
    EXPECT_EQ(PositionOf(SHE), SHE.HiddenPosition);
}

TEST_F(PanelsTest, HideDeactivatesAfterItsTweenUnlessAShowStopsIt)
{
    UIShowHideElement& SHE = Element(true, true);
    // The argument makes the hide start from the shown end, so the position snaps there although
    // the element was never shown.
    SHE.Hide(true);
    EXPECT_EQ(PositionOf(SHE), SHE.ShownPosition);
    Run(0.2f);
    EXPECT_TRUE(SHE.Owner().IsActiveSelf());
    Run(0.15f);
    EXPECT_FALSE(SHE.Owner().IsActiveSelf());
    EXPECT_EQ(SHE.Owner().LocalScale, glm::vec3(0.0f));

    SHE.Show(true);
    Run(0.35f);
    // The hide is interrupted 0.1 seconds in. The following 0.5 seconds outlast what was left of
    // it, so a deactivation still pending from the stopped hide would show up.
    SHE.Hide(false);
    Run(0.1f);
    SHE.Show(false);
    Run(0.5f);
    EXPECT_TRUE(SHE.Owner().IsActiveSelf()) << "the show stopped the hide";
    EXPECT_EQ(PositionOf(SHE), SHE.ShownPosition);

    SHE.bDisableAfterHide = false;
    SHE.Hide(false);
    Run(0.5f);
    EXPECT_TRUE(SHE.Owner().IsActiveSelf());
}

TEST_F(PanelsTest, AHidingElementTakesNoPressesUntilItIsShownAgain)
{
    UIShowHideElement& SHE = Element(true, false);
    // Keeps the object active after the hide, so that the refused presses come from the hidden
    // state and not from an inactive parent.
    SHE.bDisableAfterHide = false;
    Engine::Object& Child = W->Create("Press", &SHE.Owner());
    Child.Add<Engine::RectTransform>();
    const auto& Press = Child.Add<Engine::Button>();
    SHE.Show(true);
    EXPECT_TRUE(Press.IsInteractable());
    SHE.Hide(false);
    EXPECT_FALSE(Press.IsInteractable()) << "a control sliding away is already gone";
    Run(0.5f);
    EXPECT_FALSE(Press.IsInteractable());
    SHE.Show(false);
    EXPECT_TRUE(Press.IsInteractable());
    // Hide and show follow each other without a frame between them, so the presses must be given
    // back by the call itself and not by a finished tween.
    SHE.Hide(false);
    SHE.Show(false);
    EXPECT_TRUE(Press.IsInteractable()) << "a show during the hide gives the presses back";
}

// Plain pointers to components that live in the world's objects. They are good for the world they
// were built in, so a test that starts a new world has to build a new overlay.
struct Overlay
{
    UILoaderBetween* Loader = nullptr;
    Engine::Image* Shown = nullptr;
    Engine::Image* Off = nullptr;
};

Overlay MakeOverlay(Engine::World& InWorld)
{
    Engine::Object& Root = InWorld.Create("Loader");
    // A root created after the loader, so that the loader is not last to begin with and the check
    // on the root order proves that Show moved it.
    InWorld.Create("AfterLoader");
    Overlay Made;
    Made.Loader = &Root.Add<UILoaderBetween>();
    Made.Shown = &InWorld.Create("Shown", &Root).Add<Engine::Image>();
    Engine::Object& OffObject = InWorld.Create("Off", &Root);
    Made.Off = &OffObject.Add<Engine::Image>();
    // One image is active and one is not, because the fade in and the fade out treat inactive
    // images differently.
    OffObject.SetActive(false);
    Made.Loader->LoaderBcgrImages = {Engine::Ref<Engine::Image>(Made.Shown), Engine::Ref<Engine::Image>(Made.Off)};
    Made.Loader->NormalObject = Engine::Ref<Engine::Object>(InWorld.Create("Normal", &Root));
    Made.Loader->HintObject = Engine::Ref<Engine::Object>(InWorld.Create("Hint", &Root));
    return Made;
}

TEST_F(PanelsTest, TheLoaderFadesForHalfASecondUnlessTheDesignerSaysOtherwise)
{
    for (float Designer : {UILoaderBetween::UnsetTime, 1.0f})
    {
        SCOPED_TRACE(Designer);
        // Both passes need a new world, since the first leaves its own loader, already hidden,
        // among the roots.
        StartWorld();
        Overlay O = MakeOverlay(*W);
        O.Loader->timeToShowHide = Designer;
        // The unset time is negative and must turn into 0.5 seconds, while a designer's 1.0 is
        // kept.
        const float Expected = Designer < 0.0f ? 0.5f : 1.0f;
        // A value that is neither end of a fade, so any write to the inactive image can be seen.
        O.Off->Color.w = 0.3f;
        int Finished = 0;
        O.Loader->Show([&Finished] { ++Finished; }, true);
        EXPECT_EQ(O.Loader->timeToShowHide, Expected);
        EXPECT_FALSE(O.Loader->NormalObject->IsActiveSelf());
        EXPECT_TRUE(O.Loader->HintObject->IsActiveSelf());
        EXPECT_EQ(W->Roots().back(), &O.Loader->Owner()) << "drawn above its siblings";
        EXPECT_EQ(O.Shown->Color.w, 0.0f);
        // Stops 0.05 seconds short of the end and then runs 0.1 more, which places the callback
        // inside that window: between 0.45 and 0.55 seconds for the unset time.
        Run(Expected - 0.05f);
        EXPECT_EQ(Finished, 0);
        Run(0.1f);
        EXPECT_EQ(Finished, 1);
        EXPECT_EQ(O.Shown->Color.w, 1.0f);
        EXPECT_EQ(O.Off->Color.w, 0.3f) << "an inactive image is left alone by the fade in";
        EXPECT_TRUE(O.Loader->Owner().IsActiveSelf());

        // Starts as true so that the check below also fails if the callback is never called. The
        // loader has to be inactive by the time the callback runs.
        bool bActiveAtFinish = true;
        O.Loader->Hide([&] { bActiveAtFinish = O.Loader->Owner().IsActiveSelf(); }, false);
        // Unlike the fade in, the hide includes the inactive image and sets it to full alpha
        // before fading, hence 1.0 here instead of 0.3.
        EXPECT_EQ(O.Off->Color.w, 1.0f);
        Run(Expected + 0.05f);
        EXPECT_FALSE(bActiveAtFinish);
        EXPECT_EQ(O.Off->Color.w, 0.0f);
        EXPECT_EQ(O.Shown->Color.w, 0.0f);
    }
}

TEST_F(PanelsTest, ShowHideOverlayActsBetweenTheFadesOnGameTime)
{
    Overlay O = MakeOverlay(*W);
    W->SetTimeScale(0.5f);
    int Acted = 0;
    O.Loader->ShowHideOverlay([&Acted] { ++Acted; }, false);
    Run(0.95f);
    EXPECT_EQ(Acted, 0) << "half a second of game time takes a second here";
    Run(0.1f);
    EXPECT_EQ(Acted, 1);
    EXPECT_TRUE(O.Loader->Owner().IsActiveSelf());
    // The fade out also takes a second of frames at half speed, so it ends about two seconds after
    // the start, inside this run.
    Run(1.0f);
    EXPECT_FALSE(O.Loader->Owner().IsActiveSelf());
}

// Adds a content folder with two templates: one whose root carries a popup message and one with no
// components at all. The message's references are written as child paths, Body for the sliding
// element and Body/Text for the label.
class PopUpsTest : public PanelsTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it creates the world and registers the component types that the
        // popup template names.
        PanelsTest::SetUp();
        Content.Write("catalogue.json", R"({"Popup.prefab":"Popup.json","Plain.prefab":"Plain.json"})");
        Content.Write("Popup.json", R"({"Name":"Popup","Components":{"UIPopupMessage":{"Description":"Body/Text",
            "SHE":"Body"}},"Children":[{"Name":"Body","Components":{"RectTransform":{},"UIShowHideElement":{
            "bMove":true,"HiddenPosition":[0,-100],"Duration":0.2}},"Children":[{"Name":"Text","Components":{
            "RectTransform":{},"Label":{}}}]}]})");
        Content.Write("Plain.json", R"({"Name":"Plain"})");
        Engine::Catalogue::Install(*W, Content.Root);
        Engine::Object& Spawner = W->Create("Popups");
        PopUps = &Spawner.Add<UIPopUps>();
        PopUps->InfoPanelRef = Engine::TemplateRef("Popup.prefab");
    }
    // Looks at the sliding body, not at the popup's root, because the body is what the hide
    // deactivates.
    static bool IsUp(const Engine::Ref<UIPopupMessage>& InPopup) { return InPopup->SHE->Owner().IsActiveSelf(); }
    static std::string TextOf(const Engine::Ref<UIPopupMessage>& InPopup) { return InPopup->Description->Text; }

    TambloTest::ContentFolder Content;
    UIPopUps* PopUps = nullptr;
};

TEST_F(PopUpsTest, ThreePopupsAreMadeThenTheOldestIsReusedAboveTheOthers)
{
    for (const char* Text : {"one", "two", "three"})
    {
        PopUps->ShowInfoPanel(Text);
        // A new popup needs a frame before it is in the list, whereas a reused one takes its text
        // within the call.
        Run(Frame);
    }
    ASSERT_EQ(PopUps->InfoPanels.size(), 3u);
    // Copies the list in its order of creation, since reusing a popup moves it to the back of
    // InfoPanels.
    const std::vector<Engine::Ref<UIPopupMessage>> Made(PopUps->InfoPanels.begin(), PopUps->InfoPanels.end());
    EXPECT_EQ(TextOf(Made[0]), "one");

    PopUps->ShowInfoPanel("four");
    EXPECT_EQ(TextOf(Made[0]), "four") << "reused at once, nothing is loaded";
    EXPECT_EQ(PopUps->Owner().Children().back(), &Made[0]->Owner());
    EXPECT_EQ(PopUps->InfoPanels.back(), Made[0]);
    // After "four" the order is two, three, four, so the oldest is now the second popup made.
    PopUps->ShowInfoPanel("five");
    EXPECT_EQ(TextOf(Made[1]), "five");
    Run(Frame);
    EXPECT_EQ(PopUps->Owner().Children().size(), 3u);
}

TEST_F(PopUpsTest, AMessageLivesOnePointTwoSecondsAfterItsLastText)
{
    PopUps->ShowInfoPanel("first");
    Run(Frame);
    ASSERT_EQ(PopUps->InfoPanels.size(), 1u);
    const Engine::Ref<UIPopupMessage> Popup = PopUps->InfoPanels.front();
    Run(0.6f);
    Popup->Show(std::string("again"));
    // This is 1.7 seconds after the first text. Without a restarted countdown the popup would have
    // gone at 1.4, which is 1.2 of life plus 0.2 of hiding.
    Run(1.1f);
    EXPECT_TRUE(IsUp(Popup));
    EXPECT_EQ(TextOf(Popup), "again");
    // Brings the time since the second text to 1.5 seconds, just past the 1.4 at which the hide
    // ends.
    Run(0.15f + 0.25f);
    EXPECT_FALSE(IsUp(Popup)) << "hidden 1.2 s after the second text, then its 0.2 s hide";
}

TEST_F(PopUpsTest, ATemplateWithoutAMessageShowsNothing)
{
    PopUps->InfoPanelRef = Engine::TemplateRef("Plain.prefab");
    PopUps->ShowInfoPanel("lost");
    Run(2 * Frame);
    EXPECT_TRUE(PopUps->InfoPanels.empty());
}

struct Popup
{
    PopupPanel* Panel = nullptr;
    Engine::Image* Background = nullptr;
};

// Builds a panel with a background and an inner group, and leaves the root inactive so that Show
// has to activate it. Without bInScalable the panel's ScalableRect stays unset, a setup the panel
// must also cope with.
Popup MakePopup(Engine::World& InWorld, bool bInDeleteOnClose, bool bInScalable)
{
    Engine::Object& Root = InWorld.Create("Popup");
    Popup Made;
    Made.Panel = &Root.Add<PopupPanel>();
    Made.Panel->bDeleteOnClose = bInDeleteOnClose;
    Made.Background = &InWorld.Create("Background", &Root).Add<Engine::Image>();
    Made.Panel->Background = Engine::Ref<Engine::Image>(Made.Background);
    Engine::Object& Inner = InWorld.Create("Inner", &Root);
    Made.Panel->InnerCGroup = Engine::Ref<Engine::CanvasGroup>(&Inner.Add<Engine::CanvasGroup>());
    if (bInScalable)
        Made.Panel->ScalableRect = Engine::Ref<Engine::RectTransform>(&Inner.Add<Engine::RectTransform>());
    Root.SetActive(false);
    return Made;
}

TEST_F(PanelsTest, APanelTakesShowAndCloseOnlyWhenIdle)
{
    for (bool bScalable : {false, true})
    {
        SCOPED_TRACE(bScalable);
        Popup P = MakePopup(*W, false, bScalable);
        P.Panel->Show();
        EXPECT_TRUE(P.Panel->Owner().IsActiveSelf());
        // The content takes no pointer input until the show has finished.
        EXPECT_FALSE(P.Panel->InnerCGroup->bBlocksRaycasts);
        P.Panel->Close();
        EXPECT_FALSE(P.Panel->IsClosing()) << "a close while showing is ignored";
        Run(0.55f);
        EXPECT_FALSE(P.Panel->IsShowing());
        EXPECT_TRUE(P.Panel->InnerCGroup->bBlocksRaycasts);
        EXPECT_NEAR(P.Background->Color.w, 0.82f, 1e-5f);

        P.Panel->Close();
        EXPECT_TRUE(P.Panel->IsClosing());
        P.Panel->Show();
        EXPECT_FALSE(P.Panel->IsShowing()) << "a show while closing is ignored";
        Run(0.65f);
        EXPECT_FALSE(P.Panel->IsClosing());
        EXPECT_FALSE(P.Panel->Owner().IsActiveSelf()) << "kept, deactivated";
        P.Panel->Show();
        EXPECT_TRUE(P.Panel->Owner().IsActiveSelf());
    }
}

TEST_F(PanelsTest, APopupDeletedOnCloseIsGoneAfterItsBackgroundFade)
{
    Popup P = MakePopup(*W, true, true);
    // A Ref turns false once its object is destroyed, so it can be tested after the deletion, when
    // P.Panel would dangle.
    const Engine::Ref<Engine::Object> Root(P.Panel->Owner());
    P.Panel->Show();
    Run(0.55f);
    P.Panel->Close();
    // The object must outlive 0.55 seconds of closing and be gone by 0.65, so the deletion waits
    // for the fade.
    Run(0.55f);
    EXPECT_TRUE(Root);
    Run(0.1f);
    EXPECT_FALSE(Root);
}

TEST_F(PanelsTest, TheStackClosesItsTopAndEmptiesAsClosesFinish)
{
    UIManager& Manager = UIManager::I();
    // Closing the top of an empty stack must do nothing.
    Manager.CloseTopPanel(true);
    EXPECT_TRUE(Manager.GetPanels().empty());

    Popup First = MakePopup(*W, false, false);
    Popup Second = MakePopup(*W, true, false);
    std::vector<std::string> Heard;
    // Both panels are named "Popup", so the names cannot tell them apart and the test compares
    // just the number of reports.
    Manager.PanelFinishCloseEvent.Add(nullptr, [&Heard](IPanel& InP) { Heard.push_back(InP.GetPanelObject().Name()); });
    Manager.ShowPanel(*First.Panel);
    Manager.ShowPanel(*Second.Panel);
    Run(0.55f);
    Manager.CloseTopPanel(false);
    EXPECT_TRUE(Second.Panel->IsClosing());
    EXPECT_FALSE(First.Panel->IsClosing());
    // Second is already closing when this asks again. It must still be reported once, giving two
    // reports in total.
    Manager.CloseAll();
    EXPECT_EQ(Manager.GetPanels().size(), 2u) << "panels leave only when their close finishes";
    Run(0.65f);
    EXPECT_TRUE(Manager.GetPanels().empty());
    EXPECT_EQ(Heard.size(), 2u);
}

TEST_F(PanelsTest, ABigPanelFadesItsGroupAndStaysActive)
{
    Engine::Object& Root = W->Create("Big");
    auto& Big = Root.Add<BigPanel>();
    Big.CGroup = Engine::Ref<Engine::CanvasGroup>(&Root.Add<Engine::CanvasGroup>());
    Big.Show();
    EXPECT_EQ(Big.CGroup->Alpha, 0.0f);
    Run(0.45f);
    EXPECT_FALSE(Big.IsShowing());
    EXPECT_EQ(Big.CGroup->Alpha, 1.0f);
    Big.Close();
    Run(0.45f);
    EXPECT_FALSE(Big.IsClosing());
    EXPECT_EQ(Big.CGroup->Alpha, 0.0f);
    // A popup panel deactivates or deletes its object on close, but a big panel is left active at
    // zero alpha.
    EXPECT_TRUE(Root.IsActiveSelf());
}

} // namespace
