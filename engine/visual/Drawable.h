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

/// A drawable with colours and surfaces of its own, over which a material can be swapped.
class Swappable : public Drawable
{
public:
    void SetMaterial(const Material& InMaterial) { Swapped = std::make_shared<const Material>(InMaterial); }
    /// Swaps in a material that other drawables share.
    void SetMaterial(std::shared_ptr<const Material> InMaterial) { Swapped = std::move(InMaterial); }
    /// Back to the drawable's own colours and surfaces.
    void ClearMaterial() { Swapped.reset(); }
    /// The swapped-in material, or null.
    const Material* GetMaterial() const { return Swapped.get(); }

protected:
    /// What is drawn of an own colour and surface: the colour under the material's tint, the material's surface.
    glm::vec4 Drawn(const Rgba& InColor) const
    {
        return Swapped ? glm::vec4(InColor) * glm::vec4(Swapped->Tint) : glm::vec4(InColor);
    }
    ESurface Drawn(ESurface InSurface) const { return Swapped ? Swapped->Surface : InSurface; }

private:
    // Held apart, so that a drawable stays small: the draw pass reads thousands of them a frame.
    std::shared_ptr<const Material> Swapped;
};

/// A drawable with one colour and one surface of its own.
class Renderable : public Swappable
{
public:
    Rgba Color;
    ESurface Surface = ESurface::Plastic;

    static void Describe(Fields<Renderable>& InFields);

    glm::vec4 DrawnColor() const { return Drawn(Color); }
    ESurface DrawnSurface() const { return Drawn(Surface); }
};

/// Swaps InMaterial over every swappable drawable of InRoot and its descendants, inactive ones too.
void SwapMaterial(Object& InRoot, const Material& InMaterial);
/// Takes every swapped material off InRoot and its descendants.
void RestoreMaterials(Object& InRoot);

} // namespace Engine
