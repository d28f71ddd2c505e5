/*
 * Writes one DrawMesh per frame for a mesh held by id, coloured by the renderer or by the
 * swapped-in material. Draw also keeps the pattern texture in step with that material, and
 * OnDestroy gives back the texture and an owned mesh.
 */
#include "engine/visual/MeshRenderer.h"

#include "engine/scene/World.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/VisualJson.h"

namespace Engine
{

void MeshRenderer::Describe(Fields<MeshRenderer>& InFields)
{
    InFields.Inherit<Renderable>();
}

void MeshRenderer::SetMesh(MeshId InMesh, bool bInOwned)
{
    // Setting the same id again changes only the ownership; releasing here would free the very
    // mesh being set.
    if (InMesh != Id)
        ReleaseMesh();
    Id = InMesh;
    bOwned = bInOwned;
}

void MeshRenderer::Draw(DrawContext& InContext)
{
    if (!InContext.Meshes.Find(Id))
        return;
    const Material* Swapped = GetMaterial();
    // Called without a material too, so that a pattern held for an earlier one is let go.
    HoldPattern(InContext, Swapped);
    DrawMesh& Out = InContext.List.Meshes.emplace_back();
    Out.Mesh = Id;
    Out.Transform = InContext.WorldMatrixOf(Owner());
    Out.Color = DrawnColor();
    Out.Surface = DrawnSurface();
    Out.Texture = Pattern;
    if (!Swapped)
        return;
    Out.UVScale = Swapped->PatternScale;
    Out.Corners = {Swapped->TopLeft, Swapped->TopRight, Swapped->BottomLeft, Swapped->BottomRight};
}

void MeshRenderer::HoldPattern(DrawContext& InContext, const Material* InMaterial)
{
    static const std::string NoPattern;
    const std::string& File = InMaterial ? InMaterial->Pattern : NoPattern;
    const int Size = InMaterial ? InMaterial->PatternPixels : 0;
    // Unchanged since the last frame: the texture is acquired once, not on each draw.
    if (File == PatternFile && Size == PatternSize)
        return;
    ReleasePattern();
    PatternFile = File;
    PatternSize = Size;
    if (!File.empty() && Size > 0)
        Pattern = InContext.Textures.AcquireImage(File, Size, Size);
}

void MeshRenderer::ReleasePattern()
{
    // The table may already be gone when the world ends.
    if (Pattern)
        if (TextureTable* Textures = GetWorld().Service<TextureTable>())
            Textures->Release(Pattern);
    Pattern = 0;
    PatternFile.clear();
    PatternSize = 0;
}

void MeshRenderer::ReleaseMesh()
{
    if (Id && bOwned)
        if (MeshTable* Meshes = GetWorld().Service<MeshTable>())
            Meshes->Release(Id);
    Id = 0;
    bOwned = false;
}

void MeshRenderer::OnDestroy()
{
    ReleaseMesh();
    ReleasePattern();
}

} // namespace Engine
