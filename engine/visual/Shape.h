#pragma once
// One primitive of a model, drawn at its object's transform. Every primitive is unit sized, so the object's
// scale is its size: a box of scale (1, 2, 0.5) is one wide, two deep and half a unit tall.

#include "engine/visual/Drawable.h"

namespace Engine
{

class Shape : public Renderable
{
public:
    EShape Kind = EShape::Box;
    /// Boxes: how round the edges are, a fraction of the smallest side.
    float Bevel = 0.0f;

    static void Describe(Fields<Shape>& InFields);

    void Draw(DrawContext& InContext) override;
};

} // namespace Engine
