#pragma once
// The GL textures of the engine's texture table, made when first drawn and kept while the table holds them.
// An SVG file is rasterised at the size the table names (its gradients too), a PNG file is read as it is, and
// pixel textures are uploaded again whenever their version changes. Colours are stored premultiplied by
// their alpha, so that filtering never darkens an edge; everything that samples them blends that way.
// A file that cannot be read is logged once and draws as nothing.

#include "engine/visual/TextureTable.h"
#include "platform/desktop/GlObject.h"

#include <cstdint>
#include <unordered_map>

namespace Platform
{

class TextureCache
{
public:
    TextureCache();

    /// The texture to sample for InId: opaque white for 0, clear for an unknown id or an unreadable file.
    GLuint Find(const Engine::TextureTable& InTable, Engine::TextureId InId);
    /// Lets go of every texture the table no longer has.
    void Sweep(const Engine::TextureTable& InTable);
    std::size_t Count() const { return Entries.size(); }

private:
    struct Entry
    {
        GlTexture Texture;
        std::uint32_t Version = 0;
        int Width = 0;
        int Height = 0;
        bool bFailed = false;
    };

    void Fill(Entry& InEntry, const Engine::TextureSource& InSource);

    std::unordered_map<Engine::TextureId, Entry> Entries;
    GlTexture White;
    GlTexture Clear;
};

} // namespace Platform
