/*
 * Converts between tightly packed RGBA rows, four bytes a pixel and top row first, and PNG files,
 * through SDL surfaces. Writing wraps the caller's bytes without copying them; reading converts
 * whatever was loaded to the same layout. Failed writes are logged, while failed reads only return
 * nothing.
 */
#include "platform/desktop/PngFile.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace Platform
{

bool WritePngFile(const std::string& InFile, const std::vector<std::uint8_t>& InRgba, int InWidth, int InHeight)
{
    // A 2 by 2 picture needs 16 bytes; extra bytes are ignored. The cast makes the product count
    // in size_t, not int.
    if (InWidth <= 0 || InHeight <= 0 || InRgba.size() < static_cast<std::size_t>(InWidth) * InHeight * 4)
    {
        Engine::Log::Error(fmt::format("No picture to write to {}", InFile));
        return false;
    }
    // SDL only reads the pixels here, whatever the pointer's constness says.
    SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(InRgba.data()), InWidth,
                                                              InHeight, 32, InWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!Surface)
    {
        Engine::Log::Error(fmt::format("Unable to write {}: {}", InFile, SDL_GetError()));
        return false;
    }
    const bool bWritten = IMG_SavePNG(Surface, InFile.c_str()) == 0;
    if (!bWritten)
        Engine::Log::Error(fmt::format("Unable to write {}: {}", InFile, IMG_GetError()));
    // The surface borrowed its pixels, so freeing it leaves InRgba untouched.
    SDL_FreeSurface(Surface);
    return bWritten;
}

std::vector<std::uint8_t> ReadPngFile(const std::string& InFile, int& OutWidth, int& OutHeight)
{
    // Both sizes stay 0 on failure, alongside the empty result.
    OutWidth = OutHeight = 0;
    SDL_Surface* Loaded = IMG_Load(InFile.c_str());
    if (!Loaded)
        return {};
    SDL_Surface* Rgba = SDL_ConvertSurfaceFormat(Loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(Loaded);
    if (!Rgba)
        return {};
    std::vector<std::uint8_t> Rows(static_cast<std::size_t>(Rgba->w) * Rgba->h * 4);
    SDL_LockSurface(Rgba);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int Y = 0; Y < Rgba->h; ++Y)
        std::memcpy(Rows.data() + static_cast<std::size_t>(Y) * Rgba->w * 4,
                    static_cast<const std::uint8_t*>(Rgba->pixels) + static_cast<std::size_t>(Y) * Rgba->pitch,
                    static_cast<std::size_t>(Rgba->w) * 4);
    SDL_UnlockSurface(Rgba);
    OutWidth = Rgba->w;
    OutHeight = Rgba->h;
    SDL_FreeSurface(Rgba);
    return Rows;
}

} // namespace Platform
