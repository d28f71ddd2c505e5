// The screen root on the shipped screens: the currency counter in step with the inventory, the screens
// following the game's states, the loading overlay, pop-up messages, the count-up service and the fly-in.

#include "ScreensWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "framework/ui/UILoaderBetween.h"
#include "framework/ui/UIPopupMessage.h"
#include "framework/ui/UIResVFX.h"
#include "framework/ui/UIResVFXBunchAsync.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/fight/EFightResult.h"
#include "game/screens/UIResourceView.h"
#include "game/screens/lobby/UIConsumables.h"
#include "game/screens/lobby/UIMerge.h"

namespace
{
using namespace Kelvarn;

// Runs the shipped screens as a whole and checks that they follow the inventory and the game's
// states. Most tests start the screens, cause one change through the profile, the game mode or the
// screen root, step enough time for the fades, and then look at named objects or the counter's
// label. Stars, pop-ups and the loading overlay are searched for in the world by type.
class UITest : public KelvarnTest::ScreensWorld
{
protected:
    std::string Counter() const { return TextOf("ResPanel/Amount"); }
    bool Shown(std::string_view InName) const { return Named(InName)->IsActiveInHierarchy(); }
};

TEST_F(UITest, TheCounterShowsEveryChangeOfTheSoftCurrencyAtOnce)
{
    StartScreens();
    EXPECT_EQ(Counter(), std::to_string(Coins()));

    Profile().AddItem(Tamblo::Item("Resource", "SOFT", 250, 0));
    // Read without stepping a frame, so the counter has to be told by the inventory change and not
    // by a later update.
    EXPECT_EQ(Counter(), std::to_string(Coins()));
    ASSERT_TRUE(Profile().RemoveItem(Tamblo::Item("Resource", "SOFT", 100, 0)));
    EXPECT_EQ(Counter(), std::to_string(Coins()));

    const std::string Before = Counter();
    Profile().AddItem(Tamblo::Item("Consumable", "HEAL", 3, 0));
    EXPECT_EQ(Counter(), Before) << "other items are not the counter's";

    // The 50 coins added next do enter the inventory, but the label keeps its old number because
    // the root no longer listens.
    Root().EndPlay();
    Profile().AddItem(Tamblo::Item("Resource", "SOFT", 50, 0));
    EXPECT_EQ(Counter(), Before) << "an ended screen root hears nothing";
}

TEST_F(UITest, TheLoadingOverlayCoversTheStartAndFadesOutWhenTheBoardIsReady)
{
    // The scene is brought up directly so that the overlay can be seen before the game mode has
    // entered a state.
    Instantiate("Screens.json");
    const Tamblo::UILoaderBetween* Overlay = W->FindFirst<Tamblo::UILoaderBetween>(true);
    ASSERT_NE(Overlay, nullptr);
    EXPECT_TRUE(Overlay->Owner().IsActiveInHierarchy());
    // Exist() is asked first because the game mode may not be there in the first frames.
    ASSERT_TRUE(FramesUntil([] { return TheGameMode::Exist() && TheGameMode::I().CurrentStateCTR; }));
    EXPECT_EQ(Root().LoaderOverlay(), Overlay);
    Seconds(0.7f);
    EXPECT_FALSE(Overlay->Owner().IsActiveInHierarchy());
}

TEST_F(UITest, TheMergeScreenShowsOnTheBoardAndAFightHidesItAndTheCurrencyPanel)
{
    StartScreens();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("BottomBar"));
    EXPECT_TRUE(Shown("ResPanel")) << "the currency panel starts shown";

    TheGameMode::I().FightStatePlease();
    Settle();
    Seconds(0.5f);
    EXPECT_FALSE(Shown("BottomBar"));
    EXPECT_FALSE(Shown("ResPanel"));

    // The game is still in its fight state here, so it is the end panel that brings the currency
    // back, not the return to the board.
    Root().ShowFightEndPanel(Tamblo::Item("Resource", "SOFT", 300, 0), EFightResult::WIN);
    Seconds(0.5f);
    EXPECT_TRUE(Shown("ResPanel"));

