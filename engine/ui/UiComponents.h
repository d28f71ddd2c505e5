#pragma once
// Registers the screen and pointer component types by the names content files use for them.

namespace Engine
{

void RegisterUiComponents();

} // namespace Engine
