#pragma once
// Laying text out in a box: UTF-8 decoding, line breaks, wrapping at word boundaries, shrinking to fit, and
// alignment. Everything is measured on one face at a reference pixel size and scaled, so a layout in canvas
// units comes out the same in every window; only the glyphs drawn are rasterised at the size on the screen.

#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// A face's metrics at ReferenceSize() pixels.
class TextMetrics
{
public:
    virtual ~TextMetrics() = default;
    virtual float ReferenceSize() const = 0;
    virtual float Advance(char32_t InCodepoint) const = 0;
    virtual float Kerning(char32_t InLeft, char32_t InRight) const = 0;
    virtual float LineHeight() const = 0;
    virtual float Ascent() const = 0;
};

enum class EHorizontalAlign : int
{
    Left,
    Center,
    Right
};

enum class EVerticalAlign : int
{
    Top,
    Middle,
    Bottom
};

struct TextStyle
{
    float FontSize = 48.0f; // the size when the text fits, the largest when it shrinks
    float MinFontSize = 16.0f;
    bool bShrinkToFit = true;
    bool bWrap = true;
    EHorizontalAlign HorizontalAlign = EHorizontalAlign::Center;
    EVerticalAlign VerticalAlign = EVerticalAlign::Middle;
    float LineSpacing = 1.0f;      // a multiple of the face's line height
    float OutlineThickness = 0.0f; // a fraction of the font size, kept inside the box
};

/// One glyph's pen position on its baseline, in the box's units.
struct PlacedGlyph
{
    char32_t Codepoint = 0;
    glm::vec2 Pen{0.0f};
};

struct TextLayoutResult
{
    float FontSize = 0.0f;
    int LineCount = 0;
    glm::vec2 Extent{0.0f}; // the widest line and the height of all lines
    bool bFits = true;
    std::vector<PlacedGlyph> Glyphs; // spaces take room but are not listed
};

/// Invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view InText);

TextLayoutResult LayOutText(std::u32string_view InText, const TextMetrics& InMetrics, const TextStyle& InStyle,
                            const UiRect& InBox);

} // namespace Engine
