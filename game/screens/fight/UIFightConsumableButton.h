#pragma once
// One consumable of the fight's bar: its icon and "x{amount}". Dragged from the bar onto the field it aims
// and uses the consumable through the fight's consumable controller; a tap shows how to use it.
// - It can be dragged exactly while its last shown amount is above 0 and its bar has found itself unlocked;
//   until the bar says so it stays grey, so nothing is used before the lock has been tested.
// - Only a pointer over the field (whatever it hits outside the screen's layer) aims and uses; a drag that
//   ends over the screen's controls, or over nothing, cancels.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "framework/economy/Item.h"
#include "framework/ui/UIButtonClick.h"

#include <optional>
#include <string>

namespace Engine
{
class Image;
class Label;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
class FightConsumableController;

class UIFightConsumableButton : public Tamblo::UIButtonClick,
                                public Engine::IBeginDragHandler,
                                public Engine::IDragHandler,
                                public Engine::IEndDragHandler
{
public:
    /// Where a consumable's icon is found: this prefix, then its id, then IconSuffix.
    static constexpr std::string_view IconPrefix = "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_Icon_Consumable_";
    static constexpr std::string_view IconSuffix = ".png";

    Engine::Ref<Engine::Image> BGImage;
    Engine::Ref<Engine::Image> ConsumIcon;
    Engine::Ref<Engine::Label> ConsumAmount;
    /// The consumable as last shown.
    std::optional<Tamblo::Item> MyItem;
    bool bActive = false;
    Engine::Ref<FightConsumableController> FConsumController;

    static void Describe(Engine::Fields<UIFightConsumableButton>& InFields);

    /// Shows the item, loads its icon, then finds the fight's consumable controller.
    Engine::Task<> BeginPlay(Tamblo::Item InConsumItem);
    void Refresh(const Tamblo::Item& InItem);
    /// The bar's lock answer: only an unlocked button can be enabled.
    void SetBarUnlocked(bool bInUnlocked);
    void EnableState();
    void DisableState();
    void LockedState() { DisableState(); }
    Engine::Task<> InitIconTask(std::string InIconUID);
    void InitConsumCTRRef();
    /// Whether the pointer is over something outside the screen's layer.
    static bool CheckEventDataLayers(const Engine::PointerEvent& InEvent);

    std::string UID() const { return MyItem ? MyItem->UID : std::string(); }

    void OnBeginDrag(const Engine::PointerEvent& InEvent) override;
    void OnDrag(const Engine::PointerEvent& InEvent) override;
    void OnEndDrag(const Engine::PointerEvent& InEvent) override;

protected:
    void OnButtonClick() override;

private:
    void ShowGrey(bool bInGrey);

    bool bBarUnlocked = false;
};

} // namespace Kelvarn
