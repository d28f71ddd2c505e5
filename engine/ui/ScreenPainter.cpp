/*
 * Turns element meshes into the screen vertices, indices and batches of a draw list. Begin gives
 * the list and SetPlacement the matrix for the next element; Paint then transforms the mesh and
 * appends it to the list's arrays. A batch is a run of consecutive indices, so a mesh can join
 * only the batch painted just before it, which keeps the paint order.
 */
#include "engine/ui/ScreenPainter.h"

#include "engine/visual/Rgba.h"

namespace Engine
{

ScreenPlacement::ScreenPlacement(const glm::mat4& InToCanvas, const glm::mat4* InWorldToScreen, float InNearPlane)
{
    if (!InWorldToScreen)
    {
        // On the screen the canvas's space is pixels already.
        LocalToPixel = glm::mat3(glm::vec3(glm::vec2(InToCanvas[0]), 0.0f), glm::vec3(glm::vec2(InToCanvas[1]), 0.0f),
                                 glm::vec3(glm::vec2(InToCanvas[3]), 1.0f));
        return;
    }
    const auto Column = [&](int InColumn)
    {
        const glm::vec4 Projected = *InWorldToScreen * InToCanvas[InColumn];
        // Keeps w as the third row; Place divides by it for each point, which gives the
        // perspective.
        return glm::vec3(Projected.x, Projected.y, Projected.w);
    };
    LocalToPixel = glm::mat3(Column(0), Column(1), Column(3));
    // The third column is the image of the local origin, so that one point's depth decides for the
    // whole element.
    bPlaced = LocalToPixel[2].z > InNearPlane;
}

void ScreenPainter::Paint(const UiMesh& InMesh, const Look& InLook, const glm::vec4& InColor)
{
    if (!List || !Placement.IsPlaced() || InMesh.Empty() || InColor.w <= 0.0f || List->Passes.empty())
        return;
    DrawList& Into = *List;
    DrawPass& Pass = Into.Passes.back();
    // Grown once and written in place: a frame of a big fight paints some hundred thousand vertices.
    const std::size_t Base = Into.ScreenVertices.size();
    const std::size_t Count = InMesh.Positions.size();
    Into.ScreenVertices.resize(Base + Count);
    ScreenVertex* Vertex = Into.ScreenVertices.data() + Base;
    const glm::u8vec4 Color = Rgba(InColor).ToBytes();
    // Member by member: built whole, the vertex went through a temporary a byte at a time.
    for (std::size_t I = 0; I < Count; ++I)
    {
        Vertex[I].Position = Place(InMesh.Positions[I]);
        Vertex[I].UV = InMesh.UVs[I];
        Vertex[I].Color = Color;
    }

    // The list's last batch belongs to this pass only if the pass has counted one; otherwise
    // joining would extend a batch of an earlier pass.
    const ScreenBatch* Last = Pass.BatchCount > 0 ? &Into.Batches.back() : nullptr;
    const bool bJoin = Last && Look{Last->Texture, Last->bText, Last->bGrey} == InLook;
    if (!bJoin)
    {
        ScreenBatch Batch;
        Batch.Texture = InLook.Texture;
        Batch.FirstIndex = static_cast<std::uint32_t>(Into.ScreenIndices.size());
        Batch.bText = InLook.bText;
        Batch.bGrey = InLook.bGrey;
        Into.Batches.push_back(Batch);
        ++Pass.BatchCount;
    }
    const std::size_t FirstIndex = Into.ScreenIndices.size();
    Into.ScreenIndices.resize(FirstIndex + InMesh.Indices.size());
    // Mesh indices count from the mesh's own first vertex: with Base 40, index 2 becomes 42.
    std::uint32_t* Index = Into.ScreenIndices.data() + FirstIndex;
    for (std::size_t I = 0; I < InMesh.Indices.size(); ++I)
        Index[I] = static_cast<std::uint32_t>(Base) + InMesh.Indices[I];
    Into.Batches.back().IndexCount += static_cast<std::uint32_t>(InMesh.Indices.size());
}

} // namespace Engine
