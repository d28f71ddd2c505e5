#pragma once
// Primitives drawn together at their object's transform, each placed, sized and coloured within it: what a
// model hangs on one bone, so that a model needs no object of its own for each primitive. As with a Shape,
// every primitive is unit sized, so the scale of its placement is its size.

#include "engine/visual/Drawable.h"

#include <glm/mat4x3.hpp>

#include <memory>
#include <vector>

namespace Engine
{

class ShapeGroup : public Swappable
{
public:
    struct Piece
    {
        /// Where the primitive stands in the object, without the last row of the matrix (always 0, 0, 0, 1).
        glm::mat4x3 Local{1.0f};
        Rgba Color;
        ESurface Surface = ESurface::Plastic;
        EShape Kind = EShape::Box;
        /// Boxes: how round the edges are, a fraction of the smallest side.
        float Bevel = 0.0f;

        bool operator==(const Piece&) const = default;
    };
    using PieceList = std::vector<Piece>;

    const PieceList& Pieces() const;
    /// Gives the group its pieces. The groups of a world that are given equal pieces hold one copy of them:
    /// the toys of a kind, level and side share their models, and a big fight's frame reads each copy once
    /// rather than once for every toy.
    void SetPieces(PieceList InPieces);

    void Draw(DrawContext& InContext) override;

private:
    std::shared_ptr<const PieceList> Held;
};

} // namespace Engine
