#pragma once
// Puts element geometry into the draw list's screen batches: places each vertex on the screen (through the
// element's matrix, and for a world canvas through the main camera), and runs quads that share a texture into
// one batch. It appends to the list's last pass, which the caller has opened as a screen pass.

#include "engine/ui/UiMesh.h"
#include "engine/visual/DrawList.h"

#include <glm/mat4x4.hpp>

namespace Engine
{
class Camera;

class ScreenPainter
{
public:
    /// Starts painting into InList; the painter keeps it until the next Begin.
    void Begin(DrawList& InList) { List = &InList; }

    /// Where the next element stands: local units to canvas space, and the camera for a world canvas.
    void SetPlacement(const glm::mat4& InToCanvas, const Camera* InWorldCamera);
    /// Whether the element can be drawn at all (a world element behind the camera cannot).
    bool IsPlaced() const { return bPlaced; }

    struct Look
    {
        TextureId Texture = 0;
        bool bText = false;
        bool bGrey = false;
        bool operator==(const Look&) const = default;
    };
    void Paint(const UiMesh& InMesh, const Look& InLook, const glm::vec4& InColor);
    /// A point of the element on the screen, in pixels.
    glm::vec2 Place(glm::vec2 InLocal) const;

    /// A mesh to build an element's geometry in, reused from element to element.
    UiMesh& Scratch() { return ScratchMesh; }

private:
    DrawList* List = nullptr;
    UiMesh ScratchMesh;
    glm::mat4 ToCanvas{1.0f};
    const Camera* WorldCamera = nullptr;
    bool bPlaced = true;
};

} // namespace Engine
