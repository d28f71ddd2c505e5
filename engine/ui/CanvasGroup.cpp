/*
 * Gates controls by climbing from an object through its parents until a live group forbids
 * interaction.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/JsonFields.h"

namespace Engine
{

void CanvasGroup::Describe(Fields<CanvasGroup>& InFields)
{
    InFields.Add("Alpha", &CanvasGroup::Alpha)
        .Add("bInteractable", &CanvasGroup::bInteractable)
        .Add("bBlocksRaycasts", &CanvasGroup::bBlocksRaycasts);
}

bool CanvasGroup::AllowsInteraction(const Object& InObject)
{
    // The climb starts at the object itself, so a group beside the control counts; inactive or
    // disabled groups are passed over.
    for (const Object* O = &InObject; O; O = O->Parent())
        for (const auto& C : O->Components())
            if (const auto* Group = dynamic_cast<const CanvasGroup*>(C.get());
                Group && Group->IsActiveAndEnabled() && !Group->bInteractable)
                return false;
    return true;
}

} // namespace Engine
