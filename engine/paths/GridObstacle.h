#pragma once
// Keeps the cells under its object's circle collider marked on the path grid while the collider is live and
// the object stands (a walking PathFollower on it marks nothing), so that other followers plan round it. It follows its
// object as the object crosses cells, and clears its marks when the collider goes. A follower never plans round its own
// obstacle.

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Engine
{
template <class T>
class Fields;
class CircleCollider2D;
class PathFollower;
class PathGrid;

class GridObstacle : public Component
{
public:
    /// Added to the collider's radius, so that a follower's path keeps clear of the circle.
    float Padding = 0.25f;

    static void Describe(Fields<GridObstacle>& InFields);

    /// Brings the marks up to date now: with the collider off, clears them.
    void UpdateGraph();
    /// Lifts the marks for a moment (a follower planning from inside its own obstacle) and puts them back.
    void Lift();
    void Restore();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PathSystem;
    void Clear();

    Ref<CircleCollider2D> MyShape;
    Ref<PathFollower> MyWalker;
    Ref<PathGrid> MarkedOn;
    std::vector<glm::ivec2> MarkedCells;
    glm::ivec2 MarkedCenter{-1};
    float MarkedRadius = -1.0f;
    bool bLifted = false;
};

} // namespace Engine
