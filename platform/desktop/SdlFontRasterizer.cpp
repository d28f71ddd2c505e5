/*
 * Turns font files into glyph metrics and cropped coverage bitmaps through SDL_ttf, and locates
 * the font file to use. A face's number is its index in Faces, which grows until the destructor
 * clears it, so a number stays good while its font is closed and reopened. Every query goes
 * through Use, which reopens the font if needed, after CloseLeastRecent has made room, and stamps
 * the face from the running UseCount. Even the const queries can therefore open one font and close
 * another. Faces on the same path share one copy of the file's bytes.
 */
#include "platform/desktop/SdlFontRasterizer.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

namespace Platform
{
namespace
{
struct SurfaceFree
{
    void operator()(SDL_Surface* InSurface) const { SDL_FreeSurface(InSurface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Both ends are inclusive, so a box from 3 to 5 is three pixels wide; the default, with Right
// below Left, is empty.
struct InkBox
{
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool Empty() const { return Right < Left; }
};

/// SDL_ttf renders a blended glyph as ARGB8888: white, its coverage in alpha, which is this byte of a pixel.
constexpr int AlphaByte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;

std::uint8_t CoverageAt(const SDL_Surface& InArgb, int InX, int InY)
{
    // Rows lie pitch bytes apart, which may be more than four times the width.
    return static_cast<const std::uint8_t*>(InArgb.pixels)[InY * InArgb.pitch + InX * 4 + AlphaByte];
}

/// The smallest box holding every pixel with any coverage.
InkBox FindInk(const SDL_Surface& InArgb)
{
    // The box starts inside out, so the first inked pixel sets all four sides; with no ink Right
    // stays at -1 and the box counts as empty.
    InkBox Box{InArgb.w, InArgb.h, -1, -1};
    for (int Y = 0; Y < InArgb.h; ++Y)
        for (int X = 0; X < InArgb.w; ++X)
            if (CoverageAt(InArgb, X, Y) != 0)
            {
                Box.Left = std::min(Box.Left, X);
                Box.Right = std::max(Box.Right, X);
                Box.Top = std::min(Box.Top, Y);
                Box.Bottom = std::max(Box.Bottom, Y);
            }
    return Box;
}
/// What the face tells of a glyph without rendering it: how far it reaches from the pen, and its advance.
struct GlyphMetrics
{
    int MinX = 0;
    int Advance = 0;
};

/// None when the face lacks the glyph.
std::optional<GlyphMetrics> MetricsOf(TTF_Font& InFont, char32_t InCodepoint)
{
    GlyphMetrics Made;
    int MaxX = 0, MinY = 0, MaxY = 0;
    // Asking whether the glyph is provided comes first, because the metrics call could otherwise
    // answer for the font's missing-glyph shape.
    if (!TTF_GlyphIsProvided32(&InFont, InCodepoint) ||
        TTF_GlyphMetrics32(&InFont, InCodepoint, &Made.MinX, &MaxX, &MinY, &MaxY, &Made.Advance) != 0)
        return std::nullopt;
    return Made;
}
} // namespace

// One file at one size and outline. A null Font means closed; the other fields stay, so that Open
// can restore the same face.
struct SdlFontRasterizer::Face
{
    std::string File;
    int PixelSize = 0;
    int Outline = 0;
    // SDL reads this memory in place without copying it, so it must outlive Font; the destructor
    // closes the font before the members go.
    std::shared_ptr<const std::string> Bytes;
    TTF_Font* Font = nullptr;
    // The value of UseCount at the last use: the smallest among the open faces marks the next to
    // close.
    std::uint64_t LastUse = 0;

    ~Face() { Close(); }

    // Call it only while Font is null, or the font already held would be lost. Missing bytes are
    // reported through SDL's error text, which TTF_GetError also reads, so both failures share one
    // log line. The 1 hands the memory stream to SDL_ttf to free.
    bool Open()
    {
        if (!Bytes)
            SDL_SetError("the file cannot be read");
        else
            Font = TTF_OpenFontRW(SDL_RWFromConstMem(Bytes->data(), static_cast<int>(Bytes->size())), 1, PixelSize);
        if (!Font)
        {
            Engine::Log::Error(fmt::format("Unable to open the font {}: {}", File, TTF_GetError()));
            return false;
        }
        // These settings belong to the font object, so each reopening has to apply them again.
        TTF_SetFontHinting(Font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(Font, 1);
        TTF_SetFontOutline(Font, Outline);
        return true;
    }

    void Close()
    {
        if (Font)
            TTF_CloseFont(std::exchange(Font, nullptr));
    }
};

SdlFontRasterizer::SdlFontRasterizer()
{
    bReady = TTF_Init() == 0;
    if (!bReady)
        Engine::Log::Error(fmt::format("Unable to start the font rasteriser: {}", TTF_GetError()));
}

SdlFontRasterizer::~SdlFontRasterizer()
{
    // Fonts must be closed while SDL_ttf is still running; left to the member's own destruction,
    // they would close after TTF_Quit.
    Faces.clear();
    if (bReady)
        TTF_Quit();
}

std::optional<int> SdlFontRasterizer::OpenFace(const std::string& InFile, int InPixelSize, int InOutline)
{
    if (!bReady || InPixelSize <= 0 || InOutline < 0)
        return std::nullopt;
    // A closed face matches too: its number is returned without opening it, and Use does that
    // later.
    for (std::size_t I = 0; I < Faces.size(); ++I)
        if (Faces[I]->File == InFile && Faces[I]->PixelSize == InPixelSize && Faces[I]->Outline == InOutline)
            return static_cast<int>(I);
    auto Made = std::make_unique<Face>();
    Made->Bytes = FileBytes(InFile);
    Made->File = InFile;
    Made->PixelSize = InPixelSize;
    Made->Outline = InOutline;
    // Room is made before opening, so with 16 open one closes and the new one brings the count
    // back to 16. If the opening then fails, the closed face simply reopens at its next use.
    CloseLeastRecent();
    if (!Made->Open())
        return std::nullopt;
    Made->LastUse = ++UseCount;
    Faces.push_back(std::move(Made));
    return static_cast<int>(Faces.size() - 1);
}

// Paths are compared as text, so two spellings of one file are read separately.
std::shared_ptr<const std::string> SdlFontRasterizer::FileBytes(const std::string& InFile) const
{
    for (const std::unique_ptr<Face>& Made : Faces)
        if (Made->File == InFile)
            return Made->Bytes;
    std::optional<std::string> Read = Engine::ReadWholeFile(InFile);
    if (!Read)
        return nullptr;
    return std::make_shared<const std::string>(std::move(*Read));
}

int SdlFontRasterizer::OpenCount() const
{
    return static_cast<int>(std::count_if(Faces.begin(), Faces.end(), [](const auto& F) { return F->Font; }));
}

// The pointer's Font is sure to be open only until the next call that may close a face, so callers
// fetch it afresh each time.
SdlFontRasterizer::Face* SdlFontRasterizer::Use(int InFace) const
{
    if (InFace < 0 || static_cast<std::size_t>(InFace) >= Faces.size())
        return nullptr;
    Face& F = *Faces[InFace];
    if (!F.Font)
    {
        CloseLeastRecent();
        if (!F.Open())
            return nullptr;
    }
    F.LastUse = ++UseCount;
    return &F;
}

void SdlFontRasterizer::CloseLeastRecent() const
{
    if (OpenCount() < MaxOpenFaces)
        return;
    Face* Oldest = nullptr;
    for (const std::unique_ptr<Face>& F : Faces)
        if (F->Font && (!Oldest || F->LastUse < Oldest->LastUse))
            Oldest = F.get();
    // Oldest cannot be null here: reaching the limit means that at least one face has a font.
    Oldest->Close();
}

float SdlFontRasterizer::LineHeight(int InFace) const
{
    const Face* F = Use(InFace);
    return F ? static_cast<float>(TTF_FontLineSkip(F->Font)) : 0.0f;
}

float SdlFontRasterizer::Ascent(int InFace) const
{
    // SDL_ttf reports an outlined face's ascent grown by twice the outline; the baseline is the fill's.
    const Face* F = Use(InFace);
    return F ? static_cast<float>(TTF_FontAscent(F->Font) - 2 * F->Outline) : 0.0f;
}

float SdlFontRasterizer::Kerning(int InFace, char32_t InLeft, char32_t InRight) const
{
    const Face* F = Use(InFace);
    if (!F)
        return 0.0f;
    // SDL_ttf answers -1 when it cannot tell; that is no kerning.
    const int Amount = TTF_GetFontKerningSizeGlyphs32(F->Font, InLeft, InRight);
    return Amount == -1 ? 0.0f : static_cast<float>(Amount);
}

float SdlFontRasterizer::Advance(int InFace, char32_t InCodepoint) const
{
    const Face* F = Use(InFace);
    const std::optional<GlyphMetrics> Metrics = F ? MetricsOf(*F->Font, InCodepoint) : std::nullopt;
    return Metrics ? static_cast<float>(Metrics->Advance) : 0.0f;
}

// None means that the face is unusable, the glyph is missing or the conversion failed; a result
// without coverage is a blank that still advances the pen. Offsets run from the pen on the
// baseline to the ink's top left, with Y growing downwards.
std::optional<Engine::Device::GlyphBitmap> SdlFontRasterizer::Glyph(int InFace, char32_t InCodepoint)
{
    const Face* F = Use(InFace);
    const std::optional<GlyphMetrics> Metrics = F ? MetricsOf(*F->Font, InCodepoint) : std::nullopt;
    if (!Metrics)
        return std::nullopt;
    const int MinX = Metrics->MinX;
    Engine::Device::GlyphBitmap Made;
    Made.Advance = static_cast<float>(Metrics->Advance);

    const SDL_Color White{255, 255, 255, 255};
    SurfacePtr Argb(TTF_RenderGlyph32_Blended(F->Font, InCodepoint, White));
    if (!Argb)
        return Made; // a blank glyph, a space: nothing to draw, only an advance
    // CoverageAt relies on this pixel layout. The conversion reads the old surface before reset
    // frees it.
    if (Argb->format->format != SDL_PIXELFORMAT_ARGB8888)
        Argb.reset(SDL_ConvertSurfaceFormat(Argb.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!Argb)
        return std::nullopt;
    // SDL_ttf sets the pen on the baseline, an outline below the ascent it reports, and moves it right by
    // the outline and by however far the glyph reaches left of the pen.
    const int PenX = F->Outline + std::max(0, -MinX);
    // With an outline of 2, a MinX of -1 and a reported ascent of 30, the pen is at 3 and the
    // baseline at 28; ink starting at column 0, row 6 then gets the offsets -3 and -22.
    const int BaselineY = TTF_FontAscent(F->Font) - F->Outline;
    SDL_LockSurface(Argb.get());
    const InkBox Ink = FindInk(*Argb);
    if (!Ink.Empty())
    {
        Made.Width = Ink.Right - Ink.Left + 1;
        Made.Height = Ink.Bottom - Ink.Top + 1;
        Made.OffsetX = Ink.Left - PenX;
        Made.OffsetY = Ink.Top - BaselineY;
        // Coverage is packed at one byte a pixel, without the surface's row padding.
        Made.Coverage.resize(static_cast<std::size_t>(Made.Width) * Made.Height);
        for (int Y = 0; Y < Made.Height; ++Y)
            for (int X = 0; X < Made.Width; ++X)
                Made.Coverage[static_cast<std::size_t>(Y) * Made.Width + X] =
                    CoverageAt(*Argb, Ink.Left + X, Ink.Top + Y);
    }
    SDL_UnlockSurface(Argb.get());
    return Made;
}

std::optional<std::string> FindFontFile(const std::string& InOverride)
{
    namespace fs = std::filesystem;
    // Passing an error code keeps the file checks from throwing; a path that cannot be examined
    // counts as absent.
    std::error_code Error;
    if (!InOverride.empty() && fs::is_regular_file(InOverride, Error))
        return InOverride;
    if (!InOverride.empty())
        Engine::Log::Warning(fmt::format("The font {} does not exist; looking for the usual one", InOverride));

    // The user's folder goes in ahead of the system's, and the first folder holding the font wins.
    std::vector<std::string> Folders;
    if (const char* Home = std::getenv("XDG_DATA_HOME"); Home && *Home)
        Folders.emplace_back(Home);
    else if (const char* User = std::getenv("HOME"); User && *User)
        Folders.push_back(std::string(User) + "/.local/share");
    const char* System = std::getenv("XDG_DATA_DIRS");
    std::istringstream Dirs(System && *System ? System : "/usr/local/share:/usr/share");
    // An empty piece, as in "a::b", is skipped, since it would make the candidate relative to the
    // working directory.
    for (std::string Dir; std::getline(Dirs, Dir, ':');)
        if (!Dir.empty())
            Folders.push_back(Dir);
    for (const std::string& Folder : Folders)
    {
        const fs::path Candidate = fs::path(Folder) / "fonts/truetype/manrope/Manrope-ExtraBold.ttf";
        if (fs::is_regular_file(Candidate, Error))
            return Candidate.string();
    }
    return std::nullopt;
}

} // namespace Platform
