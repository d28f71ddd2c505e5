#pragma once

namespace Kelvarn
{

/// Registers the component types of this part of the game that content may name.
void RegisterScreenTypes();

} // namespace Kelvarn
