#pragma once
// The pointer: one of it, the mouse or the first finger. The platform queues its samples at any time; the
// world's input step turns them, in order, into events on what the pointer hits.
// - A hit is the topmost screen control that takes raycasts, else the smallest pick shape under the ray from
//   the main camera, else the ground. Its world point is where that ray meets the ground.
// - Down and up go to the first object from the one hit up that handles them; a click follows an up on the
//   object that took the press, unless a drag came between. Enter and exit follow the pointer over objects
//   and their parents.
// - A drag begins once the pointer has moved DragThreshold points from the press, on the first object from the
//   one pressed up that handles drags. It suppresses the click, and it always gets its end: on release, and
//   also on Cancel (focus lost, pointer left the window) or a press that arrives while one is held.

#include "engine/device/Input.h"
#include "engine/input/PickShape.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/World.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace Engine
{

class Pointer final : public System
{
public:
    explicit Pointer(World& InWorld) : OwnerWorld(InWorld) {}

    /// Makes the world's pointer: a service found by type, working in the input step.
    static Pointer& Install(World& InWorld);

    /// How far the pointer moves from its press before a drag begins, in points.
    float DragThreshold = 10.0f;

    void Queue(const Device::PointerSample& InSample) { Pending.push_back(InSample); }
    void Run(EPhase InPhase, float InDelta) override;

    /// What the pointer would hit at a pixel.
    std::optional<PointerHit> Raycast(glm::vec2 InPixel) const;
    /// What the ray through a pixel meets in the world, passing through the screen's controls.
    std::optional<PointerHit> RaycastWorld(glm::vec2 InPixel) const;

    /// The state after the last sample handled.
    const PointerEvent& Current() const { return State; }

    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_base_of_v<Pickable, T>
    void Enrol(T& InShape) { EnrolShape(InShape); }
    void Leave(const Component& InShape);

private:
    void EnrolShape(Component& InShape);
    std::optional<PointerHit> ControlHit(glm::vec2 InPixel) const;
    void Handle(const Device::PointerSample& InSample);
    void Press();
    void Move();
    void Release(bool bInCancelled);
    void Hover(Object* InTop);
    float ThresholdPixels() const;

    World& OwnerWorld;
    std::vector<Device::PointerSample> Pending;
    std::vector<Ref<Component>> Shapes;
    PointerEvent State;
    std::vector<Ref<Object>> Hovered; // from the topmost object up to the top of its tree
    Ref<Object> PressTarget;
    Ref<Object> ClickTarget;
    Ref<Object> DragTarget;
    bool bClickable = false;
};

} // namespace Engine
