#pragma once
// Something a screen element draws: an image or a label. It draws in its element's rectangle, tinted by its
// colour, faded by the canvas groups above it, and, when it is a raycast target, it is what the pointer hits.

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec4.hpp>

namespace Engine
{
template <class T>
class Fields;
class ScreenPainter;
class UiSystem;

class Graphic : public Component
{
public:
    glm::vec4 Color{1.0f};
    bool bRaycastTarget = true;
    /// Drawn in grey, the look of what cannot be used now.
    bool bGrey = false;

    static void Describe(Fields<Graphic>& InFields);

    /// Readies what drawing needs at InRasterScale pixels per local unit (textures, glyphs); once a frame
    /// while the graphic is shown.
    virtual void Prepare(UiSystem& /*InUi*/, const UiRect& /*InRect*/, float /*InRasterScale*/) {}
    virtual void Paint(ScreenPainter& InPainter, const UiRect& InRect, float InAlpha) const = 0;

protected:
    glm::vec4 TintedColor(float InAlpha) const;
    /// Whether a picture made at InHeld pixels still serves InWanted: notable changes only, so that a punch
    /// (up to a quarter larger) or a window resized by a little keeps what it has.
    static bool StillSharp(float InHeld, float InWanted)
    {
        return InWanted >= InHeld * 0.8f && InWanted <= InHeld * 1.3f;
    }
};

} // namespace Engine
