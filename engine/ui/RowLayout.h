#pragma once
// Lays its active children out in a row, left to right, inside its rectangle less the padding, with spacing
// between them. The row as a whole is placed by the child alignment. With control of a child dimension, the
// children share the room equally in width, or take all of it in height; without, each keeps its size delta.

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <glm/vec4.hpp>

#include <vector>

namespace Engine
{

class RowLayout : public Component
{
public:
    float Spacing = 0.0f;
    glm::vec4 Padding{0.0f}; // left, right, top, bottom
    EHorizontalAlign HorizontalAlign = EHorizontalAlign::Left;
    EVerticalAlign VerticalAlign = EVerticalAlign::Top;
    bool bControlChildWidth = false;
    bool bControlChildHeight = false;

    static void Describe(Fields<RowLayout>& InFields);

    /// The rectangles of InChildren, in the row's own units.
    void Arrange(const UiRect& InRect, const std::vector<RectTransform*>& InChildren,
                 std::vector<UiRect>& OutRects) const;
};

} // namespace Engine