    TheGameMode::I().MergeStatePlease();
    Settle();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("BottomBar"));
    EXPECT_TRUE(Shown("ResPanel")) << "it stays through the return to the board";
}

TEST_F(UITest, APopUpMessageShowsItsTextAndGoesAway)
{
    StartScreens();
    Root().ShowPopupMessage("No room on the board!");
    // The message does not appear within the call, so a few frames are allowed; a further one
    // follows so that it has begun to show before its parts are read.
    ASSERT_TRUE(FramesUntil([this] { return W->FindFirst<Tamblo::UIPopupMessage>(true) != nullptr; }, 10));
    Frames(1);
    const Tamblo::UIPopupMessage& Popup = *W->FindFirst<Tamblo::UIPopupMessage>(true);
    EXPECT_TRUE(Popup.Owner().IsChildOf(Root().Owner()));
    EXPECT_EQ(Popup.Description->Text, "No room on the board!");
    EXPECT_TRUE(Popup.SHE->Owner().IsActiveInHierarchy());
    Seconds(1.8f);
    // Read through the reference taken above, so the message has to be hidden by now but must
    // still exist.
    EXPECT_FALSE(Popup.SHE->Owner().IsActiveInHierarchy());
}

TEST_F(UITest, TheCountUpServiceCountsOnlyTheSoftCurrency)
{
    StartScreens();
    const std::string Before = Counter();
    // Near misses on either half of the key: the right id under two wrong types, and the right
    // type with a wrong id. Matching on only one of them would move the counter.
    const Tamblo::Item Others[] = {Tamblo::Item("Consumable", "SOFT", 5, 0), Tamblo::Item("Resource", "HARD", 5, 0),
                                   Tamblo::Item("Unit", "SOFT", 5, 0)};
    for (const Tamblo::Item& Other : Others)
    {
        // No wait is needed: an accepted count-up would show its first step, 900 / 3 = 300, before
        // the call returns.
        Root().AnimRess(&Other, 0, 900, 3, 0.3f);
        EXPECT_EQ(Counter(), Before) << Other.ToString();
    }
    Root().AnimRess(nullptr, 0, 900, 3, 0.3f);
    EXPECT_EQ(Counter(), Before);

    const Tamblo::Item Soft("Resource", "SOFT", 900, 0);
    Root().AnimRess(&Soft, 0, 900, 3, 0.3f);
    EXPECT_EQ(Counter(), "300");
    // Three waits of 0.1 s end at 0.3 s, so 0.4 s is past the last step.
    Seconds(0.4f);
    EXPECT_EQ(Counter(), "900");
    EXPECT_TRUE(W->FindAll<Tamblo::UIResVFX>(true).empty()) << "the root's count-up asks for no fly-in";
}

TEST_F(UITest, AResourceFlyInLandsOnTheCounterAndAConsumableOnItsSlot)
{
    StartScreens();
    Seconds(0.5f);
    // Steps until every star has landed; whether InTarget was punched meanwhile.
    const auto LandsOn = [this](const Engine::Object& InTarget)
    {
        // A punch swings back to scale 1, so it has to be caught on the frame it happens and
        // remembered.
        bool bPunched = false;
        for (int Frame = 0; Frame < 300 && !W->FindAll<Tamblo::UIResVFX>(true).empty(); ++Frame)
        {
            Frames(1);
            bPunched = bPunched || InTarget.LocalScale != glm::vec3(1.0f);
        }
        // The loop also ends at its limit of 300 frames, so the empty world has to be confirmed
        // separately.
        EXPECT_TRUE(W->FindAll<Tamblo::UIResVFX>(true).empty()) << "every star landed";
        return bPunched;
    };

    static_cast<void>(Root().ShowResVFX(Tamblo::Item("Resource", "SOFT", 3, 0), glm::vec3(540.0f, 900.0f, 0.0f)));
    // One star flies for each unit of this amount, three here and two for the consumable below.
    ASSERT_TRUE(FramesUntil([this] { return W->FindAll<Tamblo::UIResVFX>(true).size() == 3; }, 30));
    const Tamblo::UIResVFXBunchAsync& Bunch = *W->FindFirst<Tamblo::UIResVFXBunchAsync>(true);
    EXPECT_EQ(Bunch.Owner().Parent(), &Root().Owner());
    EXPECT_EQ(Bunch.Owner().Position(), glm::vec3(540.0f, 900.0f, 0.0f));
    EXPECT_TRUE(LandsOn(*Named("ResPanel"))) << "the stars landed on the counter";

    static_cast<void>(Root().ShowResVFX(Tamblo::Item("Consumable", "HEAL", 2, 0), glm::vec3(540.0f, 900.0f, 0.0f)));
    // The first flight must have ended before this: a star left over from it would upset the count
    // of two.
    ASSERT_TRUE(FramesUntil([this] { return W->FindAll<Tamblo::UIResVFX>(true).size() == 2; }, 30));
    EXPECT_TRUE(LandsOn(Root().Merge->CONSUMS()->GetConsumTransform("HEAL"))) << "the stars landed on the slot";
}

