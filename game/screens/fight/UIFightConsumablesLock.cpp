/*
 * Compares the player's level with the configured unlock level, writes the progress and tells the
 * caller whether the bar is locked. The test has side effects: it updates the label and either
 * moves the slider or deactivates the lock's own object.
 */
#include "game/screens/fight/UIFightConsumablesLock.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/locale/Locale.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"

#include <fmt/format.h>

namespace Kelvarn
{
namespace
{
int UnlockLevel()
{
    // Without a loaded table, the default value declared in ConsumablesConfig applies.
    const ConsumablesConfig* Table = Configs::Exist() ? Configs::I().Consumables.Get() : nullptr;
    return Table ? Table->UnlockLevel : ConsumablesConfig().UnlockLevel;
}
} // namespace

void UIFightConsumablesLock::Describe(Engine::Fields<UIFightConsumablesLock>& InFields)
{
    InFields.Add("MySlider", &UIFightConsumablesLock::MySlider)
        .Add("ProgressText", &UIFightConsumablesLock::ProgressText);
}

bool UIFightConsumablesLock::Locked()
{
    const UserController* Profile = TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
    // A missing profile counts as level 0. Floats are used because the division below must keep
    // its fraction: level 3 of 5 gives 0.6, which sets the slider and returns true, whereas
    // integers would give 0. Level 5 of 5 gives 1 and unlocks.
    const float Level = static_cast<float>(Profile ? Profile->CurrentLevelIndex() : 0);
    const float Unlock = static_cast<float>(UnlockLevel());
    if (Engine::Label* Progress = ProgressText.Get())
        Progress->Text = fmt::format("{0}/{1}", Level, Unlock);
    const float Ratio = Level / Unlock;
    if (Ratio >= 1.0f)
    {
        Owner().SetActive(false);
        return false;
    }
    if (Engine::Slider* Bar = MySlider.Get())
        Bar->SetValue(Ratio);
    return true;
}

void UIFightConsumablesLock::OnButtonClick()
{
    UI* Root = TheGameMode::Exist() ? TheGameMode::I().UI.Get() : nullptr;
    if (Root)
        Root->ShowPopupMessage(Tamblo::Locale::GetText("SID_UNLOCKS_ON_LEVEL") + fmt::format(" {0}", UnlockLevel()));
}

} // namespace Kelvarn
