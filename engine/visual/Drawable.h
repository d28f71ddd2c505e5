#pragma once
// What the draw-list builder draws. Every active and enabled Drawable writes itself into its pass once a
// frame, after the camera has moved. Drawing never changes the game: a Drawable reads its object and writes
// the list, its meshes and its textures, and nothing else.
// A subclass that overrides OnEnable or OnDisable calls the base's first.

#include "engine/core/Json.h"
#include "engine/core/Roster.h"
#include "engine/scene/Component.h"
#include "engine/visual/Material.h"
#include "engine/visual/Rgba.h"

#include <memory>

namespace Engine
{
class DrawContext;

class Drawable : public Component
{
public:
    virtual void Draw(DrawContext& InContext) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Roster<Drawable>;
    int RosterSlot = -1;
};

/// A drawable with a colour and a surface of its own, over which a material can be swapped.
class Renderable : public Drawable
{
public:
    Rgba Color;
    ESurface Surface = ESurface::Plastic;

    static void Describe(Fields<Renderable>& InFields);

    void SetMaterial(const Material& InMaterial) { Swapped = std::make_shared<const Material>(InMaterial); }
    /// Swaps in a material that other renderables share.
    void SetMaterial(std::shared_ptr<const Material> InMaterial) { Swapped = std::move(InMaterial); }
    /// Back to the renderable's own colour and surface.
    void ClearMaterial() { Swapped.reset(); }
    /// The swapped-in material, or null.
    const Material* GetMaterial() const { return Swapped.get(); }

    /// What is drawn: the own colour under the material's tint, and the material's surface.
    glm::vec4 DrawnColor() const { return Swapped ? glm::vec4(Color) * glm::vec4(Swapped->Tint) : glm::vec4(Color); }
    ESurface DrawnSurface() const { return Swapped ? Swapped->Surface : Surface; }

private:
    // Held apart, so that a drawable stays small: the draw pass reads thousands of them a frame.
    std::shared_ptr<const Material> Swapped;
};

/// Swaps InMaterial over every renderable of InRoot and its descendants, inactive ones too.
void SwapMaterial(Object& InRoot, const Material& InMaterial);
/// Takes every swapped material off InRoot and its descendants.
void RestoreMaterials(Object& InRoot);

} // namespace Engine
