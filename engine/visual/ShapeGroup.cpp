#include "engine/visual/ShapeGroup.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/visual/DrawListBuilder.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace Engine
{
namespace
{
using PieceList = ShapeGroup::PieceList;

/// The piece lists that a world's groups hold, each once, for as long as a group holds it.
class PieceLists
{
public:
    static PieceLists& Of(World& InWorld)
    {
        if (PieceLists* Existing = InWorld.Service<PieceLists>())
            return *Existing;
        return InWorld.SetService(std::make_shared<PieceLists>());
    }

    std::shared_ptr<const PieceList> Share(PieceList InPieces)
    {
        const std::size_t Key = Hash(InPieces);
        const auto [First, Last] = Lists.equal_range(Key);
        for (auto It = First; It != Last; ++It)
            if (std::shared_ptr<const PieceList> Held = It->second.lock(); Held && *Held == InPieces)
                return Held;
        auto Made = std::make_shared<const PieceList>(std::move(InPieces));
        Lists.emplace(Key, Made);
        // The lists no group holds any more go once the table has doubled.
        if (Lists.size() >= SweepAt)
        {
            std::erase_if(Lists, [](const auto& InEntry) { return InEntry.second.expired(); });
            SweepAt = std::max<std::size_t>(64, 2 * Lists.size());
        }
        return Made;
    }

private:
    static std::size_t Hash(const PieceList& InPieces)
    {
        std::size_t Sum = InPieces.size();
        const auto Mix = [&Sum](std::uint32_t InBits) { Sum = (Sum ^ InBits) * 0x100000001b3ull; };
        for (const ShapeGroup::Piece& P : InPieces)
        {
            for (int Column = 0; Column < 4; ++Column)
                for (int Row = 0; Row < 3; ++Row)
                    Mix(std::bit_cast<std::uint32_t>(P.Local[Column][Row]));
            for (int Channel = 0; Channel < 4; ++Channel)
                Mix(std::bit_cast<std::uint32_t>(P.Color[Channel]));
            Mix(static_cast<std::uint32_t>(P.Surface) << 8 | static_cast<std::uint32_t>(P.Kind));
            Mix(std::bit_cast<std::uint32_t>(P.Bevel));
        }
        return Sum;
    }

    std::unordered_multimap<std::size_t, std::weak_ptr<const PieceList>> Lists;
    std::size_t SweepAt = 64;
};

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

const ShapeGroup::PieceList& ShapeGroup::Pieces() const
{
    static const PieceList None;
    return Held ? *Held : None;
}

void ShapeGroup::SetPieces(PieceList InPieces)
{
    if (InPieces.empty())
        Held.reset();
    else
        Held = PieceLists::Of(GetWorld()).Share(std::move(InPieces));
}

void ShapeGroup::Draw(DrawContext& InContext)
{
    if (!Held)
        return;
    const glm::mat4 World = InContext.WorldMatrixOf(Owner());
    for (const Piece& P : *Held)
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
