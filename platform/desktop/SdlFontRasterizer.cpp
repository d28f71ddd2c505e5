#include "platform/desktop/SdlFontRasterizer.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Platform
{
namespace
{
struct SurfaceFree
{
    void operator()(SDL_Surface* InSurface) const { SDL_FreeSurface(InSurface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct InkBox
{
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool Empty() const { return Right < Left; }
};

/// The smallest box holding every pixel with any coverage.
InkBox FindInk(const SDL_Surface& InRgba)
{
    InkBox Box{InRgba.w, InRgba.h, -1, -1};
    const auto* Pixels = static_cast<const std::uint8_t*>(InRgba.pixels);
    for (int Y = 0; Y < InRgba.h; ++Y)
        for (int X = 0; X < InRgba.w; ++X)
            if (Pixels[Y * InRgba.pitch + X * 4 + 3] != 0)
            {
                Box.Left = std::min(Box.Left, X);
                Box.Right = std::max(Box.Right, X);
                Box.Top = std::min(Box.Top, Y);
                Box.Bottom = std::max(Box.Bottom, Y);
            }
    return Box;
}
} // namespace

struct SdlFontRasterizer::Face
{
    std::string File;
    int PixelSize = 0;
    int Outline = 0;
    std::shared_ptr<const std::string> Bytes;
    TTF_Font* Font = nullptr;

    ~Face()
    {
        if (Font)
            TTF_CloseFont(Font);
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
    Faces.clear();
    if (bReady)
        TTF_Quit();
}

std::optional<int> SdlFontRasterizer::OpenFace(const std::string& InFile, int InPixelSize, int InOutline)
{
    if (!bReady || InPixelSize <= 0 || InOutline < 0)
        return std::nullopt;
    for (std::size_t I = 0; I < Faces.size(); ++I)
        if (Faces[I]->File == InFile && Faces[I]->PixelSize == InPixelSize && Faces[I]->Outline == InOutline)
            return static_cast<int>(I);
    auto Made = std::make_unique<Face>();
    Made->Bytes = FileBytes(InFile);
    if (!Made->Bytes)
        SDL_SetError("the file cannot be read");
    else
        Made->Font = TTF_OpenFontRW(SDL_RWFromConstMem(Made->Bytes->data(), static_cast<int>(Made->Bytes->size())), 1,
                                    InPixelSize);
    if (!Made->Font)
    {
        Engine::Log::Error(fmt::format("Unable to open the font {}: {}", InFile, TTF_GetError()));
        return std::nullopt;
    }
    Made->File = InFile;
    Made->PixelSize = InPixelSize;
    Made->Outline = InOutline;
    TTF_SetFontHinting(Made->Font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(Made->Font, 1);
    TTF_SetFontOutline(Made->Font, InOutline);
    Faces.push_back(std::move(Made));
    return static_cast<int>(Faces.size() - 1);
}

std::shared_ptr<const std::string> SdlFontRasterizer::FileBytes(const std::string& InFile)
{
    for (const std::unique_ptr<Face>& Open : Faces)
        if (Open->File == InFile)
            return Open->Bytes;
    std::ifstream In(InFile, std::ios::binary);
    if (!In)
        return nullptr;
    return std::make_shared<const std::string>(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

const SdlFontRasterizer::Face* SdlFontRasterizer::Find(int InFace) const
{
    return InFace >= 0 && static_cast<std::size_t>(InFace) < Faces.size() ? Faces[InFace].get() : nullptr;
}

float SdlFontRasterizer::LineHeight(int InFace) const
{
    const Face* F = Find(InFace);
    return F ? static_cast<float>(TTF_FontLineSkip(F->Font)) : 0.0f;
}

float SdlFontRasterizer::Ascent(int InFace) const
{
    // SDL_ttf reports an outlined face's ascent grown by twice the outline; the baseline is the fill's.
    const Face* F = Find(InFace);
    return F ? static_cast<float>(TTF_FontAscent(F->Font) - 2 * F->Outline) : 0.0f;
}

float SdlFontRasterizer::Kerning(int InFace, char32_t InLeft, char32_t InRight) const
{
    const Face* F = Find(InFace);
    if (!F)
        return 0.0f;
    // SDL_ttf answers -1 when it cannot tell; that is no kerning.
    const int Amount = TTF_GetFontKerningSizeGlyphs32(F->Font, InLeft, InRight);
    return Amount == -1 ? 0.0f : static_cast<float>(Amount);
}

std::optional<Engine::Device::GlyphBitmap> SdlFontRasterizer::Glyph(int InFace, char32_t InCodepoint)
{
    const Face* F = Find(InFace);
    if (!F || !TTF_GlyphIsProvided32(F->Font, InCodepoint))
        return std::nullopt;
    int MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, Advance = 0;
    if (TTF_GlyphMetrics32(F->Font, InCodepoint, &MinX, &MaxX, &MinY, &MaxY, &Advance) != 0)
        return std::nullopt;
    Engine::Device::GlyphBitmap Made;
    Made.Advance = static_cast<float>(Advance);

    const SDL_Color White{255, 255, 255, 255};
    SurfacePtr Rendered(TTF_RenderGlyph32_Blended(F->Font, InCodepoint, White));
    if (!Rendered)
        return Made; // a blank glyph, a space: nothing to draw, only an advance
    SurfacePtr Rgba(SDL_ConvertSurfaceFormat(Rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!Rgba)
        return std::nullopt;
    // SDL_ttf sets the pen on the baseline, an outline below the ascent it reports, and moves it right by
    // the outline and by however far the glyph reaches left of the pen.
    const int PenX = F->Outline + std::max(0, -MinX);
    const int BaselineY = TTF_FontAscent(F->Font) - F->Outline;
    SDL_LockSurface(Rgba.get());
    const InkBox Ink = FindInk(*Rgba);
    if (!Ink.Empty())
    {
        Made.Width = Ink.Right - Ink.Left + 1;
        Made.Height = Ink.Bottom - Ink.Top + 1;
        Made.OffsetX = Ink.Left - PenX;
        Made.OffsetY = Ink.Top - BaselineY;
        Made.Coverage.resize(static_cast<std::size_t>(Made.Width) * Made.Height);
        const auto* Pixels = static_cast<const std::uint8_t*>(Rgba->pixels);
        for (int Y = 0; Y < Made.Height; ++Y)
            for (int X = 0; X < Made.Width; ++X)
                Made.Coverage[static_cast<std::size_t>(Y) * Made.Width + X] =
                    Pixels[(Ink.Top + Y) * Rgba->pitch + (Ink.Left + X) * 4 + 3];
    }
    SDL_UnlockSurface(Rgba.get());
    return Made;
}

std::optional<std::string> FindFontFile(const std::string& InOverride)
{
    namespace fs = std::filesystem;
    std::error_code Error;
    if (!InOverride.empty() && fs::is_regular_file(InOverride, Error))
        return InOverride;
    if (!InOverride.empty())
        Engine::Log::Warning(fmt::format("The font {} does not exist; looking for the usual one", InOverride));

    std::vector<std::string> Folders;
    if (const char* Home = std::getenv("XDG_DATA_HOME"); Home && *Home)
        Folders.emplace_back(Home);
    else if (const char* User = std::getenv("HOME"); User && *User)
        Folders.push_back(std::string(User) + "/.local/share");
    const char* System = std::getenv("XDG_DATA_DIRS");
    std::istringstream Dirs(System && *System ? System : "/usr/local/share:/usr/share");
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
