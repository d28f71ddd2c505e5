#pragma once
// The lock over the consumable bar while the player is below the consumables' unlock level: it shows the
// progress ("3/5" and its slider) and, tapped, the level that unlocks them. Once the level is reached the
// lock's object goes and stays gone.

#include "engine/core/Ref.h"
#include "framework/ui/UIButtonClick.h"

namespace Engine
{
class Label;
class Slider;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{

class UIFightConsumablesLock : public Tamblo::UIButtonClick
{
public:
    Engine::Ref<Engine::Slider> MySlider;
    Engine::Ref<Engine::Label> ProgressText;

    static void Describe(Engine::Fields<UIFightConsumablesLock>& InFields);

    /// Tests the player's level against the unlock level and shows where it stands.
    bool Locked();

protected:
    void OnButtonClick() override;
};

} // namespace Kelvarn
