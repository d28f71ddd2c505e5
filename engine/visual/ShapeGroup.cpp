#include "engine/visual/ShapeGroup.h"

#include "engine/scene/Object.h"
#include "engine/visual/DrawListBuilder.h"

namespace Engine
{
namespace
{
/// A piece's placement in the world: its group's world matrix times its own, both placements. Written by
/// columns of four, which the compiler does four numbers at a time; half the work of a product of 4 x 4
/// matrices, and the same numbers but for the sign of a zero.
glm::mat4x3 Placed(const glm::mat4& InWorld, const glm::mat4x3& InLocal)
{
    const auto Turned = [&InWorld](const glm::vec3& InColumn)
    { return InWorld[0] * InColumn.x + InWorld[1] * InColumn.y + InWorld[2] * InColumn.z; };
    return {glm::vec3(Turned(InLocal[0])), glm::vec3(Turned(InLocal[1])), glm::vec3(Turned(InLocal[2])),
            glm::vec3(Turned(InLocal[3]) + InWorld[3])};
}
} // namespace

void ShapeGroup::Draw(DrawContext& InContext)
{
    if (Pieces.empty())
        return;
    const glm::mat4 World = InContext.WorldMatrixOf(Owner());
    for (const Piece& P : Pieces)
    {
        DrawShape& Out = InContext.List.Shapes.emplace_back();
        Out.Transform = Placed(World, P.Local);
        Out.Color = Drawn(P.Color);
        Out.Bevel = P.Bevel;
        Out.Shape = P.Kind;
        Out.Surface = Drawn(P.Surface);
    }
}

} // namespace Engine
