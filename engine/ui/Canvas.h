#pragma once
// The root of a tree of screen elements.
// - A screen canvas covers the window. It is laid out on a reference of 1080 x 1920 units scaled by
//   min(width / 1080, height / 1920), so a portrait layout stays whole from 9:21 to 3:4 and a wider window
//   shows more room at the sides. Its elements are on layer 5, the screen's, and their world positions are
//   pixels (origin bottom-left, y up).
// - A world canvas stands in the world, placed by its object's transform: it lies in its object's local x-y
//   plane, one canvas unit per world unit of the object's scale, and reads upright from its +z side. It is
//   projected with the main camera and drawn over the 3D scene, farther canvases first.
// - Screen canvases are drawn over world ones, in ascending SortOrder, then in tree order. A canvas below
//   another canvas is just a part of that one's tree. A screen canvas stands at the top of the scene.

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine
{
template <class T>
class Fields;

enum class ECanvasMode : int
{
    Screen,
    World
};

class Canvas : public Component
{
public:
    static constexpr int ScreenLayer = 5;

    ECanvasMode Mode = ECanvasMode::Screen;
    glm::vec2 ReferenceSize{1080.0f, 1920.0f};
    int SortOrder = 0;

    static void Describe(Fields<Canvas>& InFields);

    /// Pixels per canvas unit, as of the last layout (screen canvases).
    float Scale() const { return PixelScale; }
    void SetScale(float InScale) { PixelScale = InScale; }
    /// The scale a screen canvas takes on a window of InWidth x InHeight pixels.
    static float ScaleFor(glm::vec2 InReference, float InWidth, float InHeight);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float PixelScale = 1.0f;
};

} // namespace Engine
