#pragma once
// Fits its element to the part of the window that nothing of the device covers (notches, rounded corners):
// at each layout it sets the element's anchors from the display's safe insets and clears its offsets.
// Put it on a child of a screen canvas that stretches over the whole canvas.

#include "engine/scene/Component.h"

namespace Engine
{
class RectTransform;
namespace Device
{
struct DisplayInfo;
}

class SafeArea : public Component
{
public:
    void Fit(RectTransform& InRect, const Device::DisplayInfo& InDisplay) const;
};

} // namespace Engine
