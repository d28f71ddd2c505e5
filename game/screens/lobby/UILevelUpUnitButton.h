#pragma once
// The button that floats over one squad on the board and raises it one level for a rewarded advertisement
// ("unit_lvl_up"). The merge state chooses the squad and shows or hides the button; the button follows the
// squad's world position every frame, also while it is dragged.
// - While the advertisement runs the button is not interactable; its result makes it interactable again.
// - An earned reward raises the squad only while it and the merge state still exist, then hides the button.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Button;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
class FightEntry;

class UILevelUpUnitButton : public Engine::Component
{
public:
    Engine::Ref<Engine::Button> MyButton;
    /// The squad followed and levelled up; kept after EndPlay.
    Engine::Ref<FightEntry> EntryToUpgrade;

    static void Describe(Engine::Fields<UILevelUpUnitButton>& InFields);

    /// Follows InFEntry and, when it exists, shows the button at its position.
    void BeginPlay(FightEntry* InFEntry);
    void EndPlay();

    void OnUpButtonClick();
    void OnAdResult(bool bInResult);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate(float InDelta) override;

private:
    void FollowEntry();
};

} // namespace Kelvarn
