/*
 * Checks the geometry that BuildPrimitive returns for the engine's shapes. One test measures
 * bounds, normals and winding over every shape and detail, the next compares triangle counts
 * between details, and the last flattens a box's rounding. Place turns a stored vertex and a bevel
 * into a position, so the same mesh can be examined at different bevels.
 */
#include "platform/desktop/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace
{
using Engine::EShape;
using Platform::EDetail;

struct Made
{
    EShape Shape;
    EDetail Detail;
    Platform::PrimitiveMesh Mesh;
};

// Runs from 0 up to EShape::Count, so a shape added before Count is tested without a change here.
std::vector<Made> EveryPrimitive()
{
    std::vector<Made> All;
    for (int S = 0; S < static_cast<int>(EShape::Count); ++S)
        for (EDetail D : {EDetail::Tiny, EDetail::Coarse, EDetail::Fine})
            All.push_back({static_cast<EShape>(S), D, Platform::BuildPrimitive(static_cast<EShape>(S), D)});
    return All;
}

TEST(PrimitiveMesh, EveryShapeIsUnitSizedCentredAndFacesOutwards)
{
    for (const Made& M : EveryPrimitive())
    {
        const auto Name = testing::Message()
                          << "shape " << static_cast<int>(M.Shape) << " detail " << static_cast<int>(M.Detail);
        ASSERT_FALSE(M.Mesh.Indices.empty()) << Name;
        ASSERT_EQ(M.Mesh.Indices.size() % 3, 0u) << Name;
        // Both bounds start far outside a unit shape and the wrong way round, so the first vertex
        // replaces them.
        glm::vec3 Least(1e9f), Most(-1e9f);
        for (const Platform::PrimitiveVertex& V : M.Mesh.Vertices)
        {
            const glm::vec3 P = M.Mesh.Place(V, glm::vec3(0.2f));
            Least = glm::min(Least, P);
            Most = glm::max(Most, P);
            EXPECT_NEAR(glm::length(V.Normal), 1.0f, 1e-4f) << Name;
        }
        // A mesh that is not closed is expected to lie in the plane z = 0, so its z bounds are
        // both 0 while x and y still span -0.5 to 0.5.
        const bool bFlat = !M.Mesh.bClosed;
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            const bool bThin = bFlat && Axis == 2;
            EXPECT_NEAR(Most[Axis], bThin ? 0.0f : 0.5f, 1e-4f) << Name << " axis " << Axis;
            EXPECT_NEAR(Least[Axis], bThin ? 0.0f : -0.5f, 1e-4f) << Name << " axis " << Axis;
        }
        // Seen from outside every triangle turns counter-clockwise: its normal agrees with its vertices'.
        int Inward = 0;
        for (std::size_t I = 0; I < M.Mesh.Indices.size(); I += 3)
        {
            const auto& A = M.Mesh.Vertices[M.Mesh.Indices[I]];
            const auto& B = M.Mesh.Vertices[M.Mesh.Indices[I + 1]];
            const auto& C = M.Mesh.Vertices[M.Mesh.Indices[I + 2]];
            const glm::vec3 PA = M.Mesh.Place(A, glm::vec3(0.2f)), PB = M.Mesh.Place(B, glm::vec3(0.2f)),
                            PC = M.Mesh.Place(C, glm::vec3(0.2f));
            // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1), towards a viewer
            // who sees them turn counter-clockwise. Triangles with almost no area are passed over,
            // as their direction is mere rounding error. Only the sign of the dot product counts,
            // so the summed normals need no normalizing.
            const glm::vec3 Face = glm::cross(PB - PA, PC - PA);
            if (glm::length(Face) > 1e-7f && glm::dot(Face, A.Normal + B.Normal + C.Normal) < 0.0f)
                ++Inward;
        }
        EXPECT_EQ(Inward, 0) << Name;
    }
}

TEST(PrimitiveMesh, AFinerCutHasMoreTrianglesAndASphereIsRound)
{
    for (int S = 0; S < static_cast<int>(EShape::Count); ++S)
    {
        const auto Shape = static_cast<EShape>(S);
        // Index counts stand in for triangle counts, at three indices each.
        const std::size_t Tiny = Platform::BuildPrimitive(Shape, EDetail::Tiny).Indices.size();
        const std::size_t Coarse = Platform::BuildPrimitive(Shape, EDetail::Coarse).Indices.size();
        const std::size_t Fine = Platform::BuildPrimitive(Shape, EDetail::Fine).Indices.size();
        if (Shape == EShape::Quad || Shape == EShape::BlobShadow)
        {
            EXPECT_EQ(Fine, Coarse);
            EXPECT_EQ(Coarse, Tiny);
        }
        else
        {
            EXPECT_GT(Fine, Coarse) << S;
            // A box keeps its least bevel in the tiny cut; round shapes lose segments.
            if (Shape == EShape::Box)
                EXPECT_EQ(Coarse, Tiny);
            else
                EXPECT_GT(Coarse, Tiny) << S;
        }
    }
    const Platform::PrimitiveMesh Sphere = Platform::BuildPrimitive(EShape::Sphere, EDetail::Coarse);
    for (const Platform::PrimitiveVertex& V : Sphere.Vertices)
    {
        EXPECT_NEAR(glm::length(V.Corner), 0.5f, 1e-4f);
        // On a sphere of radius 0.5 about the origin, the doubled position is the normal itself:
        // (0.5, 0, 0) must carry (1, 0, 0).
        EXPECT_LT(glm::distance(V.Corner * 2.0f, V.Normal), 1e-4f);
    }
}

TEST(PrimitiveMesh, ABoxWithoutBevelIsACubeWithFlatFaces)
{
    const Platform::PrimitiveMesh Box = Platform::BuildPrimitive(EShape::Box, EDetail::Fine);
    ASSERT_TRUE(Box.bBevelled);
    for (std::size_t I = 0; I < Box.Indices.size(); I += 3)
    {
        const glm::vec3 A = Box.Place(Box.Vertices[Box.Indices[I]], glm::vec3(0.0f));
        const glm::vec3 B = Box.Place(Box.Vertices[Box.Indices[I + 1]], glm::vec3(0.0f));
        const glm::vec3 C = Box.Place(Box.Vertices[Box.Indices[I + 2]], glm::vec3(0.0f));
        // The largest absolute coordinate is 0.5 only on the surface of the unit cube: (0.5, 0.1,
        // -0.3) passes, while (0.4, 0.4, 0.4) inside it fails.
        for (const glm::vec3& P : {A, B, C})
            EXPECT_NEAR(std::max({std::abs(P.x), std::abs(P.y), std::abs(P.z)}), 0.5f, 1e-5f);
        const glm::vec3 Face = glm::cross(B - A, C - A);
        if (glm::length(Face) < 1e-7f)
            continue; // the rounding, collapsed into an edge
        // What is left has the flat normal of its face at every corner.
        const glm::vec3 Flat = glm::normalize(Face);
        // Compares the stored normals, which Place does not supply; 0.9999 allows a tilt of about
        // 0.8 degrees.
        for (std::size_t K = 0; K < 3; ++K)
            EXPECT_GT(glm::dot(Box.Vertices[Box.Indices[I + K]].Normal, Flat), 0.9999f);
    }
}

} // namespace
