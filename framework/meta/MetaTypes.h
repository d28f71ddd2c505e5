#pragma once
// Registers the meta modules' component types under the names content uses: "Gacha", "LootBoxController" and
// "ATaskMaster". Called once at start-up by a game that places them, and by tests; calling it again does
// nothing.

namespace Tamblo
{
void RegisterMetaTypes();
}
