#pragma once
// What the pointer tells the components it reaches, and the interfaces through which it reaches them.
// A component takes an event by deriving from the matching handler; the pointer delivers each event to every
// live handler of that kind on the first object, from the one hit up through its parents, that has one.

#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace Engine
{

/// What the pointer's ray meets: a screen control (topmost first), else a pick shape in the world, else the
/// ground, which has no object.
struct PointerHit
{
    Ref<Object> Target;
    int Layer = 0;
    /// Where the ray from the main camera through the pointer meets the ground (z = 0); zero when it misses.
    glm::vec3 WorldPoint{0.0f};
    /// A control of a canvas rather than something in the world.
    bool bControl = false;
};

struct PointerEvent
{
    glm::vec2 Position{0.0f}; // pixels, origin bottom-left, y up
    glm::vec2 Delta{0.0f};    // since the previous event
    glm::vec2 PressPosition{0.0f};
    bool bPressed = false;
    bool bDragging = false;
    /// The topmost thing under the pointer now.
    std::optional<PointerHit> Hit;
    /// What the press went down on.
    std::optional<PointerHit> PressHit;
    /// What the ray meets in the world, passing through the screen's controls (layer 5): where a drag from
    /// a screen button into the world lands.
    std::optional<PointerHit> WorldHit;
};

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& InEvent) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& InEvent) = 0;
};

/// A press and a release on the same object, with no drag in between.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& InEvent) = 0;
};

class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& InEvent) = 0;
};

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& InEvent) = 0;
};

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& InEvent) = 0;
};

/// Also what makes an object draggable: a drag goes to the first object from the press up that has one.
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& InEvent) = 0;
};

/// Every begun drag gets its end, also when the pointer is lost.
class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& InEvent) = 0;
};

} // namespace Engine
