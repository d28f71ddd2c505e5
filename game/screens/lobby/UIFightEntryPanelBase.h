#pragma once
// The base of the merge screen's two panels that present one squad as a small live scene: the squad's unit
// objects, built from the unit catalogue in the player's look, stand in the panel and start cheering one by one,
// a quarter of a second apart.
// - Show opens the panel for a squad id and level; while the panel is open further calls are ignored, so an
//   open panel keeps its squad.
// - The overlay behind the panel fades in and out on its own; the panel's object goes when the fade out ends.
// - The squad shown stays under UnitParent until the next showing replaces it. Its presentation ends with a
//   change of the game's state; the units placed by then stay as they are.
// - A subclass overrides Init, OnShowRoutine and OnHideRoutine, calls the base's, and adds its button and what
//   the button does.

#include "engine/assets/TemplateRef.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace Engine
{
class Image;
class Object;
template <class T>
class Fields;
} // namespace Engine

namespace Tamblo
{
class UIShowHideElement;
}

namespace Kelvarn
{

class UIFightEntryPanelBase : public Engine::Component
{
public:
    static constexpr float FadeSeconds = 0.25f;
    /// Between one unit's cheer and the next one's.
    static constexpr float CheerStepSeconds = 0.25f;

    Engine::Ref<Engine::Image> BGOverlay;
    /// The overlay's colour while shown, read from the scene by Init.
    glm::vec4 BGOverlayColor{0.0f};
    Engine::Ref<Tamblo::UIShowHideElement> MainPanel;
    Engine::Ref<Engine::Object> UnitParent;
    /// UnitParent's turn as set in the scene, read by Init; every showing starts from it.
    glm::quat UnitParentInitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// A squad without anything of the board's: no cell, no drag.
    Engine::TemplateRef m_entryPrefab;
    std::string m_entryId;
    int m_entryLvl = 0;

    static void Describe(Engine::Fields<UIFightEntryPanelBase>& InFields);

    /// Once, at the scene's start: the panel is hidden.
    virtual void Init();
    void Show(const std::string& InFightEntryID, int InFightEntryLevel);
    /// For a close button of the panel.
    void Hide();
    /// Builds the squad under UnitParent and starts its cheering; returns at once.
    void LoadUnitVisual(const std::string& InFightEntryID, int InLevel);

protected:
    virtual void OnShowRoutine();
    virtual void OnHideRoutine();

    /// A subclass's button calls InOnClick, once however often the panel is prepared.
    template <class C>
    void Listen(Engine::Button* InButton, void (C::*InOnClick)())
    {
        if (!InButton)
            return;
        C* Self = static_cast<C*>(this);
        InButton->EventOnClick.Remove(Self, InOnClick);
        InButton->EventOnClick.Add(Self, InOnClick);
    }
    /// Shows or hides a subclass's button with the element on its object.
    static void ToggleButton(Engine::Button* InButton, bool bInShow);

private:
    Engine::Task<> CheerTask(Engine::Ref<Engine::Object> InSquad);
    void OnHidden() { Owner().SetActive(false); }
};

} // namespace Kelvarn
