#include "platform/desktop/PrimitiveMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace Platform
{
namespace
{
/// The cut of each detail: steps from a box face's middle to its 45-degree edge (twice as many round an
/// edge), steps across each of a sphere's six cube faces, and segments round a cylinder, a cone or a disc.
struct Cut
{
    int BevelSteps;
    int SphereSteps;
    int RoundSegments;
};

/// Sphere steps are even and round segments a multiple of four, so that both cuts reach the unit extent
/// on every axis and a shape keeps its size when it changes cut.
Cut CutOf(EDetail InDetail)
{
    switch (InDetail)
    {
    case EDetail::Fine:
        return {2, 6, 28};
    case EDetail::Tiny:
        return {1, 2, 8};
    case EDetail::Coarse:
    case EDetail::Count:
        break;
    }
    return {1, 4, 16};
}

/// Makes every triangle face the way its vertices' normals do, so that the builders need not agree on a
/// winding by hand. The box is judged at a mid bevel, where none of its triangles is degenerate.
void FaceOutwards(PrimitiveMesh& InOut)
{
    for (std::size_t I = 0; I + 2 < InOut.Indices.size(); I += 3)
    {
        std::array<glm::vec3, 3> P;
        glm::vec3 Sum(0.0f);
        for (int K = 0; K < 3; ++K)
        {
            const PrimitiveVertex& V = InOut.Vertices[InOut.Indices[I + K]];
            P[K] = InOut.Place(V, glm::vec3(0.25f));
            Sum += V.Normal;
        }
        if (glm::dot(glm::cross(P[1] - P[0], P[2] - P[0]), Sum) < 0.0f)
            std::swap(InOut.Indices[I + 1], InOut.Indices[I + 2]);
    }
}

void AddQuad(PrimitiveMesh& InOut, int InA, int InB, int InC, int InD)
{
    for (int Index : {InA, InB, InC, InA, InC, InD})
        InOut.Indices.push_back(static_cast<std::uint16_t>(Index));
}

int AddVertex(PrimitiveMesh& InOut, glm::vec3 InCorner, glm::vec3 InNormal, glm::vec2 InUV = glm::vec2(0.0f))
{
    InOut.Vertices.push_back({InCorner, InNormal, InUV});
    return static_cast<int>(InOut.Vertices.size()) - 1;
}

/// A grid over each of the six cube faces, mapped through a point function; InAt gives a face's vertex
/// from the face's axis, its sign and two grid parameters.
template <class F>
void AddCubeFaces(PrimitiveMesh& InOut, int InCount, F InAt)
{
    for (int Axis = 0; Axis < 3; ++Axis)
        for (float Sign : {-1.0f, 1.0f})
        {
            const int First = static_cast<int>(InOut.Vertices.size());
            for (int J = 0; J < InCount; ++J)
                for (int I = 0; I < InCount; ++I)
                    InAt(Axis, Sign, I, J);
            for (int J = 0; J + 1 < InCount; ++J)
                for (int I = 0; I + 1 < InCount; ++I)
                {
                    const int A = First + J * InCount + I;
                    AddQuad(InOut, A, A + 1, A + InCount + 1, A + InCount);
                }
        }
}

glm::vec3 OnFace(int InAxis, float InSign, float InU, float InV)
{
    glm::vec3 P(0.0f);
    P[InAxis] = InSign;
    P[(InAxis + 1) % 3] = InU;
    P[(InAxis + 2) % 3] = InV;
    return P;
}

// A face's grid parameter for step I of a box: the middle line is doubled, once for each half, so that
// the flat part between the halves stretches with the box while the rounding keeps its radius.
struct BoxStep
{
    float Tangent; // tan of the angle from the face's middle, -1 to 1
    float Side;    // which half: the sign of the corner it belongs to
};

BoxStep BoxStepAt(int InIndex, int InSteps)
{
    const bool bUpper = InIndex > InSteps;
    const int FromMiddle = bUpper ? InIndex - InSteps - 1 : InSteps - InIndex;
    const float Angle = glm::quarter_pi<float>() * static_cast<float>(FromMiddle) / static_cast<float>(InSteps);
    const float Side = bUpper ? 1.0f : -1.0f;
    return {Side * std::tan(Angle), Side};
}

PrimitiveMesh BuildBox(int InSteps)
{
    PrimitiveMesh Mesh;
    Mesh.bBevelled = true;
    AddCubeFaces(Mesh, 2 * (InSteps + 1),
                 [&](int InAxis, float InSign, int InI, int InJ)
                 {
                     const BoxStep U = BoxStepAt(InI, InSteps);
                     const BoxStep V = BoxStepAt(InJ, InSteps);
                     const glm::vec3 Normal = glm::normalize(OnFace(InAxis, InSign, U.Tangent, V.Tangent));
                     AddVertex(Mesh, 0.5f * OnFace(InAxis, InSign, U.Side, V.Side), Normal);
                 });
    return Mesh;
}

PrimitiveMesh BuildSphere(int InSteps)
{
    PrimitiveMesh Mesh;
    const float Steps = static_cast<float>(InSteps);
    AddCubeFaces(Mesh, InSteps + 1,
                 [&](int InAxis, float InSign, int InI, int InJ)
                 {
                     const float Quarter = glm::quarter_pi<float>();
                     const float U = std::tan(Quarter * (2.0f * static_cast<float>(InI) / Steps - 1.0f));
                     const float V = std::tan(Quarter * (2.0f * static_cast<float>(InJ) / Steps - 1.0f));
                     const glm::vec3 Normal = glm::normalize(OnFace(InAxis, InSign, U, V));
                     AddVertex(Mesh, 0.5f * Normal, Normal);
                 });
    return Mesh;
}

glm::vec2 Around(int InSegment, int InSegments)
{
    const float Angle = glm::two_pi<float>() * static_cast<float>(InSegment) / static_cast<float>(InSegments);
    return {std::cos(Angle), std::sin(Angle)};
}

/// A flat round cap at height InZ facing InFacing (+1 down, -1 up).
void AddCap(PrimitiveMesh& InOut, float InZ, float InFacing, int InSegments)
{
    const glm::vec3 Normal(0.0f, 0.0f, InFacing);
    const int Centre = AddVertex(InOut, {0.0f, 0.0f, InZ}, Normal, {0.5f, 0.5f});
    for (int S = 0; S < InSegments; ++S)
    {
        const glm::vec2 A = Around(S, InSegments);
        AddVertex(InOut, {0.5f * A.x, 0.5f * A.y, InZ}, Normal, 0.5f + 0.5f * glm::vec2(A.x, -A.y));
    }
    for (int S = 0; S < InSegments; ++S)
    {
        const int Next = (S + 1) % InSegments;
        for (int Index : {Centre, Centre + 1 + S, Centre + 1 + Next})
            InOut.Indices.push_back(static_cast<std::uint16_t>(Index));
    }
}

PrimitiveMesh BuildCylinder(int InSegments)
{
    PrimitiveMesh Mesh;
    const int First = static_cast<int>(Mesh.Vertices.size());
    for (int S = 0; S <= InSegments; ++S)
    {
        const glm::vec2 A = Around(S, InSegments);
        const glm::vec3 Normal(A.x, A.y, 0.0f);
        AddVertex(Mesh, {0.5f * A.x, 0.5f * A.y, -0.5f}, Normal);
        AddVertex(Mesh, {0.5f * A.x, 0.5f * A.y, 0.5f}, Normal);
    }
    for (int S = 0; S < InSegments; ++S)
    {
        const int A = First + 2 * S;
        AddQuad(Mesh, A, A + 1, A + 3, A + 2);
    }
    AddCap(Mesh, -0.5f, -1.0f, InSegments);
    AddCap(Mesh, 0.5f, 1.0f, InSegments);
    return Mesh;
}

PrimitiveMesh BuildCone(int InSegments)
{
    PrimitiveMesh Mesh;
    // The side leans in by half a unit over its unit height, so its normal rises by half.
    for (int S = 0; S < InSegments; ++S)
    {
        const glm::vec2 A = Around(S, InSegments);
        const glm::vec2 B = Around(S + 1, InSegments);
        const glm::vec2 Mid = glm::normalize(A + B);
        const int Rim = AddVertex(Mesh, {0.5f * A.x, 0.5f * A.y, 0.5f}, glm::normalize(glm::vec3(A, -0.5f)));
        AddVertex(Mesh, {0.5f * B.x, 0.5f * B.y, 0.5f}, glm::normalize(glm::vec3(B, -0.5f)));
        AddVertex(Mesh, {0.0f, 0.0f, -0.5f}, glm::normalize(glm::vec3(Mid, -0.5f)));
        for (int Index : {Rim, Rim + 1, Rim + 2})
            Mesh.Indices.push_back(static_cast<std::uint16_t>(Index));
    }
    AddCap(Mesh, 0.5f, 1.0f, InSegments);
    return Mesh;
}

PrimitiveMesh BuildDisc(int InSegments)
{
    PrimitiveMesh Mesh;
    Mesh.bClosed = false;
    AddCap(Mesh, 0.0f, -1.0f, InSegments);
    return Mesh;
}

PrimitiveMesh BuildQuad()
{
    PrimitiveMesh Mesh;
    Mesh.bClosed = false;
    const glm::vec3 Up(0.0f, 0.0f, -1.0f);
    AddVertex(Mesh, {-0.5f, -0.5f, 0.0f}, Up, {0.0f, 1.0f});
    AddVertex(Mesh, {0.5f, -0.5f, 0.0f}, Up, {1.0f, 1.0f});
    AddVertex(Mesh, {0.5f, 0.5f, 0.0f}, Up, {1.0f, 0.0f});
    AddVertex(Mesh, {-0.5f, 0.5f, 0.0f}, Up, {0.0f, 0.0f});
    AddQuad(Mesh, 0, 1, 2, 3);
    return Mesh;
}
} // namespace

glm::vec3 PrimitiveMesh::Place(const PrimitiveVertex& InVertex, glm::vec3 InRadius) const
{
    if (!bBevelled)
        return InVertex.Corner;
    return InVertex.Corner * (1.0f - 2.0f * InRadius) + InRadius * InVertex.Normal;
}

PrimitiveMesh BuildPrimitive(Engine::EShape InShape, EDetail InDetail)
{
    const Cut Detail = CutOf(InDetail);
    PrimitiveMesh Mesh;
    switch (InShape)
    {
    case Engine::EShape::Box:
        Mesh = BuildBox(Detail.BevelSteps);
        break;
    case Engine::EShape::Sphere:
        Mesh = BuildSphere(Detail.SphereSteps);
        break;
    case Engine::EShape::Cylinder:
        Mesh = BuildCylinder(Detail.RoundSegments);
        break;
    case Engine::EShape::Cone:
        Mesh = BuildCone(Detail.RoundSegments);
        break;
    case Engine::EShape::Disc:
        Mesh = BuildDisc(Detail.RoundSegments);
        break;
    case Engine::EShape::Quad:
    case Engine::EShape::BlobShadow:
    case Engine::EShape::Count:
        Mesh = BuildQuad();
        break;
    }
    FaceOutwards(Mesh);
    return Mesh;
}

} // namespace Platform
