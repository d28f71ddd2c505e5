#pragma once
// The GL textures of the engine's texture table, made when first drawn and kept while the table holds them.
// An SVG file is rasterised at the size the table names (its gradients too), a PNG file is read as it is, and
// pixel and coverage textures are uploaded again whenever their version changes. Colours are stored premultiplied by
// their alpha, so that filtering never darkens an edge; everything that samples them blends that way.
// A file that cannot be read is logged once and draws as nothing.
// Small SVG pictures drawn on the screens are kept in shared atlas pages (Place), so that quads of different
// pictures join one draw call; pictures that repeat across a mesh keep textures of their own (Find).

#include "engine/visual/TextureTable.h"
#include "platform/desktop/GlObject.h"
#include "platform/desktop/TextureAtlas.h"

#include <glm/vec4.hpp>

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
    /// A picture to draw on the screen: the texture to sample and where in it the picture lies.
    struct Placement
    {
        GLuint Texture = 0;
        glm::vec4 Rect{0.0f, 0.0f, 1.0f, 1.0f}; // u and v of the picture's top-left, then its width and height
    };
    /// As Find, but a small SVG picture comes from an atlas page. Plain colour (0) is taken from InNear when
    /// that is a page, so that it joins the pictures drawn next to it.
    Placement Place(const Engine::TextureTable& InTable, Engine::TextureId InId, GLuint InNear);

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

    struct AtlasEntry
    {
        TextureAtlas::Slot Slot;
        std::uint32_t Version = 0;
    };

    std::unordered_map<Engine::TextureId, Entry> Entries;
    std::unordered_map<Engine::TextureId, AtlasEntry> InAtlas;
    TextureAtlas Atlas;
    GlTexture White;
    GlTexture Clear;
};

} // namespace Platform
