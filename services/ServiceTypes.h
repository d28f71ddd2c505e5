#pragma once
// Registers the publisher's component types under the names content uses for them. Called once at start-up,
// and by tests; calling it again does nothing.

namespace Brontel
{
void RegisterServiceTypes();
}
