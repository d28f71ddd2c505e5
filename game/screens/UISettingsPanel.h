#pragma once
// The settings panel: music, sound effects and vibration, the leave-fight button (shown only during a fight)
// and a close button.
// - BeginPlay, when the game's start-up object exists, wires the toggles and then sets them from the sound
//   manager and the haptics flag, so a toggle whose shown state changes runs its handler. In every case it
//   takes the background's colour as set in the scene as the shown one and hides the panel.
// - Show and Hide fade the background over FadeSeconds and move the panel body; the panel's object goes
//   inactive once the hide's fade ends. Shown during a fight, the panel pauses it until that fade ends.
// - The volumes are stored by the sound manager; vibration is not stored and is on at every start.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace Engine
{
class Button;
class Image;
class Object;
class Toggle;
template <class T>
class Fields;
} // namespace Engine

namespace Tamblo
{
class UIShowHideElement;
}

namespace Kelvarn
{

class UISettingsPanel : public Engine::Component
{
public:
    static constexpr float FadeSeconds = 0.25f;

    Engine::Ref<Engine::Image> Background;
    /// The background's colour while shown, read from the scene by BeginPlay.
    glm::vec4 BGDefaultColor{0.0f};
    Engine::Ref<Tamblo::UIShowHideElement> InnerPanelShowHide;
    Engine::Ref<Engine::Toggle> MusicToggle;
    Engine::Ref<Engine::Toggle> SoundEffectsToggle;
    Engine::Ref<Engine::Toggle> VibroToggle;
    Engine::Ref<Engine::Object> LeaveFightButton;
    /// Closes the panel.
    Engine::Ref<Engine::Button> CloseButton;

    static void Describe(Engine::Fields<UISettingsPanel>& InFields);

    void BeginPlay();
    void EndPlay() {}
    void Show();
    void Hide();

    void OnMusicToggleChange(bool bInOn);
    void OnSoundEffectsToggleChange(bool bInOn);
    void OnVibroToggleChange(bool bInOn);

private:
    void WireToggles();
    void SetTogglesFromDevice();
    void OnHidden();
};

} // namespace Kelvarn
