/*
 * Gives the renderer a GL texture for each picture id, filled on first use and again when the
 * table's version differs from the cached one. Find keeps one texture per id in Entries. Place
 * serves small SVG files from the atlas, tracked in InAtlas, and turns to Find for other pictures
 * and for those the atlas could not take. Both maps grow until Sweep removes the ids that the
 * table has dropped. Calls that may load or release textures need the GL context to be current.
 */
#include "platform/desktop/TextureCache.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform
{
namespace
{
struct SurfaceFree
{
    void operator()(SDL_Surface* InSurface) const { SDL_FreeSurface(InSurface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Only InText is lowered, so InEnd must be given in lower case: "ICON.SVG" ends with ".svg".
bool EndsWith(std::string_view InText, std::string_view InEnd)
{
    if (InText.size() < InEnd.size())
        return false;
    const std::string_view Tail = InText.substr(InText.size() - InEnd.size());
    for (std::size_t I = 0; I < Tail.size(); ++I)
        if (std::tolower(static_cast<unsigned char>(Tail[I])) != InEnd[I])
            return false;
    return true;
}

/// The file as RGBA rows at the table's size for an SVG, at its own size otherwise.
SurfacePtr LoadImageFile(const Engine::TextureSource& InSource)
{
    SDL_RWops* Stream = SDL_RWFromFile(InSource.File.c_str(), "rb");
    if (!Stream)
        return nullptr;
    SurfacePtr Loaded(EndsWith(InSource.File, ".svg") ? IMG_LoadSizedSVG_RW(Stream, InSource.Width, InSource.Height)
                                                      : IMG_Load_RW(Stream, 0));
    // Neither loader closes the stream (the 0 tells IMG_Load_RW not to), so it is closed here
    // whether or not the load worked.
    SDL_RWclose(Stream);
    if (!Loaded)
        return nullptr;
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, which is what GL_RGBA with
    // unsigned bytes reads.
    return SurfacePtr(SDL_ConvertSurfaceFormat(Loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::vector<std::uint8_t> Premultiplied(const std::uint8_t* InRows, int InWidth, int InHeight, int InPitch)
{
    std::vector<std::uint8_t> Out(static_cast<std::size_t>(InWidth) * InHeight * 4);
    std::uint8_t* To = Out.data();
    for (int Y = 0; Y < InHeight; ++Y)
    {
        // Source rows are InPitch bytes apart, which may be more than four per pixel; the output
        // rows have no gaps.
        const std::uint8_t* From = InRows + static_cast<std::size_t>(Y) * InPitch;
        for (int X = 0; X < InWidth; ++X, From += 4, To += 4)
        {
            const unsigned Alpha = From[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 130 gives 102, where plain
            // division would give 101.
            for (int C = 0; C < 3; ++C)
                To[C] = static_cast<std::uint8_t>((From[C] * Alpha + 127) / 255);
            To[3] = From[3];
        }
    }
    return Out;
}

/// Premultiplied white with each byte as its alpha.
std::vector<std::uint8_t> WhiteOver(const std::vector<std::uint8_t>& InCoverage)
{
    std::vector<std::uint8_t> Out(InCoverage.size() * 4);
    // White times its alpha is the alpha itself, so a coverage of 128 becomes 128 in all four
    // channels.
    for (std::size_t I = 0; I < InCoverage.size(); ++I)
        std::fill_n(Out.begin() + static_cast<std::ptrdiff_t>(I * 4), 4, InCoverage[I]);
    return Out;
}

// With bInResize the storage is allocated anew at this size; without it the texels are overwritten
// in place, so the size must match the last upload.
void Upload(GLuint InTexture, const std::vector<std::uint8_t>& InRgba, int InWidth, int InHeight, bool bInResize)
{
    glBindTexture(GL_TEXTURE_2D, InTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (bInResize)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, InWidth, InHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, InRgba.data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, InWidth, InHeight, GL_RGBA, GL_UNSIGNED_BYTE, InRgba.data());
}

GlTexture MakeSampled()
{
    GlTexture Made = GlTexture::Make();
    glBindTexture(GL_TEXTURE_2D, Made.Get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return Made;
}

GlTexture MakeSolid(std::uint8_t InValue)
{
    GlTexture Made = MakeSampled();
    Upload(Made.Get(), std::vector<std::uint8_t>(4, InValue), 1, 1, true);
    return Made;
}
} // namespace

// The two solid textures are made here, so a GL context must be current before a cache is
// constructed.
TextureCache::TextureCache() : White(MakeSolid(255)), Clear(MakeSolid(0))
{
}

GLuint TextureCache::Find(const Engine::TextureTable& InTable, Engine::TextureId InId)
{
    if (InId == 0)
        return White.Get();
    const Engine::TextureSource* Source = InTable.Find(InId);
    if (!Source)
        return Clear.Get();
    Entry& Cached = Entries[InId];
    // A failed entry keeps its texture and the version it failed at, so it is not tried again on
    // each draw, only when the version changes.
    if (!Cached.Texture || Cached.Version != Source->Version)
        Fill(Cached, *Source);
    return Cached.bFailed ? Clear.Get() : Cached.Texture.Get();
}

TextureCache::Placement TextureCache::Place(const Engine::TextureTable& InTable, Engine::TextureId InId, GLuint InNear)
{
    if (InId == 0)
    {
        if (Atlas.PageOf(InNear) >= 0)
            return {InNear, Atlas.WhiteRect()};
        return {White.Get()};
    }
    const Engine::TextureSource* Source = InTable.Find(InId);
    // The extension matters as well as the kind, because LoadImageFile asks for the table's size
    // only for .svg files, and that size is what is checked against the atlas limit.
    const bool bSmallSvg = Source && Source->Kind == Engine::TextureSource::EKind::Svg &&
                           EndsWith(Source->File, ".svg") && Source->Width > 0 && Source->Height > 0 &&
                           Source->Width <= TextureAtlas::LargestSide && Source->Height <= TextureAtlas::LargestSide;
    if (!bSmallSvg)
        return {Find(InTable, InId)};
    if (const auto Held = InAtlas.find(InId); Held != InAtlas.end())
    {
        if (Held->second.Version == Source->Version)
            return {Atlas.PageTexture(Held->second.Slot.Page), Atlas.Rect(Held->second.Slot)};
        // The old version's room is given back before the new one is added, so the new picture can
        // reuse it.
        Atlas.Free(Held->second.Slot);
        InAtlas.erase(Held);
    }
    if (Entries.contains(InId))
        return {Find(InTable, InId)}; // a file that failed, or a picture a mesh also repeats
    SurfacePtr Image = LoadImageFile(*Source);
    std::optional<TextureAtlas::Slot> Slot;
    if (Image)
    {
        // Some surfaces allow their pixels to be read only while locked. Premultiplied copies
        // them, so the lock can end right after Add.
        SDL_LockSurface(Image.get());
        Slot = Atlas.Add({Image->w, Image->h}, Premultiplied(static_cast<const std::uint8_t*>(Image->pixels), Image->w,
                                                             Image->h, Image->pitch));
        SDL_UnlockSurface(Image.get());
    }
    // Find leaves an entry for this id, so later calls take the Entries branch above until Sweep
    // drops it.
    if (!Slot)
        return {Find(InTable, InId)};
    InAtlas[InId] = {*Slot, Source->Version};
    return {Atlas.PageTexture(Slot->Page), Atlas.Rect(*Slot)};
}

void TextureCache::Fill(Entry& InEntry, const Engine::TextureSource& InSource)
{
    const bool bFresh = !InEntry.Texture;
    if (bFresh)
        InEntry.Texture = MakeSampled();
    // Remembered across versions, so that a file that keeps failing is logged once until a fill
    // succeeds.
    const bool bWasFailed = InEntry.bFailed;
    InEntry.Version = InSource.Version;
    InEntry.bFailed = false;
    const bool bCoverage = InSource.Kind == Engine::TextureSource::EKind::Coverage;
    if (bCoverage || InSource.Kind == Engine::TextureSource::EKind::Pixels)
    {
        // An entry whose first fill failed has a texture but sides of 0, so the sides differ here
        // and storage is allocated.
        const bool bResize = bFresh || InEntry.Width != InSource.Width || InEntry.Height != InSource.Height;
        const std::size_t PixelCount = static_cast<std::size_t>(std::max(InSource.Width, 0)) * InSource.Height;
        // Coverage takes one byte per pixel and colour takes four: 10 by 10 needs 100 or 400
        // bytes. Too few would make the conversion or the upload read past the end.
        if (InSource.Width <= 0 || InSource.Height <= 0 || InSource.Bytes.size() < PixelCount * (bCoverage ? 1 : 4))
        {
            InEntry.bFailed = true;
            return;
        }
        Upload(InEntry.Texture.Get(),
               bCoverage ? WhiteOver(InSource.Bytes)
                         : Premultiplied(InSource.Bytes.data(), InSource.Width, InSource.Height, InSource.Width * 4),
               InSource.Width, InSource.Height, bResize);
        InEntry.Width = InSource.Width;
        InEntry.Height = InSource.Height;
        return;
    }
    SurfacePtr Image = LoadImageFile(InSource);
    if (!Image)
    {
        if (!bWasFailed)
            Engine::Log::Error(fmt::format("Unable to read the image {}: {}", InSource.File, SDL_GetError()));
        InEntry.bFailed = true;
        return;
    }
    SDL_LockSurface(Image.get());
    // A file's real size is known only once it is loaded, so storage is allocated each time at the
    // image's own size.
    Upload(InEntry.Texture.Get(),
           Premultiplied(static_cast<const std::uint8_t*>(Image->pixels), Image->w, Image->h, Image->pitch), Image->w,
           Image->h, true);
    SDL_UnlockSurface(Image.get());
    InEntry.Width = Image->w;
    InEntry.Height = Image->h;
}

void TextureCache::Sweep(const Engine::TextureTable& InTable)
{
    std::erase_if(Entries, [&InTable](const auto& InPair) { return InTable.Find(InPair.first) == nullptr; });
    // A slot is only numbers, so erasing the entry alone would leave its room taken and its page
    // alive; Free has to come first.
    std::erase_if(InAtlas,
                  [&](const auto& InPair)
                  {
                      if (InTable.Find(InPair.first))
                          return false;
                      Atlas.Free(InPair.second.Slot);
                      return true;
                  });
}

} // namespace Platform
