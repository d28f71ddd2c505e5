#pragma once

namespace Kelvarn
{

/// Registers every component type of the game that content may name.
void RegisterGameTypes();

} // namespace Kelvarn
