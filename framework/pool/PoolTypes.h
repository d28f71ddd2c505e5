#pragma once
// Registers the pool's component types under the names content uses: "TheObjectPool" and "PoolObject".
// Called once at start-up, and by tests; calling it again does nothing.

namespace Tamblo
{
void RegisterPoolTypes();
}
