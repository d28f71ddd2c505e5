/*
 * Lists the fields that graphics share, and fades a colour through its alpha alone, leaving red,
 * green and blue as set.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/JsonFields.h"

namespace Engine
{

void Graphic::Describe(Fields<Graphic>& InFields)
{
    InFields.Add("Color", &Graphic::Color)
        .Add("bRaycastTarget", &Graphic::bRaycastTarget)
        .Add("bGrey", &Graphic::bGrey);
}

glm::vec4 Graphic::TintedColor(float InAlpha) const
{
    glm::vec4 Result = Color;
    Result.w *= InAlpha;
    return Result;
}

} // namespace Engine
