#pragma once
// Puts element geometry into the draw list's screen batches: places each vertex on the screen (through the
// element's matrix, and for a world canvas through the main camera), and runs quads that share a texture into
// one batch. It appends to the list's last pass, which the caller has opened as a screen pass.

#include "engine/ui/UiMesh.h"
#include "engine/visual/DrawList.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace Engine
{

/// An element's local units to pixels, as one matrix over (x, y, 1) whose third row is the depth for a world
/// canvas and 1 for a screen one.
class ScreenPlacement
{
public:
    ScreenPlacement() = default;
    /// InWorldToScreen is the world camera's Camera::WorldToScreenMatrix, none for a screen canvas.
    ScreenPlacement(const glm::mat4& InToCanvas, const glm::mat4* InWorldToScreen, float InNearPlane);

    /// Whether the element can be drawn at all (a world element behind the camera cannot).
    bool IsPlaced() const { return bPlaced; }
    glm::vec2 Place(glm::vec2 InLocal) const
    {
        const glm::vec3 Scaled = LocalToPixel[0] * InLocal.x + LocalToPixel[1] * InLocal.y + LocalToPixel[2];
        return glm::vec2(Scaled) * (1.0f / Scaled.z);
    }

private:
    glm::mat3 LocalToPixel{1.0f};
    bool bPlaced = true;
};

class ScreenPainter
{
public:
    /// Starts painting into InList; the painter keeps it until the next Begin.
    void Begin(DrawList& InList) { List = &InList; }

    /// Where the next element stands on the screen.
    void SetPlacement(const ScreenPlacement& InPlacement) { Placement = InPlacement; }

    struct Look
    {
        TextureId Texture = 0;
        bool bText = false;
        bool bGrey = false;
        bool operator==(const Look&) const = default;
    };
    void Paint(const UiMesh& InMesh, const Look& InLook, const glm::vec4& InColor);
    /// A point of the element on the screen, in pixels.
    glm::vec2 Place(glm::vec2 InLocal) const { return Placement.Place(InLocal); }

    /// A mesh to build an element's geometry in, reused from element to element.
    UiMesh& Scratch() { return ScratchMesh; }

private:
    DrawList* List = nullptr;
    UiMesh ScratchMesh;
    ScreenPlacement Placement;
};

} // namespace Engine
