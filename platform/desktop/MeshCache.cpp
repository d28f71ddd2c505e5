/*
 * Keeps one vertex array with its two buffers for each mesh id, filled on demand when a mesh is
 * looked up. Find compares versions and calls Fill when they differ; Fill packs the attributes one
 * after another into a single buffer and records their layout. Sweep drops entries whose mesh has
 * left the table. All of it needs the GL context to be current.
 */
#include "platform/desktop/MeshCache.h"

#include "platform/desktop/GlesShaders.h"

#include <cstring>
#include <vector>

namespace Platform
{
namespace
{
/// Appends one attribute's array to the vertex bytes and points its slot at it.
template <class T>
void AddArray(std::vector<std::uint8_t>& InOut, const std::vector<T>& InValues, std::vector<std::size_t>& OutOffsets)
{
    // The offset is recorded even for an empty array, so positions in the list stay fixed. Three
    // vertices with colours and UVs but no normals give 0, 36, 36 and 84.
    OutOffsets.push_back(InOut.size());
    const std::size_t Bytes = InValues.size() * sizeof(T);
    InOut.resize(InOut.size() + Bytes);
    if (Bytes)
        std::memcpy(InOut.data() + OutOffsets.back(), InValues.data(), Bytes);
}

void Point(GLuint InSlot, GLint InComponents, std::size_t InOffset, bool bInPresent)
{
    if (!bInPresent)
    {
        // A disabled slot reads the context's constant attribute value instead of the buffer.
        glDisableVertexAttribArray(InSlot);
        return;
    }
    glEnableVertexAttribArray(InSlot);
    // The pointer captures whichever array buffer is bound now, so the vertex buffer must be bound
    // first. Stride 0 means tightly packed.
    glVertexAttribPointer(InSlot, InComponents, GL_FLOAT, GL_FALSE, 0, BufferOffset(InOffset));
}
} // namespace

const MeshCache::Entry* MeshCache::Find(const Engine::MeshTable& InTable, Engine::MeshId InId)
{
    const Engine::MeshData* Mesh = InTable.Find(InId);
    if (!Mesh || Mesh->Positions.empty() || Mesh->Indices.empty())
        return nullptr;
    // Creates an empty entry on first sight. The address stays good while other meshes are added,
    // until Sweep erases this one.
    Entry& Cached = Entries[InId];
    if (!Cached.Layout || Cached.Version != Mesh->Version)
        Fill(Cached, *Mesh);
    return Cached.IndexCount > 0 ? &Cached : nullptr;
}

void MeshCache::Fill(Entry& InEntry, const Engine::MeshData& InMesh)
{
    if (!InEntry.Layout)
    {
        InEntry.Layout = GlVertexArray::Make();
        InEntry.Vertices = GlBuffer::Make();
        InEntry.Indices = GlBuffer::Make();
    }
    // Stored before the index check, so a rejected mesh is not examined again until its version
    // changes.
    InEntry.Version = InMesh.Version;
    const std::size_t Count = InMesh.Positions.size();
    // An optional array counts only when it has exactly one value per vertex; otherwise it is
    // treated as absent.
    const bool bNormals = InMesh.Normals.size() == Count;
    const bool bColors = InMesh.Colors.size() == Count;
    const bool bUVs = InMesh.UVs.size() == Count;

    // An index past the vertices would read outside the buffer: such a mesh is not drawn.
    InEntry.IndexCount = 0;
    for (std::uint32_t Index : InMesh.Indices)
        if (Index >= Count)
            return;

    std::vector<std::uint8_t> Bytes;
    std::vector<std::size_t> Offsets;
    AddArray(Bytes, InMesh.Positions, Offsets);
    AddArray(Bytes, bNormals ? InMesh.Normals : std::vector<glm::vec3>{}, Offsets);
    AddArray(Bytes, bColors ? InMesh.Colors : std::vector<glm::vec4>{}, Offsets);
    AddArray(Bytes, bUVs ? InMesh.UVs : std::vector<glm::vec2>{}, Offsets);

    glBindVertexArray(InEntry.Layout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, InEntry.Vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Bytes.size()), Bytes.data(), GL_STATIC_DRAW);
    Point(Shaders::SlotCorner, 3, Offsets[0], true);
    Point(Shaders::SlotNormal, 3, Offsets[1], bNormals);
    Point(Shaders::SlotVertexColor, 4, Offsets[2], bColors);
    Point(Shaders::SlotUV, 2, Offsets[3], bUVs);
    // Transform, colour and detail are the same for the whole mesh, so they come from constant
    // values.
    for (GLuint Slot = Shaders::SlotTransform; Slot < Shaders::SlotCount; ++Slot)
        glDisableVertexAttribArray(Slot);
    // The index buffer binding belongs to the vertex array, so it must be made while that is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, InEntry.Indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(InMesh.Indices.size() * sizeof(std::uint32_t)),
                 InMesh.Indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    InEntry.IndexCount = static_cast<GLsizei>(InMesh.Indices.size());
    ++UploadCount;
}

void MeshCache::Sweep(const Engine::MeshTable& InTable)
{
    std::erase_if(Entries, [&InTable](const auto& InPair) { return InTable.Find(InPair.first) == nullptr; });
}

} // namespace Platform
