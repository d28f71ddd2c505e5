/*
 * Reads the backdrop id from the template's data under the key "EnvID".
 */
#include "game/flow/scene/EnvironmentVisual.h"

#include "engine/core/JsonFields.h"

namespace Kelvarn
{

void EnvironmentVisual::Describe(Engine::Fields<EnvironmentVisual>& InFields)
{
    InFields.Add("EnvID", &EnvironmentVisual::EnvID);
}

} // namespace Kelvarn
