#pragma once
// The system that turns the scene into the frame's draw list.
// - Camera phase: it empties the world's DrawList and reserves pass 0 for the scene, so the scene is drawn
//   first whatever order the systems run in. Screens append their passes in the Draw phase.
// - Draw phase: every active and enabled Drawable not on the screen layer writes itself into pass 0, seen by
//   the main camera. With no main camera, pass 0 stays empty.
// - A model shown inside a panel stands on the screen layer; the screens draw it with AddPass.
// Building reuses the list's storage, so a steady scene allocates nothing per frame.
//
// The builder is a service of its world, made with the world's DrawList, TextureTable and MeshTable (when
// the platform has not made them) on first use.

#include "engine/core/Roster.h"
#include "engine/scene/ParentMatrixCache.h"
#include "engine/scene/World.h"
#include "engine/visual/DrawList.h"
#include "engine/visual/Drawable.h"
#include "engine/visual/MeshTable.h"
#include "engine/visual/TextureTable.h"

#include <glm/mat4x4.hpp>

#include <optional>
#include <vector>

namespace Engine
{
class Camera;
class DrawListBuilder;

/// What a Drawable draws with: the list, the tables, and the view of the pass.
class DrawContext
{
public:
    DrawContext(DrawListBuilder& InBuilder, const DrawView& InView);

    DrawList& List;
    MeshTable& Meshes;
    TextureTable& Textures;

    // The view's eye and its axes in the world: right and up across the picture, forward into it.
    glm::vec3 Eye{0.0f};
    glm::vec3 Right{1.0f, 0.0f, 0.0f};
    glm::vec3 Up{0.0f, 0.0f, -1.0f};
    glm::vec3 Forward{0.0f, 1.0f, 0.0f};

    /// The object's world matrix. The parents' matrices are remembered for the pass: the pieces of a model
    /// are drawn one after another, and share a handful of bones.
    glm::mat4 WorldMatrixOf(const Object& InObject) { return Parents.WorldMatrixOf(InObject); }
    /// A quad of InSize centred on InCentre that faces the view, its +y up the picture.
    glm::mat4 FacingMatrix(const glm::vec3& InCentre, const glm::vec2& InSize) const;
    /// A white dot that fades to clear at its rim, for particles without an image.
    TextureId SoftDot();

private:
    DrawListBuilder& Builder;
    ParentMatrixCache Parents;
};

class DrawListBuilder final : public System
{
public:
    static constexpr int ScreenLayer = 5;

    /// The world's builder, made and installed on first use.
    static DrawListBuilder& Of(World& InWorld);

    DrawListBuilder(World& InWorld, DrawList& InList, TextureTable& InTextures, MeshTable& InMeshes);
    ~DrawListBuilder() override;

    DrawList& List() { return TheList; }
    TextureTable& Textures() { return TheTextures; }
    MeshTable& Meshes() { return TheMeshes; }

    void Run(EPhase InPhase, float InDelta) override;

    /// Appends a scene pass with InView of the drawables of InRoot and its descendants, whatever their layer.
    void AddPass(const DrawView& InView, const Object& InRoot);

    /// The view of the world's main camera, or none without one. A main camera tagged as such is kept from
    /// frame to frame while it stays active and enabled, since finding one walks the whole scene.
    std::optional<DrawView> MainView();

    TextureId SoftDot();

    void Enlist(Drawable& InDrawable) { Live.Add(InDrawable); }
    void Delist(Drawable& InDrawable) { Live.Remove(InDrawable); }

private:
    void BeginFrame();
    void DrawScene();
    void ClosePass(DrawPass& InPass) const;
    void OpenPass(DrawPass& InPass, const DrawView& InView) const;

    World& OwnerWorld;
    DrawList& TheList;
    TextureTable& TheTextures;
    MeshTable& TheMeshes;
    Ref<Camera> KeptCamera;
    Roster<Drawable> Live;
    std::vector<Drawable*> Scratch;
    TextureId Dot = 0;
};

} // namespace Engine
