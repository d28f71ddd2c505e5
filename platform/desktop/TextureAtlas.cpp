/*
 * Packs small pictures into square pages by shelves, strips as high as the first picture put in
 * them. Add pads a picture by one pixel on each side, looks for room in the pages it has, makes a
 * page when none has any, and uploads the bordered pixels. A slot's corner lies inside the border,
 * so Add and Free step back by one to reach the padded rectangle. Pages count their live pictures,
 * and Free drops a page at zero but keeps its entry in the list, so the indexes in other slots
 * stay right. The GL context must be current.
 */
#include "platform/desktop/TextureAtlas.h"

#include <algorithm>

namespace Platform
{
namespace
{
constexpr int PageSide = 1024;
constexpr int WhiteSide = 4;

/// The picture with its edge pixels repeated once around it.
std::vector<std::uint8_t> Bordered(glm::ivec2 InSize, const std::vector<std::uint8_t>& InRgba)
{
    const int Width = InSize.x + 2;
    const int Height = InSize.y + 2;
    std::vector<std::uint8_t> Out(static_cast<std::size_t>(Width) * Height * 4);
    for (int Y = 0; Y < Height; ++Y)
    {
        // Clamping repeats the rim: a picture 3 pixels wide becomes 5 wide, with columns taken
        // from 0, 0, 1, 2, 2.
        const int FromY = std::clamp(Y - 1, 0, InSize.y - 1);
        for (int X = 0; X < Width; ++X)
        {
            const int FromX = std::clamp(X - 1, 0, InSize.x - 1);
            const std::size_t From = (static_cast<std::size_t>(FromY) * InSize.x + FromX) * 4;
            std::copy_n(InRgba.begin() + static_cast<std::ptrdiff_t>(From), 4,
                        Out.begin() + (static_cast<std::ptrdiff_t>(Y) * Width + X) * 4);
        }
    }
    return Out;
}

void Write(GLuint InTexture, glm::ivec2 InCorner, glm::ivec2 InSize, const std::vector<std::uint8_t>& InRgba)
{
    glBindTexture(GL_TEXTURE_2D, InTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, InCorner.x, InCorner.y, InSize.x, InSize.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    InRgba.data());
}

/// A shelf serves pictures a little lower than itself, so that freed room is reused without wasting a page.
bool ShelfFits(int InShelfHeight, int InHeight)
{
    // A height of 20 takes shelves of 20 to 25, and a height of 8 takes 8 to 12, since the slack
    // is at least 4.
    return InShelfHeight >= InHeight && InShelfHeight <= InHeight + std::max(4, InHeight / 4);
}
} // namespace

std::optional<TextureAtlas::Slot> TextureAtlas::Add(glm::ivec2 InSize, const std::vector<std::uint8_t>& InRgba)
{
    if (InSize.x <= 0 || InSize.y <= 0 || InSize.x > LargestSide || InSize.y > LargestSide ||
        InRgba.size() < static_cast<std::size_t>(InSize.x) * InSize.y * 4)
        return std::nullopt;
    const glm::ivec2 Padded = InSize + 2;
    std::optional<Slot> Found;
    for (std::size_t P = 0; P < Pages.size() && !Found; ++P)
        if (Pages[P])
            Found = Reserve(*Pages[P], static_cast<int>(P), Padded);
    if (!Found)
    {
        const int P = MakePage();
        // This cannot run out of room: a padded side is at most 258, and a new page has 1020 rows
        // below its white patch.
        Found = Reserve(*Pages[static_cast<std::size_t>(P)], P, Padded);
    }
    if (!Found)
        return std::nullopt;
    Write(PageTexture(Found->Page), Found->Corner - 1, Padded, Bordered(InSize, InRgba));
    // Reserve leaves the size at zero; Free needs it to work out the width to give back.
    Found->Size = InSize;
    return Found;
}

std::optional<TextureAtlas::Slot> TextureAtlas::Reserve(Page& InPage, int InPageIndex, glm::ivec2 InPadded)
{
    for (Shelf& Row : InPage.Shelves)
    {
        if (!ShelfFits(Row.Height, InPadded.y))
            continue;
        for (Span& Room : Row.Free)
        {
            if (Room.Width < InPadded.x)
                continue;
            // The slot is taken from the span's left end before the span shrinks.
            const Slot Made{InPageIndex, {Room.X + 1, Row.Y + 1}, {}};
            Room.X += InPadded.x;
            Room.Width -= InPadded.x;
            // Erasing may invalidate Room, so nothing reads it afterwards and the loops end with
            // the return.
            std::erase_if(Row.Free, [](const Span& InSpan) { return InSpan.Width == 0; });
            ++InPage.Live;
            return Made;
        }
    }
    if (InPage.Top + InPadded.y > PageSide)
        return std::nullopt;
    // A padded height of 30 at Top 4 covers rows 4 to 33 and moves Top to 34. Top never goes back,
    // so a shelf keeps its height as long as the page lives.
    Shelf& Row = InPage.Shelves.emplace_back(Shelf{InPage.Top, InPadded.y, {{InPadded.x, PageSide - InPadded.x}}});
    InPage.Top += InPadded.y;
    ++InPage.Live;
    return Slot{InPageIndex, {1, Row.Y + 1}, {}};
}

// Hand each slot back once: a second time would list its room twice and count Live down again. The
// shelf is found by its Y, which no two shelves of a page share.
void TextureAtlas::Free(const Slot& InSlot)
{
    if (InSlot.Page < 0 || static_cast<std::size_t>(InSlot.Page) >= Pages.size() || !Pages[InSlot.Page])
        return;
    Page& Owner = *Pages[static_cast<std::size_t>(InSlot.Page)];
    const int Y = InSlot.Corner.y - 1;
    const auto Row =
        std::find_if(Owner.Shelves.begin(), Owner.Shelves.end(), [Y](const Shelf& InShelf) { return InShelf.Y == Y; });
    if (Row == Owner.Shelves.end())
        return;
    Row->Free.push_back({InSlot.Corner.x - 1, InSlot.Size.x + 2});
    std::sort(Row->Free.begin(), Row->Free.end(), [](const Span& InA, const Span& InB) { return InA.X < InB.X; });
    // Sorted spans that touch become one, so that wider pictures fit again: {10, 22} and {32, 40}
    // join into {10, 62}.
    std::vector<Span> Joined;
    for (const Span& Room : Row->Free)
        if (!Joined.empty() && Joined.back().X + Joined.back().Width == Room.X)
            Joined.back().Width += Room.Width;
        else
            Joined.push_back(Room);
    Row->Free = std::move(Joined);
    if (--Owner.Live == 0)
        Pages[static_cast<std::size_t>(InSlot.Page)].reset();
}

int TextureAtlas::MakePage()
{
    auto Made = std::make_unique<Page>();
    Made->Texture = GlTexture::Make();
    glBindTexture(GL_TEXTURE_2D, Made->Texture.Get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null data leaves the texels undefined until a picture is written over them; the repeated
    // edges keep linear filtering from reaching them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PageSide, PageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The white patch is the page's first shelf, and holds no picture, so it never counts as live.
    Made->Shelves.push_back({0, WhiteSide, {{WhiteSide, PageSide - WhiteSide}}});
    Made->Top = WhiteSide;
    Write(Made->Texture.Get(), {0, 0}, {WhiteSide, WhiteSide},
          std::vector<std::uint8_t>(static_cast<std::size_t>(WhiteSide) * WhiteSide * 4, 255));
    // An entry left empty by Free is filled first, and no other page changes its index.
    const auto Empty = std::find(Pages.begin(), Pages.end(), nullptr);
    if (Empty != Pages.end())
    {
        *Empty = std::move(Made);
        return static_cast<int>(Empty - Pages.begin());
    }
    Pages.push_back(std::move(Made));
    return static_cast<int>(Pages.size()) - 1;
}

GLuint TextureAtlas::PageTexture(int InPage) const
{
    if (InPage < 0 || static_cast<std::size_t>(InPage) >= Pages.size() || !Pages[InPage])
        return 0;
    return Pages[static_cast<std::size_t>(InPage)]->Texture.Get();
}

int TextureAtlas::PageOf(GLuint InTexture) const
{
    for (std::size_t P = 0; P < Pages.size(); ++P)
        if (Pages[P] && Pages[P]->Texture.Get() == InTexture)
            return static_cast<int>(P);
    return -1;
}

glm::vec4 TextureAtlas::Rect(const Slot& InSlot) const
{
    // Pixels become fractions of the page: a corner at 256 gives 0.25 and a width of 128 gives
    // 0.125.
    return glm::vec4(glm::vec2(InSlot.Corner), glm::vec2(InSlot.Size)) / static_cast<float>(PageSide);
}

glm::vec4 TextureAtlas::WhiteRect() const
{
    // The middle of the patch is pixel position 2, where linear filtering blends four texels that
    // are all white.
    constexpr float Middle = WhiteSide * 0.5f / PageSide;
    return {Middle, Middle, 0.0f, 0.0f};
}

} // namespace Platform
