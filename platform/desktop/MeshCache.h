#pragma once
// The GL buffers of the engine's mesh table, uploaded when first drawn and again whenever a mesh's version
// changes. A mesh without normals faces up; one without colours is white.

#include "engine/visual/MeshTable.h"
#include "platform/desktop/GlObject.h"

#include <cstdint>
#include <unordered_map>

namespace Platform
{

class MeshCache
{
public:
    struct Entry
    {
        GlVertexArray Layout;
        GlBuffer Vertices;
        GlBuffer Indices;
        std::uint32_t Version = 0;
        GLsizei IndexCount = 0;
    };

    /// The uploaded mesh, or null for an unknown or empty one.
    const Entry* Find(const Engine::MeshTable& InTable, Engine::MeshId InId);
    /// Lets go of every mesh the table no longer has.
    void Sweep(const Engine::MeshTable& InTable);
    std::size_t Count() const { return Entries.size(); }
    /// How many uploads there have been, for telling a kept mesh from a refreshed one.
    std::uint64_t Uploads() const { return UploadCount; }

private:
    void Fill(Entry& InEntry, const Engine::MeshData& InMesh);

    std::unordered_map<Engine::MeshId, Entry> Entries;
    std::uint64_t UploadCount = 0;
};

} // namespace Platform
