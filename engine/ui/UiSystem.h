#pragma once
// The screens' part of the frame: lays out every canvas, draws it into the world's draw list, and answers what
// the pointer hits.
// - Layout and drawing run in the frame's draw step, after everything has moved; the pointer of the next
//   frame hits what was drawn. Draw order is tree order; a hit goes to the topmost raycast target.
// - Screen passes follow the scene's pass; each model view opens a scene pass of its own in between, drawn by
//   the draw-list builder. A model's objects stand on the screen layer, so the main view leaves them out.
// - Textures are the world's (the draw-list builder's); the font rasterizer belongs to the platform and
//   outlives the world.

#include "engine/camera/Camera.h"
#include "engine/device/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPainter.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine
{
class Canvas;
class DrawListBuilder;
class Graphic;
class GlyphAtlas;
class ModelView;
class ParentMatrixCache;
class RowLayout;
class Selectable;
class TextureTable;

/// What a player could read and press, for tools that drive the game from outside.
struct UiSnapshot
{
    struct Control
    {
        std::string Name;
        glm::vec4 Rect{0.0f}; // x, y, width, height in pixels, origin bottom-left
        bool bEnabled = false;
    };
    std::vector<std::string> Labels;
    std::vector<Control> Controls;
};

class UiSystem final : public System
{
public:
    /// Turns an asset name into the file to read.
    using FileResolver = std::function<std::string(std::string_view InAsset)>;

    UiSystem(World& InWorld, Device::FontRasterizer* InFonts);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Makes the world's screens: a service found by type, working in the draw step. Without a font
    /// rasterizer labels lay out no glyphs and draw nothing.
    static UiSystem& Install(World& InWorld, Device::FontRasterizer* InFonts = nullptr);

    void SetDisplay(const Device::DisplayInfo& InDisplay) { Screen = InDisplay; }
    const Device::DisplayInfo& Display() const { return Screen; }
    void SetDefaultFont(std::string InFont) { Font = std::move(InFont); }
    const std::string& DefaultFont() const { return Font; }
    void SetFileResolver(FileResolver InResolver) { Resolver = std::move(InResolver); }
    std::string ResolveFile(std::string_view InAsset) const;

    TextureTable& Textures();
    /// Null without a font rasterizer.
    GlyphAtlas* Glyphs() { return Atlas.get(); }

    void Run(EPhase InPhase, float InDelta) override;

    /// The topmost raycast target at a pixel, as drawn last.
    Object* Raycast(glm::vec2 InPixel) const;
    /// A pixel in an element's own units, as laid out last; none when it was not laid out.
    std::optional<glm::vec2> ScreenToLocal(const RectTransform& InRect, glm::vec2 InPixel) const;
    /// Whether the last layout placed the element.
    bool WasLaidOut(const RectTransform& InRect) const
    {
        return InRect.LayoutNumber() != 0 && InRect.LayoutNumber() == Layouts;
    }
    /// An element's bounds on the screen (x, y, width, height in pixels), as laid out last.
    std::optional<glm::vec4> ScreenRect(const RectTransform& InRect) const;
    UiSnapshot Inspect() const;

    void AddCanvas(Canvas& InCanvas);
    void RemoveCanvas(Canvas& InCanvas);

private:
    struct Element
    {
        Ref<RectTransform> Rect;
        Ref<Graphic> Drawn;
        Ref<Selectable> Control;
        float Alpha = 1.0f;
        bool bBlocksRaycasts = true;
    };
    struct LaidCanvas
    {
        Ref<Canvas> Target;
        bool bWorld = false;
        std::size_t First = 0;
        std::size_t Count = 0;
    };
    struct RootCanvas
    {
        Canvas* Target = nullptr;
        glm::mat4 ParentMatrix{1.0f}; // the world matrix of the canvas's parent
    };
    /// What the root canvases are sorted by, apart from the canvases: a big fight sorts a thousand health bars.
    struct Ranked
    {
        bool bWorld = false;
        int SortOrder = 0;
        float Depth = 0.0f;
        std::size_t At = 0;    // in Roots
        std::size_t Order = 0; // in Orders, for a screen canvas
    };
    struct Visit;
    /// The components of one object that laying out reads, and the opacity and blocking that reach it.
    struct Parts;
    /// Which of the screens' parts a component is, by the bits of ERole in the source.
    std::uint8_t RolesOf(const Component& InComponent);
    /// The world matrix of InObject's parent; none when an ancestor owns a live canvas (by the owners of the
    /// last layout), so that InObject is laid out with that canvas.
    std::optional<glm::mat4> MatrixAbove(const Object& InObject, ParentMatrixCache& InParents) const;

    /// Lays out every canvas and paints it into the draw list's screen passes.
    void Layout();
    void OpenScreenPass();
    void LayOutCanvas(Canvas& InCanvas, const glm::mat4& InParentMatrix, const Camera* InCamera);
    Parts PartsOf(Object& InObject, const Visit& InVisit);
    void LayOutObject(Object& InObject, const Visit& InVisit);
    void LayOutChildren(Object& InObject, const RowLayout* InRow, Visit& InBelow);
    /// Where an element's units land in pixels, through the camera of the last layout for a world canvas.
    ScreenPlacement PlacementOf(const glm::mat4& InToCanvas, const Camera* InWorldCamera) const;
    /// InWorldPlaced is the graphic's placement when it stands in the world.
    void PrepareGraphic(Graphic& InGraphic, const RectTransform& InRect, const glm::mat4& InToCanvas, float InScale,
                        const ScreenPlacement* InWorldPlaced);
    /// Lists the live canvases that no other canvas holds in Roots, and ranks them in drawing order.
    void FindRootCanvases();
    const Camera* CameraFor(const Canvas* InCanvas) const;
    void DrawModel(const RectTransform& InRect, const ModelView& InView);

    World& OwnerWorld;
    DrawListBuilder& Builder;
    std::unique_ptr<GlyphAtlas> Atlas;
    Device::DisplayInfo Screen;
    std::string Font;
    FileResolver Resolver;
    std::vector<Ref<Canvas>> Canvases;
    std::vector<std::uint8_t> OwnsCanvas; // by storage index: whether the object owns a live canvas
    Ref<Camera> LaidCamera;               // the main camera of the last layout
    glm::mat4 LaidWorldToScreen{1.0f};    // and its projection, while the layout runs
    std::vector<LaidCanvas> Laid;
    std::uint64_t Layouts = 0; // how many there have been
    // The root canvases of the layout under way, kept from layout to layout with their room.
    std::vector<RootCanvas> Roots;
    std::vector<Ranked> Ranks;
    std::vector<std::vector<int>> Orders; // a screen canvas's place in the tree, as TreeOrder gives it
    std::vector<Element> Elements;
    ScreenPainter Painter;
    /// The parts that each type of component plays, worked out once per type: the layout meets every
    /// component of every screen in every frame, and a screen is made of a dozen types or so.
    std::vector<std::pair<const std::type_info*, std::uint8_t>> Roles;
};

} // namespace Engine
