#pragma once
// Draws a mesh of the world's mesh table at its object's transform: a custom model, or the gradient plane
// behind the world (a Gradient material, whose corners the mesh's vertex colours weigh). A material with a
// pattern lays its image over the mesh; the renderer holds that texture while the material asks for it.

#include "engine/visual/DrawList.h"
#include "engine/visual/Drawable.h"

#include <string>

namespace Engine
{

class MeshRenderer : public Renderable
{
public:
    static void Describe(Fields<MeshRenderer>& InFields);

    /// The mesh to draw; with bInOwned, it is released with the renderer or when another replaces it.
    void SetMesh(MeshId InMesh, bool bInOwned);
    MeshId Mesh() const { return Id; }

    void Draw(DrawContext& InContext) override;

protected:
    void OnDestroy() override;

private:
    void HoldPattern(DrawContext& InContext, const Material* InMaterial);
    void ReleaseMesh();
    void ReleasePattern();

    MeshId Id = 0;
    bool bOwned = false;
    TextureId Pattern = 0;
    std::string PatternFile;
    int PatternSize = 0;
};

} // namespace Engine
