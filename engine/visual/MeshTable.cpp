#include "engine/visual/MeshTable.h"

namespace Engine
{

MeshId MeshTable::Create()
{
    MeshData Made;
    Made.bLive = true;
    Made.Version = ++LastVersion;
    if (!Free.empty())
    {
        const MeshId Id = Free.back();
        Free.pop_back();
        Meshes[Id] = std::move(Made);
        return Id;
    }
    Meshes.push_back(std::move(Made));
    return static_cast<MeshId>(Meshes.size() - 1);
}

MeshData* MeshTable::Edit(MeshId InId)
{
    return InId > 0 && InId < Meshes.size() && Meshes[InId].bLive ? &Meshes[InId] : nullptr;
}

void MeshTable::Touch(MeshId InId)
{
    if (MeshData* M = Edit(InId))
        M->Version = ++LastVersion;
}

void MeshTable::Release(MeshId InId)
{
    if (!Edit(InId))
        return;
    Meshes[InId] = MeshData{};
    Free.push_back(InId);
}

const MeshData* MeshTable::Find(MeshId InId) const
{
    return InId > 0 && InId < Meshes.size() && Meshes[InId].bLive ? &Meshes[InId] : nullptr;
}

} // namespace Engine
