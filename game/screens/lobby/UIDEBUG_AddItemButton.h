#pragma once
// A development aid: each press adds AddMe to the player's inventory, which saves the record and updates every
// counter of that item. A counter among the button's children shows the item it adds.

#include "framework/economy/Item.h"
#include "framework/ui/UIButtonClick.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

class UIDEBUG_AddItemButton : public Tamblo::UIButtonClick
{
public:
    Tamblo::Item AddMe;

    static void Describe(Engine::Fields<UIDEBUG_AddItemButton>& InFields);

protected:
    void OnEnableRoutine() override;
    void OnButtonClick() override;
};

} // namespace Kelvarn
