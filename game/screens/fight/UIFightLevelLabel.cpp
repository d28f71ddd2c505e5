/*
 * Writes the translated level word and the player's level, such as "Level 7", when the label is
 * enabled. A level gained while it is showing appears only at the next enable, and without a
 * profile the old text stays.
 */
#include "game/screens/fight/UIFightLevelLabel.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Label.h"
#include "framework/locale/Locale.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"

#include <fmt/format.h>

namespace Kelvarn
{

void UIFightLevelLabel::Describe(Engine::Fields<UIFightLevelLabel>& InFields)
{
    InFields.Add("Text", &UIFightLevelLabel::Text);
}

void UIFightLevelLabel::OnEnable()
{
    const UserController* Profile = TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
    Engine::Label* Shown = Text.Get();
    if (Profile && Shown)
        Shown->Text = fmt::format("{0} {1}", Tamblo::Locale::GetText("SID_LEVEL"), Profile->CurrentLevelIndex());
}

} // namespace Kelvarn
