// The settings panel on the shipped screens: opened by its button, closed by its close button once the fade
// ends, the leave button only in a fight, and the toggles as the sound manager and the haptics flag stand.

#include "ScreensWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/Audio.h"
#include "framework/locale/Locale.h"
#include "game/flow/GameInstance.h"
#include "game/screens/UISettingsPanel.h"

namespace
{
using namespace Kelvarn;

// Opens and closes the settings panel by its buttons and compares what it shows with the game's
// state and settings. The screens start first, either alone or after a start-up object with stored
// volumes, and that choice decides whether the toggles are tied to anything. The fades run on game
// time, so the tests step a fraction of a second before they look at the panel or its dimming.
class UISettingsPanelTest : public KelvarnTest::ScreensWorld
{
protected:
    UISettingsPanel& Panel() const { return *Root().Settings; }
    bool PanelShown() const { return Panel().Owner().IsActiveInHierarchy(); }
    // Depends on the panel too, as it asks for the whole hierarchy: a closed panel also answers
    // false, so it is meant to be read while the panel is open.
    bool LeaveShown() const { return Named("LeaveFight")->IsActiveInHierarchy(); }
    float DimAlpha() const { return Panel().Background->Color.w; }
};

TEST_F(UISettingsPanelTest, TheButtonOpensThePanelAndTheCloseButtonHidesItOnceTheFadeEnds)
{
    StartScreens();
    EXPECT_FALSE(PanelShown()) << "the panel starts hidden";
    // The alpha the fade has to return to, taken from the panel so that the test follows the
    // scene's own colour.
    const float ShownAlpha = Panel().BGDefaultColor.w;
    EXPECT_GT(ShownAlpha, 0.5f) << "the scene's dimming colour is kept";

    Tap("Settings");
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(LeaveShown()) << "no leave button on the board";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(DimAlpha(), ShownAlpha);
    EXPECT_TRUE(Named("SettingsPanel/Inner")->IsActiveInHierarchy());

    Tap("Close");
    // The two waits bracket the fade: at 0.1 s the panel must still be there, at 0.3 s it must be
    // gone.
    Seconds(0.1f);
    EXPECT_TRUE(PanelShown()) << "the fade is still running";
    Seconds(0.2f);
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(DimAlpha(), 0.0f);

    // The same opening and closing without the buttons, through the root's own call.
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
    // The panel was closed before this change, so the leave button has to be decided anew at the
    // next opening and not kept from the fight.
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
    // No listener is attached, so a press would reach no setting while there is no start-up object
    // behind it.
    EXPECT_EQ(Music.EventOnValueChanged.Count(), 0u);
    EXPECT_EQ(Panel().VibroToggle->EventOnValueChanged.Count(), 0u);
}

/// With the game's start-up object, its sound manager and its texts, as the loading scene leaves them.
class UISettingsPanelWithStartUpTest : public UISettingsPanelTest
{
protected:
    // The order matters: the volumes are stored before Init(), and the start-up object is complete
    // before the screens start, because the toggles take their state from it then.
    void StartWithVolumes(float InMusic, float InEffects)
    {
        Prefs->SetReal(Tamblo::Audio::BGMusicVolumeKey, InMusic);
        Prefs->SetReal(Tamblo::Audio::SoundVolumeKey, InEffects);
        Engine::Object& StartUp = W->Create("GameInstance");
        StartUp.Add<Tamblo::Locale>();
        StartUp.Add<Tamblo::Audio>().Init();
        StartUp.Add<GameInstance>();
        StartScreens();
    }
    float Music() const { return Tamblo::Audio::I()->BGMusicVolume(); }
    float Effects() const { return Tamblo::Audio::I()->SFXVolume(); }
};

TEST_F(UISettingsPanelWithStartUpTest, TheTogglesShowTheStoredVolumesAndLeaveThemAsTheyWere)
{
    StartWithVolumes(0.0f, 0.6f);
    EXPECT_FALSE(Panel().MusicToggle->IsOn());
    EXPECT_TRUE(Panel().SoundEffectsToggle->IsOn());
    EXPECT_TRUE(Panel().VibroToggle->IsOn()) << "vibration is on at every start";
    // Setting the toggles must not count as pressing them. A press writes 0 or 1, so an effects
    // volume still at 0.6 shows that nothing was written back.
    EXPECT_FLOAT_EQ(Music(), 0.0f);
    EXPECT_FLOAT_EQ(Effects(), 0.6f);
}

TEST_F(UISettingsPanelWithStartUpTest, EachToggleSwitchesItsSettingAsItIsPressed)
{
    StartWithVolumes(0.0f, 0.6f);
    Tap("Settings");
    Seconds(0.3f);

    Tap("Music");
    EXPECT_TRUE(Panel().MusicToggle->IsOn());
    EXPECT_FLOAT_EQ(Music(), 1.0f);
    Tap("Sounds");
    EXPECT_FLOAT_EQ(Effects(), 0.0f);
    Tap("Sounds");
    // Switching back on gives full volume; the earlier 0.6 is not restored.
    EXPECT_FLOAT_EQ(Effects(), 1.0f);
    Tap("Vibration");
    EXPECT_FALSE(GameInstance::I().bHapticEnabled);
    Tap("Vibration");
    EXPECT_TRUE(GameInstance::I().bHapticEnabled);
}

} // namespace
