/*
 * Hands out meshes by id from reusable slots. Create and Touch draw versions from one rising
 * counter: create, create, touch the first, and the two stand at 3 and 2.
 */
#include "engine/visual/MeshTable.h"

namespace Engine
{

MeshId MeshTable::Create()
{
    MeshData Made;
    Made.bLive = true;
    Made.Version = ++LastVersion;
    return Meshes.Put(std::move(Made));
}

MeshData* MeshTable::Edit(MeshId InId)
{
    return Meshes.InRange(InId) && Meshes[InId].bLive ? &Meshes[InId] : nullptr;
}

void MeshTable::Touch(MeshId InId)
{
    if (MeshData* M = Edit(InId))
        M->Version = ++LastVersion;
}

void MeshTable::Release(MeshId InId)
{
    // An id that is not live is ignored.
    if (Edit(InId))
        Meshes.Remove(InId);
}

const MeshData* MeshTable::Find(MeshId InId) const
{
    return Meshes.InRange(InId) && Meshes[InId].bLive ? &Meshes[InId] : nullptr;
}

} // namespace Engine
