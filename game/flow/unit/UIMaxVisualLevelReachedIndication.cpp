/*
 * Writes the number of levels above the highest look into a label, with a plus sign.
 */
#include "game/flow/unit/UIMaxVisualLevelReachedIndication.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Label.h"

namespace Kelvarn
{

void UIMaxVisualLevelReachedIndication::Describe(Engine::Fields<UIMaxVisualLevelReachedIndication>& InFields)
{
    InFields.Add("DeltaText", &UIMaxVisualLevelReachedIndication::DeltaText);
}

void UIMaxVisualLevelReachedIndication::BeginPlay(int InDeltaLevel)
{
    // Given 2, the text becomes +2; without a label nothing happens.
    if (Engine::Label* Text = DeltaText.Get())
        Text->Text = fmt::format("+{}", InDeltaLevel);
}

} // namespace Kelvarn
