#include "engine/ui/ScreenPainter.h"

#include "engine/camera/Camera.h"

namespace Engine
{

void ScreenPainter::SetPlacement(const glm::mat4& InToCanvas, const Camera* InWorldCamera)
{
    ToCanvas = InToCanvas;
    WorldCamera = InWorldCamera;
    bPlaced = true;
    if (WorldCamera)
        bPlaced = WorldCamera->WorldToScreen(glm::vec3(ToCanvas[3])).z > WorldCamera->NearPlane;
}

glm::vec2 ScreenPainter::Place(glm::vec2 InLocal) const
{
    const glm::vec3 Placed(ToCanvas * glm::vec4(InLocal, 0.0f, 1.0f));
    if (!WorldCamera)
        return {Placed.x, Placed.y};
    const glm::vec3 Screen = WorldCamera->WorldToScreen(Placed);
    return {Screen.x, Screen.y};
}

void ScreenPainter::Paint(const UiMesh& InMesh, const Look& InLook, const glm::vec4& InColor)
{
    if (!List || !bPlaced || InMesh.Empty() || InColor.w <= 0.0f || List->Passes.empty())
        return;
    DrawList& Into = *List;
    DrawPass& Pass = Into.Passes.back();
    const auto Base = static_cast<std::uint32_t>(Into.ScreenVertices.size());
    for (std::size_t I = 0; I < InMesh.Positions.size(); ++I)
        Into.ScreenVertices.push_back({Place(InMesh.Positions[I]), InMesh.UVs[I], InColor});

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
    for (std::uint32_t Index : InMesh.Indices)
        Into.ScreenIndices.push_back(Base + Index);
    Into.Batches.back().IndexCount += static_cast<std::uint32_t>(InMesh.Indices.size());
}

} // namespace Engine
