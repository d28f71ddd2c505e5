/*
 * Records where a moving object has been as timed points and turns them into a strip of quads
 * facing the camera. A late update drops expired points first and then may append one, so the list
 * stays in order from oldest to newest, which both the expiry search and the strip rely on.
 * Drawing only reads that list: it returns early when there is too little to show, creates the
 * mesh on first need and refills it in place.
 */
#include "engine/visual/Trail.h"

#include "engine/scene/World.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/VisualJson.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine
{

void Trail::Describe(Fields<Trail>& InFields)
{
    InFields.Add("Time", &Trail::Time)
        .Add("StartWidth", &Trail::StartWidth)
        .Add("EndWidth", &Trail::EndWidth)
        .Add("StartColor", &Trail::StartColor)
        .Add("EndColor", &Trail::EndColor)
        .Add("MinDistance", &Trail::MinDistance)
        .Add("Surface", &Trail::Surface)
        .Add("MaxPoints", &Trail::MaxPoints)
        .Add("bEmitting", &Trail::bEmitting);
}

void Trail::OnCreate()
{
    Points.reserve(static_cast<std::size_t>(std::max(MaxPoints, 2)));
}

void Trail::OnEnable()
{
    Drawable::OnEnable();
    Clear();
}

void Trail::OnDestroy()
{
    // Zero means that no Draw has created a mesh yet.
    if (Id)
        if (MeshTable* Meshes = GetWorld().Service<MeshTable>())
            Meshes->Release(Id);
    Id = 0;
}

void Trail::Clear()
{
    Points.clear();
}

void Trail::Forget(double InNow)
{
    // Points are appended in time order, so the first one younger than Time ends the expired run;
    // if there is none, everything goes. With Time 0.3 at 10.0, a point born at 9.6 is dropped and
    // one born at 9.8 stays.
    const auto Fresh =
        std::find_if(Points.begin(), Points.end(), [&](const Point& P) { return InNow - P.Born < Time; });
    Points.erase(Points.begin(), Fresh);
}

void Trail::OnLateUpdate(float /*InDelta*/)
{
    const double Now = GetWorld().Time().Now;
    Forget(Now);
    if (!bEmitting)
        return;
    const glm::vec3 Here = Owner().Position();
    if (!Points.empty() && glm::distance(Points.back().Position, Here) < MinDistance)
        return;
    // At the limit the oldest point makes way, so the tail shortens while the head keeps moving. A
    // limit below 2 counts as 2.
    if (static_cast<int>(Points.size()) >= std::max(MaxPoints, 2))
        Points.erase(Points.begin());
    Points.push_back({Here, Now});
}

void Trail::Build(MeshData& OutMesh, const DrawContext& InContext) const
{
    OutMesh.Positions.clear();
    OutMesh.Normals.clear();
    OutMesh.Colors.clear();
    OutMesh.UVs.clear();
    OutMesh.Indices.clear();
    // The head follows the object between the points it leaves.
    const glm::vec3 Head = bEmitting ? Owner().Position() : Points.back().Position;
    const std::size_t Count = Points.size() + (bEmitting ? 1 : 0);
    for (std::size_t I = 0; I < Count; ++I)
    {
        const glm::vec3 At = I < Points.size() ? Points[I].Position : Head;
        const glm::vec3 Before = I > 0 ? Points[I - 1].Position : At;
        const glm::vec3 After = I + 1 < Points.size() ? Points[I + 1].Position : Head;
        // The direction spans both neighbours; at either end the point itself replaces the missing
        // one.
        glm::vec3 Along = After - Before;
        if (glm::length(Along) < 1e-6f)
            Along = InContext.Right;
        const glm::vec3 Towards = glm::normalize(InContext.Eye - At);
        glm::vec3 Side = glm::cross(Along, Towards);
        // A direction pointing straight at the eye has no cross product to normalise.
        Side = glm::length(Side) < 1e-6f ? InContext.Up : glm::normalize(Side);
        // 0 at the tail, 1 at the head.
        const float T = Count > 1 ? static_cast<float>(I) / static_cast<float>(Count - 1) : 1.0f;
        const float Width = EndWidth + (StartWidth - EndWidth) * T;
        const glm::vec4 Color = glm::mix(glm::vec4(EndColor), glm::vec4(StartColor), T);
        for (const float Edge : {-0.5f, 0.5f})
        {
            OutMesh.Positions.push_back(At + Side * (Width * Edge));
            OutMesh.Normals.push_back(Towards);
            OutMesh.Colors.push_back(Color);
            OutMesh.UVs.push_back({1.0f - T, Edge + 0.5f});
        }
        if (I == 0)
            continue;
        const auto Base = static_cast<std::uint32_t>(I * 2);
        for (const std::uint32_t Corner : {Base - 2, Base - 1, Base, Base - 1, Base + 1, Base})
            OutMesh.Indices.push_back(Corner);
    }
}

void Trail::Draw(DrawContext& InContext)
{
    // While emitting, the live head counts as a point, so one recorded point is enough.
    if (Points.size() + (bEmitting ? 1 : 0) < 2)
        return;
    // An object at rest leaves one point where it stands: nothing to see.
    if (Points.size() == 1 && glm::distance(Points[0].Position, Owner().Position()) < 1e-5f)
        return;
    if (!Id)
        Id = InContext.Meshes.Create();
    MeshData* Mesh = InContext.Meshes.Edit(Id);
    if (!Mesh)
        return;
    Build(*Mesh, InContext);
    InContext.Meshes.Touch(Id);
    DrawMesh& Out = InContext.List.Meshes.emplace_back();
    Out.Mesh = Id;
    Out.Surface = Surface;
}

} // namespace Engine
