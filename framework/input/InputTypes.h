#pragma once
// Registers the framework's pointer-input components under their content names.

namespace Tamblo
{
void RegisterInputTypes();
}
