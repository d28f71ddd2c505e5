#pragma once
// The merge screen's button that buys a squad. With too little soft currency it offers one free squad for a
// rewarded advertisement ("unit_add_button"); on a full board it shows the no-space message instead.

#include "game/screens/lobby/UIPricedButton.h"

namespace Kelvarn
{

class UIAddUnitButton : public UIPricedButton
{
public:
    static void Describe(Engine::Fields<UIAddUnitButton>& InFields);

protected:
    void OnButtonClick() override;
    bool IsAffordable() const override;
    std::string_view Placement() const override;
    bool CanGrantForAd() override;
    void GrantForAd() override;
    void Buy() override;
};

} // namespace Kelvarn
