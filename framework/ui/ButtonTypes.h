#pragma once
// Registers the framework's button, press-animation and reward fly-to components under their content names.

namespace Tamblo
{
void RegisterButtonTypes();
}
