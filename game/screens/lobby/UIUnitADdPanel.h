#pragma once
// The squad offer: one more squad of the id and level shown, for a rewarded advertisement ("unit_offer_add").
// - A board without a free cell could not take the squad: a press then says so and asks for no advertisement.
// - While the advertisement runs the button is not interactable; its result makes it interactable again. A
//   skipped one changes nothing and the offer stays open. A watched one places the squad while the merge
//   state is current, and closes the offer either way.

#include "engine/core/Ref.h"
#include "game/screens/lobby/UIFightEntryPanelBase.h"

namespace Kelvarn
{

class UIUnitADdPanel : public UIFightEntryPanelBase
{
public:
    /// Its object carries the element that shows and hides it with the panel.
    Engine::Ref<Engine::Button> m_button;

    static void Describe(Engine::Fields<UIUnitADdPanel>& InFields);

    void Init() override;
    void OnAdResult(bool bInResult);

protected:
    void OnShowRoutine() override;
    void OnHideRoutine() override;
    virtual void OnButtonClick();
};

} // namespace Kelvarn
