// The settings panel on the shipped screens: opened by its button, closed by its close button once the fade
// ends, the leave button only in a fight, and the toggles as the sound manager and the haptics flag stand.

#include "ScreensWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/screens/UISettingsPanel.h"

namespace
{
using namespace Kelvarn;

class UISettingsPanelTest : public KelvarnTest::ScreensWorld
{
protected:
    UISettingsPanel& Panel() const { return *Root().Settings; }
    bool PanelShown() const { return Panel().Owner().IsActiveInHierarchy(); }
    bool LeaveShown() const { return Named("LeaveFight")->IsActiveInHierarchy(); }
    float DimAlpha() const { return Panel().Background->Color.w; }
};

TEST_F(UISettingsPanelTest, TheButtonOpensThePanelAndTheCloseButtonHidesItOnceTheFadeEnds)
{
    StartScreens();
    EXPECT_FALSE(PanelShown()) << "the panel starts hidden";
    const float ShownAlpha = Panel().BGDefaultColor.w;
    EXPECT_GT(ShownAlpha, 0.5f) << "the scene's dimming colour is kept";

    Tap("Settings");
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(LeaveShown()) << "no leave button on the board";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(DimAlpha(), ShownAlpha);
    EXPECT_TRUE(Named("SettingsPanel/Inner")->IsActiveInHierarchy());

    Tap("Close");
    Seconds(0.1f);
    EXPECT_TRUE(PanelShown()) << "the fade is still running";
    Seconds(0.2f);
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(DimAlpha(), 0.0f);

    Root().ToggleSettings(true);
    EXPECT_TRUE(PanelShown());
    Root().ToggleSettings(false);
    Seconds(0.3f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(UISettingsPanelTest, InAFightThePanelShowsTheLeaveButton)
{
    StartScreens();
    TheGameMode::I().FightStatePlease();
    Settle();
    Tap("Settings");
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(LeaveShown());

    Tap("Close");
    Seconds(0.3f);
    TheGameMode::I().MergeStatePlease();
    Settle();
    Tap("Settings");
    EXPECT_FALSE(LeaveShown());
}

TEST_F(UISettingsPanelTest, WithoutTheStartUpObjectTheTogglesAreLeftAsTheSceneSetsThem)
{
    StartScreens();
    const Engine::Toggle& Music = *Panel().MusicToggle;
    EXPECT_TRUE(Music.IsOn());
    EXPECT_EQ(Music.EventOnValueChanged.Count(), 0u);
    EXPECT_EQ(Panel().VibroToggle->EventOnValueChanged.Count(), 0u);
}

} // namespace
