/*
 * Adds one primitive to the draw list per Draw call, taking colour and surface through DrawnColor
 * and DrawnSurface; Describe extends the fields of Renderable.
 */
#include "engine/visual/Shape.h"

#include "engine/scene/Object.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/VisualJson.h"

namespace Engine
{

void Shape::Describe(Fields<Shape>& InFields)
{
    InFields.Inherit<Renderable>().Add("Kind", &Shape::Kind).Add("Bevel", &Shape::Bevel);
}

void Shape::Draw(DrawContext& InContext)
{
    DrawShape& Out = InContext.List.Shapes.emplace_back();
    // Drops the matrix's bottom row.
    Out.Transform = glm::mat4x3(InContext.WorldMatrixOf(Owner()));
    Out.Color = DrawnColor();
    Out.Bevel = Bevel;
    Out.Shape = Kind;
    Out.Surface = DrawnSurface();
}

} // namespace Engine
