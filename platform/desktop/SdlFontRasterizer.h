#pragma once
// Glyphs from font files through SDL_ttf, for the text layout. A face is named once per file, size and
// outline, and shared. An outlined face's glyphs are the fill's grown by the outline on every side, placed
// so that drawing both at the same pen position lines them up. Kerning is what the font's kerning table
// gives; a code point the face lacks has no glyph. A font file is read once and its faces read it from
// memory, so that a glyph costs no call to the file system.
// An open face holds its font's tables and a cache of rendered glyphs, a few hundred kilobytes, and text
// under a moving camera asks for ever new sizes: at most MaxOpenFaces stay open, the one used longest ago
// is closed, and a closed face opens again when it is next asked for, under the same number.

#include "engine/device/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{

class SdlFontRasterizer final : public Engine::Device::FontRasterizer
{
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    std::optional<int> OpenFace(const std::string& InFile, int InPixelSize, int InOutline) override;
    float LineHeight(int InFace) const override;
    float Ascent(int InFace) const override;
    float Kerning(int InFace, char32_t InLeft, char32_t InRight) const override;
    float Advance(int InFace, char32_t InCodepoint) const override;
    std::optional<Engine::Device::GlyphBitmap> Glyph(int InFace, char32_t InCodepoint) override;

    static constexpr int MaxOpenFaces = 16;
    /// How many faces are open now.
    int OpenCount() const;

private:
    struct Face;
    /// The face, opened if it was closed; null when there is none or it cannot be opened.
    Face* Use(int InFace) const;
    void CloseLeastRecent() const;
    /// The bytes of InFile, shared with the faces already made on it; none when it cannot be read.
    std::shared_ptr<const std::string> FileBytes(const std::string& InFile) const;

    // Opening and closing is a cache beneath the faces' numbers, so asking a face its metrics may do either.
    mutable std::vector<std::unique_ptr<Face>> Faces;
    mutable std::uint64_t UseCount = 0;
    bool bReady = false;
};

/// The font file every text is set in: InOverride when it names a file that exists, otherwise Manrope
/// ExtraBold where the system keeps its fonts (the XDG data folders); none when there is no such file.
std::optional<std::string> FindFontFile(const std::string& InOverride = {});

} // namespace Platform
