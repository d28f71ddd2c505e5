/*
 * Lists Name as the one field that describes a material.
 */
#include "engine/assets/Material.h"

#include "engine/core/JsonFields.h"

namespace Engine
{

void Material::Describe(Fields<Material>& InFields)
{
    InFields.Add("Name", &Material::Name);
}

} // namespace Engine
