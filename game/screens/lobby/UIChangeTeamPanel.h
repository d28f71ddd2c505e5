#pragma once
// The panel of the two team looks, "Plastic" (team 1) and "Plushy" (team 2). The button of the player's look is
// tinted as current and cannot be pressed; the other one wears the advertisement badge, and a watched
// rewarded advertisement ("change_team") changes the look through the merge state, which re-dresses the board.
// - While the advertisement runs the pressed button is not interactable; its result makes it interactable
//   again. A skipped one changes nothing.
// - Outside MERGE a change does nothing and the panel stays open; a change closes it.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <vector>

namespace Engine
{
class Button;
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

class UIChangeTeamPanel : public Engine::Component
{
public:
    Engine::Ref<Tamblo::UIShowHideElement> m_showHide;
    /// Each tinted through the image on its object.
    Engine::Ref<Engine::Button> m_plasticTeamButton;
    Engine::Ref<Engine::Button> m_plushyTeamButton;
    Engine::Ref<Engine::Object> m_plasticAdIcon;
    Engine::Ref<Engine::Object> m_plushyAdIcon;
    /// Entry 0 tints the button of the player's look, entry 1 the other one.
    std::vector<glm::vec4> m_buttonBGs;

    static void Describe(Engine::Fields<UIChangeTeamPanel>& InFields);

    void Show();
    /// At once, with no animation.
    void Hide();
    void RefreshButtons();
    void OnPlasticClick();
    void OnPlushyClick();
    void ChangeTeamRoutine(int InNewTeamId);

protected:
    void OnCreate() override;

private:
    void RequestTeam(Engine::Button* InPressed, int InTeamId);
};

} // namespace Kelvarn
