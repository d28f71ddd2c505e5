/*
 * Computes an element's rectangle from its parent's and writes the pivot's place into the x and y
 * of the owning object. Place remembers what it wrote in WrittenPosition, and its next call
 * compares that with where the object stands to notice a move made from elsewhere.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>

namespace Engine
{

void RectTransform::Describe(Fields<RectTransform>& InFields)
{
    InFields.Add("AnchorMin", &RectTransform::AnchorMin)
        .Add("AnchorMax", &RectTransform::AnchorMax)
        .Add("Pivot", &RectTransform::Pivot)
        .Add("AnchoredPosition", &RectTransform::AnchoredPosition)
        .Add("SizeDelta", &RectTransform::SizeDelta);
}

void RectTransform::Stretch()
{
    AnchorMin = glm::vec2(0.0f);
    AnchorMax = glm::vec2(1.0f);
    AnchoredPosition = glm::vec2(0.0f);
    SizeDelta = glm::vec2(0.0f);
}

glm::vec2 RectTransform::AnchorReference(const UiRect& InParentRect) const
{
    const glm::vec2 ParentSize = InParentRect.Size();
    const glm::vec2 Low = InParentRect.Min + AnchorMin * ParentSize;
    const glm::vec2 High = InParentRect.Min + AnchorMax * ParentSize;
    // The pivot also chooses the point between the anchors: across a parent from 0 to 200, anchors
    // 0.25 and 0.75 with pivot 0.5 give 50 + 100 * 0.5 = 100.
    return Low + (High - Low) * Pivot;
}

void RectTransform::Place(const UiRect& InParentRect, const std::optional<UiRect>& InDriven)
{
    Object& O = Owner();
    const glm::vec2 Current(O.LocalPosition.x, O.LocalPosition.y);
    glm::vec2 Size;
    glm::vec2 PivotAt;
    if (InDriven)
    {
        Size = InDriven->Size();
        PivotAt = InDriven->Min + Pivot * Size;
    }
    else
    {
        const glm::vec2 ParentSize = InParentRect.Size();
        Size = (AnchorMax - AnchorMin) * ParentSize + SizeDelta;
        // Whoever moved the object since the last layout wins over the stored anchored position.
        const glm::vec2 Written = WrittenPosition.value_or(glm::vec2(0.0f));
        const glm::vec2 Reference = AnchorReference(InParentRect);
        // Before the first layout the comparison is with zero, so an object already standing off
        // the origin keeps its place.
        if (glm::any(glm::greaterThan(glm::abs(Current - Written), glm::vec2(1e-4f))))
            AnchoredPosition = Current - Reference;
        PivotAt = Reference + AnchoredPosition;
    }
    // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    LocalRect.Min = -Pivot * Size;
    LocalRect.Max = (glm::vec2(1.0f) - Pivot) * Size;
    O.LocalPosition.x = PivotAt.x;
    O.LocalPosition.y = PivotAt.y;
    WrittenPosition = PivotAt;
}

void RectTransform::SetAnchoredPosition(glm::vec2 InPosition)
{
    AnchoredPosition = InPosition;
    // Taking the object's present position as written hides earlier moves from the next Place,
    // which would otherwise overwrite InPosition.
    WrittenPosition = glm::vec2(Owner().LocalPosition);
}

void RectTransform::PlaceRoot(const UiRect& InRect)
{
    LocalRect = InRect;
    WrittenPosition = glm::vec2(Owner().LocalPosition);
}

Canvas* RectTransform::LaidOutIn() const
{
    return LastCanvas.Get();
}

void RectTransform::RecordLayout(const glm::mat4& InToCanvas, Canvas& InCanvas, std::uint64_t InLayout)
{
    ToCanvas = InToCanvas;
    LastCanvas = Ref<Canvas>(&InCanvas);
    LaidOutBy = InLayout;
}

} // namespace Engine
