#include "engine/visual/ShapeGroup.h"

#include "engine/scene/Object.h"
#include "engine/visual/DrawListBuilder.h"

namespace Engine
{

void ShapeGroup::Draw(DrawContext& InContext)
{
    if (Pieces.empty())
        return;
    const glm::mat4 World = InContext.WorldMatrixOf(Owner());
    for (const Piece& P : Pieces)
    {
        DrawShape& Out = InContext.List.Shapes.emplace_back();
        Out.Transform = glm::mat4x3(World * glm::mat4(P.Local));
        Out.Color = Drawn(P.Color);
        Out.Bevel = P.Bevel;
        Out.Shape = P.Kind;
        Out.Surface = Drawn(P.Surface);
    }
}

} // namespace Engine
