#pragma once
// The rectangle of a screen element, laid out against its parent's rectangle once a frame.
// - The anchors (0 to 1 across the parent) give the parent's part the element hangs from; the size delta is
//   added to that part's size, and the pivot (0 to 1 across the element) is placed at the anchors' reference
//   point plus the anchored position. All in canvas units, y up.
// - Rotation and scale are the object's own transform: a tween of the object's scale punches the element.
// - The layout writes the object's local x and y. A move made through the object's transform instead (setting
//   its world position, say) is taken over into the anchored position at the next layout.
// - A row layout on the parent drives the rectangle of its children; their anchors are then not used.

#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>

namespace Engine
{
template <class T>
class Fields;
class Canvas;

/// An axis-aligned rectangle in some element's local units.
struct UiRect
{
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    /// No width or no height: nothing of it can be drawn.
    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    bool Contains(glm::vec2 InPoint) const
    {
        return InPoint.x >= Min.x && InPoint.x <= Max.x && InPoint.y >= Min.y && InPoint.y <= Max.y;
    }
};

class RectTransform : public Component
{
public:
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f};

    static void Describe(Fields<RectTransform>& InFields);

    /// Stretches the element over its whole parent.
    void Stretch();
    /// Places the element at InPosition from its anchors at the next layout, whatever moved its object before
    /// (a new parent, say).
    void SetAnchoredPosition(glm::vec2 InPosition);

    /// The rectangle in the element's own units (the pivot at the origin), as of the last layout.
    const UiRect& Rect() const { return LocalRect; }
    glm::vec2 Size() const { return LocalRect.Size(); }
    /// Local units to the canvas's space: pixels for a screen canvas, world units for one in the world.
    const glm::mat4& CanvasMatrix() const { return ToCanvas; }
    /// The canvas this element was last laid out in, or null.
    Canvas* LaidOutIn() const;
    /// Which of the screens' layouts placed it last, counted from 1; 0 before the first.
    std::uint64_t LayoutNumber() const { return LaidOutBy; }

    /// Places the element in InParentRect (the parent's local rectangle), or in InDriven when a layout drives it.
    void Place(const UiRect& InParentRect, const std::optional<UiRect>& InDriven);
    /// Gives a canvas's own element its rectangle; the canvas places its object itself.
    void PlaceRoot(const UiRect& InRect);
    void RecordLayout(const glm::mat4& InToCanvas, Canvas& InCanvas, std::uint64_t InLayout);

private:
    glm::vec2 AnchorReference(const UiRect& InParentRect) const;

    UiRect LocalRect;
    glm::mat4 ToCanvas{1.0f};
    Ref<Canvas> LastCanvas;
    std::optional<glm::vec2> WrittenPosition;
    std::uint64_t LaidOutBy = 0;
};

} // namespace Engine
