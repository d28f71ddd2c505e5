/*
 * Computes one rectangle per child, in the order of the children, and moves nothing itself.
 */
#include "engine/ui/RowLayout.h"

#include "engine/core/JsonFields.h"

namespace Engine
{

void RowLayout::Describe(Fields<RowLayout>& InFields)
{
    InFields.Add("Spacing", &RowLayout::Spacing)
        .Add("Padding", &RowLayout::Padding)
        .Add("HorizontalAlign", &RowLayout::HorizontalAlign)
        .Add("VerticalAlign", &RowLayout::VerticalAlign)
        .Add("bControlChildWidth", &RowLayout::bControlChildWidth)
        .Add("bControlChildHeight", &RowLayout::bControlChildHeight);
}

void RowLayout::Arrange(const UiRect& InRect, const std::vector<RectTransform*>& InChildren,
                        std::vector<UiRect>& OutRects) const
{
    OutRects.clear();
    // Past this point Count is at least 1, which the division for EqualWidth relies on.
    if (InChildren.empty())
        return;
    // With y up, the bottom padding raises the low corner and the top padding lowers the high one.
    const glm::vec2 Low(InRect.Min.x + Padding.x, InRect.Min.y + Padding.w);
    const glm::vec2 High(InRect.Max.x - Padding.y, InRect.Max.y - Padding.z);
    const glm::vec2 Room = High - Low;
    const float Count = static_cast<float>(InChildren.size());
    const float Gaps = Spacing * (Count - 1.0f);

    float Total = Gaps;
    for (const RectTransform* C : InChildren)
        Total += bControlChildWidth ? 0.0f : C->SizeDelta.x;
    // Equal shares and their gaps fill the room exactly, so the horizontal alignment then shifts
    // nothing.
    if (bControlChildWidth)
        Total = Room.x;
    // A room of 320 with three children and a spacing of 10 gives (320 - 20) / 3 = 100 each.
    const float EqualWidth = (Room.x - Gaps) / Count;

    // The alignment counts halves of the free width; a row wider than the room makes that width
    // negative, so a value of 1 overhangs equally on both sides.
    float X = Low.x + (Room.x - Total) * static_cast<float>(HorizontalAlign) * 0.5f;
    for (const RectTransform* C : InChildren)
    {
        const float Width = bControlChildWidth ? EqualWidth : C->SizeDelta.x;
        const float Height = bControlChildHeight ? Room.y : C->SizeDelta.y;
        // Top, middle, bottom: the share of the free height left above the child.
        const float Above = (Room.y - Height) * static_cast<float>(VerticalAlign) * 0.5f;
        const float Top = High.y - Above;
        OutRects.push_back({{X, Top - Height}, {X + Width, Top}});
        X += Width + Spacing;
    }
}

} // namespace Engine
