#pragma once
// A soft dark disc on the ground under its object, for everything that stands. A model whose rig asks for
// a shadow gets one on its root.

#include "engine/visual/Drawable.h"

namespace Engine
{

/// It follows the object's x and y, stays on the ground however high the object is, and grows with the
/// object's scale. It is no renderable, so a swapped material never reaches it.
class BlobShadow : public Drawable
{
public:
    /// In the object's units.
    float Radius = 0.5f;
    Rgba Color{0.0f, 0.0f, 0.0f, 0.25f};

    static void Describe(Fields<BlobShadow>& InFields);

    void Draw(DrawContext& InContext) override;
};

} // namespace Engine
