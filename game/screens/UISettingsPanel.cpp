/*
 * Opens and closes the settings panel, holds a running fight paused meanwhile, and passes toggle
 * changes on to the sound manager and the haptics flag. BeginPlay has to run before Show, because
 * it stores the colour that Show fades to. Hide only starts the closing; OnHidden finishes it once
 * the background fade is over.
 */
#include "game/screens/UISettingsPanel.h"

#include "engine/core/JsonFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "framework/audio/Audio.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/flow/GameInstance.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/PanelFade.h"

namespace Kelvarn
{

void UISettingsPanel::Describe(Engine::Fields<UISettingsPanel>& InFields)
{
    InFields.Add("Background", &UISettingsPanel::Background)
        .Add("InnerPanelShowHide", &UISettingsPanel::InnerPanelShowHide)
        .Add("MusicToggle", &UISettingsPanel::MusicToggle)
        .Add("SoundEffectsToggle", &UISettingsPanel::SoundEffectsToggle)
        .Add("VibroToggle", &UISettingsPanel::VibroToggle)
        .Add("LeaveFightButton", &UISettingsPanel::LeaveFightButton)
        .Add("CloseButton", &UISettingsPanel::CloseButton);
}

void UISettingsPanel::BeginPlay()
{
    // SetTogglesFromDevice uses GameInstance::I() without a test of its own, so it relies on this
    // one.
    if (GameInstance::Exist())
    {
        WireToggles();
        SetTogglesFromDevice();
    }
    if (Engine::Button* Close = CloseButton.Get())
        Close->EventOnClick.Add(this, &UISettingsPanel::Hide);
    // Has to come before Hide, which starts fading this same colour away; read later, the shown
    // colour could be a half-faded one.
    if (const Engine::Image* Dim = Background.Get())
        BGDefaultColor = Dim->Color;
    Hide();
}

void UISettingsPanel::WireToggles()
{
    if (Engine::Toggle* Music = MusicToggle.Get())
        Music->EventOnValueChanged.Add(this, &UISettingsPanel::OnMusicToggleChange);
    if (Engine::Toggle* Effects = SoundEffectsToggle.Get())
        Effects->EventOnValueChanged.Add(this, &UISettingsPanel::OnSoundEffectsToggleChange);
    if (Engine::Toggle* Vibration = VibroToggle.Get())
        Vibration->EventOnValueChanged.Add(this, &UISettingsPanel::OnVibroToggleChange);
}

// The toggles mean "on" while the sound manager reports "muted", hence the negation: muted music
// gives a toggle that is off. Without a sound manager the music and effects toggles keep their
// scene state.
void UISettingsPanel::SetTogglesFromDevice()
{
    if (const Tamblo::Audio* Sound = Tamblo::Audio::I())
    {
        if (Engine::Toggle* Music = MusicToggle.Get())
            Music->SetIsOn(!Sound->IsMusicMuted());
        if (Engine::Toggle* Effects = SoundEffectsToggle.Get())
            Effects->SetIsOn(!Sound->IsMuted());
    }
    if (Engine::Toggle* Vibration = VibroToggle.Get())
        Vibration->SetIsOn(GameInstance::I().bHapticEnabled);
}

void UISettingsPanel::Show()
{
    // Without a game mode the leave button stays as it was and nothing is paused.
    if (TheGameMode::Exist())
    {
        const bool bInFight = TheGameMode::I().CurrentState() == EGameState::FIGHT;
        if (Engine::Object* Leave = LeaveFightButton.Get())
            Leave->SetActive(bInFight);
        if (bInFight)
            KelvarnStatics::ToggleFightPause(true);
    }
    // OnHidden left the object inactive, so it is switched on before its fade and body movement
    // start.
    Owner().SetActive(true);
    Engine::Tween::Color(Background, BGDefaultColor, FadeSeconds);
    if (Tamblo::UIShowHideElement* Body = InnerPanelShowHide.Get())
        Body->Show(false);
}

void UISettingsPanel::Hide()
{
    if (Tamblo::UIShowHideElement* Body = InnerPanelShowHide.Get())
        Body->Hide(false);
    // The target colour is zero in all four channels, alpha included, so the background ends fully
    // transparent.
    FadeBackgroundThen(Background, glm::vec4(0.0f), FadeSeconds, *this, &UISettingsPanel::OnHidden);
}

void UISettingsPanel::OnHidden()
{
    // The state is read again when the fade ends, not remembered from Show: if the fight has given
    // way to another state by then, the pause is not touched from here.
    if (TheGameMode::Exist() && TheGameMode::I().CurrentState() == EGameState::FIGHT)
        KelvarnStatics::ToggleFightPause(false);
    Owner().SetActive(false);
}

// The toggle knows two volumes only, full (1) and silent (0); a level in between is not restored.
void UISettingsPanel::OnMusicToggleChange(bool bInOn)
{
    if (Tamblo::Audio* Sound = Tamblo::Audio::I())
        Sound->SetMusicVolume(bInOn ? 1.0f : 0.0f);
}

void UISettingsPanel::OnSoundEffectsToggleChange(bool bInOn)
{
    if (Tamblo::Audio* Sound = Tamblo::Audio::I())
        Sound->SetSFXVolume(bInOn ? 1.0f : 0.0f);
}

void UISettingsPanel::OnVibroToggleChange(bool bInOn)
{
    // This is the flag that SetTogglesFromDevice reads back for the vibration toggle.
    if (GameInstance::Exist())
        GameInstance::I().bHapticEnabled = bInOn;
}

} // namespace Kelvarn
