#pragma once
// The panel that greets a squad id and level the player meets for the first time: the squad cheering in the
// panel, and OK, which closes it.

#include "engine/core/Ref.h"
#include "game/screens/lobby/UIFightEntryPanelBase.h"

namespace Kelvarn
{

class UINewUnitPanel : public UIFightEntryPanelBase
{
public:
    /// Its object carries the element that shows and hides it with the panel.
    Engine::Ref<Engine::Button> OkButton;

    static void Describe(Engine::Fields<UINewUnitPanel>& InFields);

    void Init() override;

protected:
    void OnShowRoutine() override;
    void OnHideRoutine() override;
    virtual void OnButtonClick();
};

} // namespace Kelvarn
