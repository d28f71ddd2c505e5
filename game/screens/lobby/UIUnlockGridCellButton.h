#pragma once
// The merge screen's button that unlocks the next locked board cell. With too little soft currency it offers
// a free unlock for a rewarded advertisement ("cell_unlock"). With no locked cell left it hides itself.

#include "game/screens/lobby/UIPricedButton.h"

namespace Kelvarn
{

class UIUnlockGridCellButton : public UIPricedButton
{
public:
    static void Describe(Engine::Fields<UIUnlockGridCellButton>& InFields);

    /// Shows the button only while a locked cell is left, then refreshes the price as the base does.
    void Refresh(const Tamblo::Item& InNewCost) override;

protected:
    void OnButtonClick() override;
    bool IsAffordable() const override;
    std::string_view Placement() const override;
    bool CanGrantForAd() override;
    void GrantForAd() override;
    void Buy() override;
};

} // namespace Kelvarn
