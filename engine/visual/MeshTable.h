#pragma once
// Meshes made at run time (trails, custom models, the gradient plane). The engine fills them; the renderer
// uploads a mesh again whenever its version changes. Versions are unique across the table, so a mesh made in
// a released one's slot never passes for it.

#include "engine/core/SlotList.h"
#include "engine/visual/DrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine
{

struct MeshData
{
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec4> Colors;
    std::vector<glm::vec2> UVs;
    std::vector<std::uint32_t> Indices;
    std::uint32_t Version = 0;
    bool bLive = false;
};

class MeshTable
{
public:
    MeshId Create();
    /// The mesh to fill; call Touch after changing it.
    MeshData* Edit(MeshId InId);
    void Touch(MeshId InId);
    void Release(MeshId InId);
    const MeshData* Find(MeshId InId) const;
    const std::vector<MeshData>& All() const { return Meshes.All(); }

private:
    SlotList<MeshData> Meshes;
    std::uint32_t LastVersion = 0;
};

} // namespace Engine
