#pragma once
// Registers the localisation's component types under the names content uses: "Locale" and "LocaleText".
// Called once at start-up, and by tests; calling it again does nothing.

namespace Tamblo
{
void RegisterLocaleTypes();
}
