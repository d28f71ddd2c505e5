#pragma once
// A ribbon behind a moving object (a dart, a bomb in flight): it leaves a point wherever the object has moved
// MinDistance since the last one, forgets points older than Time seconds, and is drawn as a strip facing the
// camera that narrows and fades from StartWidth and StartColor at the object to EndWidth and EndColor at its
// tail. The strip is a mesh of the world's mesh table, rebuilt in place each frame it is drawn.
// It starts empty every time it is enabled, so a pooled projectile never trails from where it was before.

#include "engine/visual/DrawList.h"
#include "engine/visual/Drawable.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine
{

struct MeshData;

class Trail : public Drawable
{
public:
    float Time = 0.3f;
    float StartWidth = 0.3f;
    float EndWidth = 0.0f;
    Rgba StartColor;
    Rgba EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float MinDistance = 0.1f;
    ESurface Surface = ESurface::Transparent;
    int MaxPoints = 32;
    bool bEmitting = true;

    static void Describe(Fields<Trail>& InFields);

    /// Forgets every point.
    void Clear();
    int PointCount() const { return static_cast<int>(Points.size()); }
    MeshId Mesh() const { return Id; }

    void Draw(DrawContext& InContext) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate(float InDelta) override;
    void OnDestroy() override;

private:
    struct Point
    {
        glm::vec3 Position{0.0f};
        double Born = 0.0;
    };

    void Forget(double InNow);
    void Build(MeshData& OutMesh, const DrawContext& InContext) const;

    std::vector<Point> Points; // oldest first
    MeshId Id = 0;
};

} // namespace Engine
