#pragma once
// Shared pages for the small pictures of the screens, so that quads of different pictures draw in one call.
// A picture is stored with its edge pixels repeated once around it, so that filtering at its rim samples what
// a texture of its own, clamped to its edge, would: a picture looks the same in a page as alone. Every page
// also holds a white patch, so that plain colour joins the pictures around it. A page goes when its last
// picture is freed; freed room is reused by pictures of a similar height.

#include "platform/desktop/GlObject.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Platform
{

class TextureAtlas
{
public:
    /// The largest side of a picture that a page takes.
    static constexpr int LargestSide = 256;

    struct Slot
    {
        int Page = -1;
        glm::ivec2 Corner{0}; // the picture's top-left pixel in its page, inside its repeated edge
        glm::ivec2 Size{0};
    };

    /// Room for a picture of InSize pixels, filled with InRgba (premultiplied rows, top first).
    std::optional<Slot> Add(glm::ivec2 InSize, const std::vector<std::uint8_t>& InRgba);
    void Free(const Slot& InSlot);

    GLuint PageTexture(int InPage) const;
    /// The page holding InTexture, or -1.
    int PageOf(GLuint InTexture) const;
    /// Where a slot's picture lies in its page: u and v of its top-left corner, then its width and height.
    glm::vec4 Rect(const Slot& InSlot) const;
    /// The same for the page's white patch, of no size, so that every UV samples white.
    glm::vec4 WhiteRect() const;

private:
    struct Span
    {
        int X = 0;
        int Width = 0;
    };
    struct Shelf
    {
        int Y = 0;
        int Height = 0;
        std::vector<Span> Free;
    };
    struct Page
    {
        GlTexture Texture;
        std::vector<Shelf> Shelves;
        int Top = 0;
        int Live = 0;
    };

    std::optional<Slot> Reserve(Page& InPage, int InPageIndex, glm::ivec2 InPadded);
    int MakePage();

    std::vector<std::unique_ptr<Page>> Pages; // an empty entry is a page let go
};

} // namespace Platform
