/*
 * Ties the two localisation classes to their type names, which do not depend on the C++ class
 * names.
 */
#include "framework/locale/LocaleTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/locale/Locale.h"
#include "framework/locale/LocaleText.h"

namespace Tamblo
{

void RegisterLocaleTypes()
{
    Engine::ComponentTypes::Register<Locale>("Locale");
    Engine::ComponentTypes::Register<LocaleText>("LocaleText");
}

} // namespace Tamblo
