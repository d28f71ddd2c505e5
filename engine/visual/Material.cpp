/*
 * Registers the fields of a Material under the keys content uses, from its name, surface and tint
 * to the gradient's corner colours and the pattern's file, size and scale.
 */
#include "engine/visual/Material.h"

#include "engine/visual/VisualJson.h"

namespace Engine
{

void Material::Describe(Fields<Material>& InFields)
{
    InFields.Add("Name", &Material::Name)
        .Add("Surface", &Material::Surface)
        .Add("Tint", &Material::Tint)
        .Add("TopLeft", &Material::TopLeft)
        .Add("TopRight", &Material::TopRight)
        .Add("BottomLeft", &Material::BottomLeft)
        .Add("BottomRight", &Material::BottomRight)
        .Add("Pattern", &Material::Pattern)
        .Add("PatternPixels", &Material::PatternPixels)
        .Add("PatternScale", &Material::PatternScale);
}

} // namespace Engine
