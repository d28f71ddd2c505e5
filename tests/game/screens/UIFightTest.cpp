// The fight screen on the shipped screens: its elements come with the fight and go at its end, the level
// label, and the help button's showing and hiding.

#include "../ScreensWorld.h"

#include "framework/locale/Locale.h"
#include "game/fight/EFightResult.h"
#include "game/screens/fight/UIFight.h"
#include "game/screens/fight/UIFightHelpButton.h"

namespace
{
using namespace Kelvarn;

class UIFightTest : public KelvarnTest::ScreensWorld
{
protected:
    // The whole chain of parents counts, so an element that is active itself still reads as hidden
    // under an inactive one. The name must exist even then, because the result is used without a
    // null check.
    bool Shown(std::string_view InName) const { return Named(InName)->IsActiveInHierarchy(); }
    void StartFight()
    {
        StartScreens();
        TheGameMode::I().FightStatePlease();
        Settle();
        // The extra half second lets the opening animations finish before a test reads states or
        // positions.
        Seconds(0.5f);
    }
};

TEST_F(UIFightTest, TheFightsElementsComeWithItAndGoWhenItCompletes)
{
    StartScreens();
    EXPECT_FALSE(Shown("Safe/Fight/Top"));
    EXPECT_FALSE(Shown("Safe/Fight/Consumables"));
    EXPECT_FALSE(Shown("Safe/Fight/Help")) << "hidden from its first frame";

    TheGameMode::I().FightStatePlease();
    Settle();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Safe/Fight/Top"));
    EXPECT_TRUE(Shown("Safe/Fight/Consumables"));
    EXPECT_EQ(TextOf("Safe/Fight/Top/Level"),
              Tamblo::Locale::GetText("SID_LEVEL") + " " + std::to_string(Profile().CurrentLevelIndex()));

    // Only the completion event is raised and the game does not return to the merge state, so the
    // elements have to leave on the event alone.
    TheGameMode::I().EventOnFightComplete.Raise(EFightResult::LOSE);
    Seconds(0.5f);
    EXPECT_FALSE(Shown("Safe/Fight/Top"));
    EXPECT_FALSE(Shown("Safe/Fight/Consumables"));
}

TEST_F(UIFightTest, TheHelpButtonSlidesInOnceAndOutAgainOnRequest)
{
    StartFight();
    Root().ToggleFightHelpButton(true);
    Seconds(0.5f);
    ASSERT_TRUE(Shown("Safe/Fight/Help"));
    const glm::vec3 Settled = Named("Safe/Fight/Help")->Position();
    Root().ToggleFightHelpButton(true);
    // A single frame is enough: if the second request restarted the slide, the button would now be
    // away from the settled position, and the exact comparison would fail.
    Frames(1);
    EXPECT_EQ(Named("Safe/Fight/Help")->Position(), Settled)
        << "a shown button is not shown again from its hidden pose";

    Root().ToggleFightHelpButton(false);
    Seconds(0.5f);
    EXPECT_FALSE(Shown("Safe/Fight/Help"));
    Root().ToggleFightHelpButton(true);
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Safe/Fight/Help")) << "offered again after it went";
}

TEST_F(UIFightTest, TheSettingsShowTheLeaveButtonOnlyInAFight)
{
    StartScreens();
    Tap("Settings");
    Seconds(0.5f);
    EXPECT_FALSE(Shown("LeaveFight"));
    // The panel is closed before the fight begins, so that the next tap on Settings opens it anew
    // and the leave button is decided again.
    Tap("Close");
    Seconds(0.5f);

    TheGameMode::I().FightStatePlease();
    Settle();
    Tap("Settings");
    Seconds(0.5f);
    EXPECT_TRUE(Shown("LeaveFight"));
    Tap("LeaveFight");
    Seconds(0.5f);
    EXPECT_FALSE(Shown("SettingsPanel")) << "leaving closes the panel";
}

} // namespace