TEST_F(UITest, TheDebugButtonShowsTheItemItAddsAndAddsItOnEveryPress)
{
    StartScreens();
    Engine::Catalogue& Content = *W->Service<Engine::Catalogue>();
    Engine::Object* Made = Content.InstantiateNow(
        *Content.LoadTemplate("Assets/_Kelvarn/Prefabs/UI/UIDEBUG_AddItemButton.prefab"), Named("Safe"));
    ASSERT_NE(Made, nullptr);
    // The button needs these frames to start before its label holds the amount.
    Frames(2);
    EXPECT_EQ(TextOf("UIDEBUG_AddItemButton/Item/Amount"), "1000");
    const int Before = Coins();

    // Pressed twice to show that the button is not used up: 2 x 1000 coins are expected.
    Tap(*Made);
    Tap(*Made);
    EXPECT_EQ(Coins(), Before + 2000);
    EXPECT_EQ(Counter(), std::to_string(Before + 2000)) << "the currency counter heard it";
}

TEST_F(UITest, EveryControlIsLargeEnoughForAFingerFrom9By21To3By4)
{
    StartScreens();
    Tap("Settings");
    Seconds(0.3f);
    // The narrowest shape, the reference shape at half its size, and the widest.
    for (const glm::ivec2 Frame : {glm::ivec2(1080, 2520), glm::ivec2(540, 960), glm::ivec2(1440, 1920)})
    {
        KelvarnApp::SetFrameSize(*W, Frame, 1.0f);
        // The controls take their new places only when a frame has run at the new size.
        Frames(1);
        // Window pixels to one unit of the 1080 x 1920 layout. At 540 x 960 this is 0.5, so the
        // 129 units asked for below are 64.5 pixels there.
        const float Unit = Engine::Canvas::ScaleFor({1080.0f, 1920.0f}, Frame.x, Frame.y);
        const Engine::UiSnapshot Shown = W->Service<Engine::UiSystem>()->Inspect();
        // An empty list would pass the loop below without checking anything.
        EXPECT_GE(Shown.Controls.size(), 5u);
        for (const Engine::UiSnapshot::Control& C : Shown.Controls)
        {
            // A slider that only shows a value, as the reward road's links do, takes no finger.
            const Engine::Object* Holder = Named(C.Name);
            // A control's name may lead to no object; it is then measured like the others.
            const Engine::Slider* Gauge = Holder ? Holder->Find<Engine::Slider>() : nullptr;
            if (Gauge && !Gauge->IsInteractable())
                continue;
            EXPECT_GE(C.Rect.z / Unit, 129.0f) << C.Name << " at " << Frame.x << "x" << Frame.y;
            EXPECT_GE(C.Rect.w / Unit, 129.0f) << C.Name << " at " << Frame.x << "x" << Frame.y;
            // The rectangle holds the left edge in x and the width in z, both in pixels. Half a
            // pixel of slack on either side allows for rounding.
            EXPECT_GE(C.Rect.x, -0.5f) << C.Name << " is inside the window";
            EXPECT_LE(C.Rect.x + C.Rect.z, Frame.x + 0.5f) << C.Name << " is inside the window";
        }
    }
}

} // namespace
