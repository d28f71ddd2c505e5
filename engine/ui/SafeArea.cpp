/*
 * Expresses the display's safe insets as shares of its width and height and makes them the
 * element's anchors.
 */
#include "engine/ui/SafeArea.h"

#include "engine/device/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine
{

void SafeArea::Fit(RectTransform& InRect, const Device::DisplayInfo& InDisplay) const
{
    // A display that reports no size counts as one pixel, which keeps the divisions finite.
    const float Width = static_cast<float>(std::max(InDisplay.Width, 1));
    const float Height = static_cast<float>(std::max(InDisplay.Height, 1));
    const auto Share = [](int InInset, float InSide) { return static_cast<float>(InInset) / InSide; };
    InRect.AnchorMin = glm::vec2(std::clamp(Share(InDisplay.SafeLeft, Width), 0.0f, 1.0f),
                                 std::clamp(Share(InDisplay.SafeBottom, Height), 0.0f, 1.0f));
    // AnchorMin must be set first, being the lower bound here: insets of 60% left and 50% right
    // give 0.6 for both, an empty rectangle rather than an inverted one.
    InRect.AnchorMax = glm::vec2(std::clamp(1.0f - Share(InDisplay.SafeRight, Width), InRect.AnchorMin.x, 1.0f),
                                 std::clamp(1.0f - Share(InDisplay.SafeTop, Height), InRect.AnchorMin.y, 1.0f));
    InRect.AnchoredPosition = glm::vec2(0.0f);
    InRect.SizeDelta = glm::vec2(0.0f);
}

} // namespace Engine
