#include "engine/ui/UiMesh.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine
{
namespace
{
glm::vec2 UvAt(glm::vec2 InPosition, const UiRect& InRect, const UvRect& InUv)
{
    const glm::vec2 Size = glm::max(InRect.Size(), glm::vec2(1e-6f));
    const glm::vec2 T = (InPosition - InRect.Min) / Size;
    // Local y runs up, v runs down.
    return {InUv.x + (InUv.z - InUv.x) * T.x, InUv.w + (InUv.y - InUv.w) * T.y};
}

/// Shrinks a pair of borders that do not fit in InLength, keeping their proportion.
void FitBorders(float& InOutLow, float& InOutHigh, float InLength)
{
    const float Sum = InOutLow + InOutHigh;
    if (Sum <= InLength || Sum <= 0.0f)
        return;
    const float Factor = std::max(InLength, 0.0f) / Sum;
    InOutLow *= Factor;
    InOutHigh *= Factor;
}

/// Where the ray from the centre of the square [-1, 1]^2 at InAngle leaves it.
glm::vec2 SquareEdge(float InAngle)
{
    const glm::vec2 D(std::cos(InAngle), std::sin(InAngle));
    return D / std::max(std::abs(D.x), std::abs(D.y));
}
} // namespace

float UiMesh::Area() const
{
    float Sum = 0.0f;
    for (std::size_t I = 0; I + 2 < Indices.size(); I += 3)
    {
        const glm::vec2 A = Positions[Indices[I]], B = Positions[Indices[I + 1]], C = Positions[Indices[I + 2]];
        Sum += std::abs((B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y)) * 0.5f;
    }
    return Sum;
}

void UiMesh::AddVertex(glm::vec2 InPosition, const UiRect& InRect, const UvRect& InUv)
{
    Positions.push_back(InPosition);
    UVs.push_back(UvAt(InPosition, InRect, InUv));
}

void UiMesh::AddQuad(const UiRect& InRect, const UvRect& InUv)
{
    if (InRect.IsEmpty())
        return;
    const auto Base = static_cast<std::uint32_t>(Positions.size());
    Positions.insert(Positions.end(),
                     {InRect.Min, {InRect.Max.x, InRect.Min.y}, InRect.Max, {InRect.Min.x, InRect.Max.y}});
    UVs.insert(UVs.end(), {{InUv.x, InUv.w}, {InUv.z, InUv.w}, {InUv.z, InUv.y}, {InUv.x, InUv.y}});
    Indices.insert(Indices.end(), {Base, Base + 1, Base + 2, Base, Base + 2, Base + 3});
}

void UiMesh::AddSliced(const UiRect& InRect, glm::vec4 InBorder, glm::vec4 InUvBorder)
{
    if (InRect.IsEmpty())
        return;
    const glm::vec2 Size = InRect.Size();
    FitBorders(InBorder.x, InBorder.z, Size.x);
    FitBorders(InBorder.y, InBorder.w, Size.y);
    const std::array<float, 4> Xs{InRect.Min.x, InRect.Min.x + InBorder.x, InRect.Max.x - InBorder.z, InRect.Max.x};
    const std::array<float, 4> Ys{InRect.Min.y, InRect.Min.y + InBorder.y, InRect.Max.y - InBorder.w, InRect.Max.y};
    const std::array<float, 4> Us{0.0f, InUvBorder.x, 1.0f - InUvBorder.z, 1.0f};
    // v runs down: the bottom row of the rectangle samples the bottom of the texture.
    const std::array<float, 4> Vs{1.0f, 1.0f - InUvBorder.y, InUvBorder.w, 0.0f};
    // The nine quads share a grid of four by four corners, bottom row first; a row or column of no size
    // takes no triangles.
    const std::size_t Base = Positions.size();
    Positions.resize(Base + 16);
    UVs.resize(Base + 16);
    glm::vec2* Corner = Positions.data() + Base;
    glm::vec2* Uv = UVs.data() + Base;
    for (std::size_t Row = 0; Row < 4; ++Row)
        for (std::size_t Column = 0; Column < 4; ++Column)
        {
            Corner[Row * 4 + Column] = glm::vec2(Xs[Column], Ys[Row]);
            Uv[Row * 4 + Column] = glm::vec2(Us[Column], Vs[Row]);
        }
    const std::size_t FirstIndex = Indices.size();
    Indices.resize(FirstIndex + 54);
    std::uint32_t* Index = Indices.data() + FirstIndex;
    const auto First = static_cast<std::uint32_t>(Base);
    for (std::uint32_t Row = 0; Row < 3; ++Row)
        for (std::uint32_t Column = 0; Column < 3; ++Column)
            if (Xs[Column + 1] > Xs[Column] && Ys[Row + 1] > Ys[Row])
            {
                // Bottom left, bottom right, top right, top left, as a quad of its own is wound.
                const std::uint32_t At = First + Row * 4 + Column;
                *Index++ = At;
                *Index++ = At + 1;
                *Index++ = At + 5;
                *Index++ = At;
                *Index++ = At + 5;
                *Index++ = At + 4;
            }
    Indices.resize(static_cast<std::size_t>(Index - Indices.data()));
}

void UiMesh::AddHorizontalFill(const UiRect& InRect, const UvRect& InUv, float InAmount, int InOrigin)
{
    const float Amount = std::clamp(InAmount, 0.0f, 1.0f);
    if (Amount <= 0.0f)
        return;
    UiRect Part = InRect;
    UvRect PartUv = InUv;
    const float Width = InRect.Size().x * Amount;
    const float UvWidth = (InUv.z - InUv.x) * Amount;
    if (InOrigin == 1)
    {
        Part.Min.x = InRect.Max.x - Width;
        PartUv.x = InUv.z - UvWidth;
    }
    else
    {
        Part.Max.x = InRect.Min.x + Width;
        PartUv.z = InUv.x + UvWidth;
    }
    AddQuad(Part, PartUv);
}

void UiMesh::AddRadialFill(const UiRect& InRect, const UvRect& InUv, float InAmount, int InOrigin, bool bInClockwise)
{
    const float Amount = std::clamp(InAmount, 0.0f, 1.0f);
    if (Amount <= 0.0f)
        return;
    if (Amount >= 1.0f)
    {
        AddQuad(InRect, InUv);
        return;
    }
    constexpr float Pi = glm::pi<float>();
    constexpr float Eighth = Pi / 4.0f;
    // Bottom, right, top, left.
    constexpr std::array<float, 4> Starts{-Pi / 2.0f, 0.0f, Pi / 2.0f, Pi};
    const float Start = Starts[static_cast<std::size_t>(std::clamp(InOrigin, 0, 3))];
    const float Sweep = 2.0f * Pi * Amount * (bInClockwise ? -1.0f : 1.0f);

    const glm::vec2 Center = InRect.Center();
    const glm::vec2 Half = InRect.Size() * 0.5f;
    const auto Base = static_cast<std::uint32_t>(Positions.size());
    AddVertex(Center, InRect, InUv);
    auto AddEdge = [&](float InAngle) { AddVertex(Center + SquareEdge(InAngle) * Half, InRect, InUv); };

    // The square's corners sit at odd multiples of an eighth of a turn; the pie bends at each one it passes.
    AddEdge(Start);
    const float Step = bInClockwise ? -1.0f : 1.0f;
    float Corner = (std::floor((Start / Eighth - 1.0f) / 2.0f) * 2.0f + 1.0f) * Eighth;
    while ((Corner - Start) * Step <= 1e-5f)
        Corner += Step * 2.0f * Eighth;
    while ((Corner - (Start + Sweep)) * Step < -1e-5f)
    {
        AddEdge(Corner);
        Corner += Step * 2.0f * Eighth;
    }
    AddEdge(Start + Sweep);

    const auto Last = static_cast<std::uint32_t>(Positions.size());
    for (std::uint32_t I = Base + 1; I + 1 < Last; ++I)
        Indices.insert(Indices.end(), {Base, I, I + 1});
}

} // namespace Engine
