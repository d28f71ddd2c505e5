/*
 * Drawables join the roster of their world's DrawListBuilder when enabled and leave it when
 * disabled, so a frame's scene pass need not search the world for them. The two free functions
 * swap a material over a whole subtree or take it off.
 */
#include "engine/visual/Drawable.h"

#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/VisualJson.h"

namespace Engine
{

void Drawable::OnEnable()
{
    DrawListBuilder::Of(GetWorld()).Enlist(*this);
}

void Drawable::OnDisable()
{
    // The world may be ending, and its builder with it: never make one here.
    if (DrawListBuilder* Builder = GetWorld().Service<DrawListBuilder>())
        Builder->Delist(*this);
}

void Renderable::Describe(Fields<Renderable>& InFields)
{
    InFields.Add("Color", &Renderable::Color).Add("Surface", &Renderable::Surface);
}

void SwapMaterial(Object& InRoot, const Material& InMaterial)
{
    std::vector<Swappable*> Found;
    InRoot.FindAllInChildren<Swappable>(Found, true);
    // One copy serves them all, and lives until the last drawable drops it.
    const auto Shared = std::make_shared<const Material>(InMaterial);
    for (Swappable* R : Found)
        R->SetMaterial(Shared);
}

void RestoreMaterials(Object& InRoot)
{
    std::vector<Swappable*> Found;
    InRoot.FindAllInChildren<Swappable>(Found, true);
    for (Swappable* S : Found)
        S->ClearMaterial();
}

} // namespace Engine
