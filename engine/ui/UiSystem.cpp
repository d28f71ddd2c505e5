/*
 * Lays out and paints the live canvases in the draw phase, then answers picking and coordinate
 * queries from what that layout recorded. Run holds the main camera still and calls Layout, which
 * ranks the root canvases and walks each one's object tree depth first, placing, recording and
 * painting an element before its children. The walk fills Elements in paint order and Laid with
 * one range of it per canvas. Raycast reads both backwards so that the topmost hit wins. Queries
 * between layouts therefore see the state of the last one.
 */
#include "engine/ui/UiSystem.h"

#include "engine/camera/Camera.h"
#include "engine/scene/ParentMatrixCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScreenPainter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/visual/DrawListBuilder.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine
{
namespace
{
/// A ray in a canvas's space: along +z through a pixel for a screen canvas, from the camera for a world one.
struct CanvasRay
{
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
};

/// Where the ray meets the plane of an element's rectangle, in the element's own units.
std::optional<glm::vec2> OnPlane(const glm::mat4& InToCanvas, const CanvasRay& InRay)
{
    const glm::vec3 AxisX(InToCanvas[0]);
    const glm::vec3 AxisY(InToCanvas[1]);
    const glm::vec3 Origin(InToCanvas[3]);
    // Solves Origin + x * AxisX + y * AxisY = ray origin + t * direction. With the direction
    // negated as the third column the answer is (x, y, t). With axes of length 2, an origin of
    // (100, 50, 0) and a screen ray from (110, 60, -1), it gives x = 5, y = 5, t = 1.
    const glm::mat3 Basis(AxisX, AxisY, -InRay.Direction);
    if (std::abs(glm::determinant(Basis)) < 1e-9f)
        return std::nullopt; // seen edge on, or scaled to nothing
    const glm::vec3 Solved = glm::inverse(Basis) * (InRay.Origin - Origin);
    // A negative t puts the plane behind the ray's start. Screen rays start at z = -1, so a flat
    // element at z = 0 is met at t = 1.
    if (Solved.z < 0.0f)
        return std::nullopt;
    return glm::vec2(Solved.x, Solved.y);
}

// The path of sibling indices from the root down, such as {2, 0, 1} for the second child of the
// first child of the third root. Compared as vectors, a parent comes before its descendants and an
// earlier sibling before a later one.
std::vector<int> TreeOrder(const Object& InObject, const World& InWorld)
{
    std::vector<int> Key;
    const Object* O = &InObject;
    // The loop leaves O at the topmost object, which is the one to look up among the roots.
    for (; O->Parent(); O = O->Parent())
        Key.push_back(O->SiblingIndex());
    const auto& Roots = InWorld.Roots();
    Key.push_back(static_cast<int>(std::find(Roots.begin(), Roots.end(), O) - Roots.begin()));
    std::reverse(Key.begin(), Key.end());
    return Key;
}

void PutOnScreenLayer(Object& InObject)
{
    InObject.Layer = Canvas::ScreenLayer;
    for (Object* Child : InObject.Children())
        PutOnScreenLayer(*Child);
}

// Bits rather than plain values, because one component can fill several roles.
enum ERole : std::uint8_t
{
    RoleRect = 1,
    RoleControl = 2,
    RoleGraphic = 4,
    RoleGroup = 8,
    RoleModel = 16,
    RoleRow = 32,
    RoleSafe = 64
};
} // namespace

// What an object hands down to its children. LayOutObject copies it and changes the copy, so one
// branch of the tree does not disturb another.
struct UiSystem::Visit
{
    Canvas* Root = nullptr;
    const Camera* WorldCamera = nullptr; // set for a world canvas
    bool bScreen = true;
    float CanvasScale = 1.0f;
    UiRect ParentRect;
    glm::mat4 ParentMatrix{1.0f};
    // A rectangle decided from above: by LayOutCanvas for the canvas's own object, by a row for
    // its members. Empty when the element places itself in ParentRect.
    std::optional<UiRect> Driven;
    float Alpha = 1.0f;
    bool bBlocks = true;
    bool bRoot = false;
};

// What one pass over an object's components found. Alpha and bBlocks start from the parent's
// values and already include the object's own groups.
struct UiSystem::Parts
{
    RectTransform* Rect = nullptr;
    Graphic* Drawn = nullptr;
    Selectable* Control = nullptr;
    ModelView* Model = nullptr;
    const RowLayout* Row = nullptr;
    const SafeArea* Safe = nullptr;
    float Alpha = 1.0f;
    bool bBlocks = true;
};

UiSystem::UiSystem(World& InWorld, Device::FontRasterizer* InFonts)
    : OwnerWorld(InWorld), Builder(DrawListBuilder::Of(InWorld))
{
    // Without a font rasterizer Atlas stays null, so it must be tested before use, as Layout does.
    if (InFonts)
        Atlas = std::make_unique<GlyphAtlas>(Builder.Textures(), *InFonts);
}

// Defined here, where GlyphAtlas is a complete type, as unique_ptr needs to delete it.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Install(World& InWorld, Device::FontRasterizer* InFonts)
{
    auto Made = std::make_shared<UiSystem>(InWorld, InFonts);
    InWorld.SetService<UiSystem>(Made);
    InWorld.AddSystem(Made, {EPhase::Draw});
    // Picks up canvases that are already live when the system is installed.
    for (Canvas* C : InWorld.FindAll<Canvas>())
        if (C->IsActiveAndEnabled())
            Made->AddCanvas(*C);
    return *Made;
}

TextureTable& UiSystem::Textures()
{
    return Builder.Textures();
}

std::string UiSystem::ResolveFile(std::string_view InAsset) const
{
    // With no resolver set, the asset name itself serves as the file name.
    return Resolver ? Resolver(InAsset) : std::string(InAsset);
}

void UiSystem::AddCanvas(Canvas& InCanvas)
{
    const Ref<Canvas> Added(&InCanvas);
    // A second entry for the same canvas would have it laid out and painted twice in a frame.
    if (std::find(Canvases.begin(), Canvases.end(), Added) == Canvases.end())
        Canvases.push_back(Added);
}

void UiSystem::RemoveCanvas(Canvas& InCanvas)
{
    std::erase(Canvases, Ref<Canvas>(&InCanvas));
}

void UiSystem::Run(EPhase InPhase, float /*InDelta*/)
{
    if (InPhase != EPhase::Draw)
        return;
    // Nothing moves the camera while the screens are laid out and painted.
    Camera* Main = Camera::Main(OwnerWorld);
    if (Main)
        Main->HoldPose();
    Layout();
    if (Main)
        Main->ReleasePose();
}

// Null means either a screen canvas or a world canvas with no camera to see it. Callers that must
// tell these apart check the mode too.
const Camera* UiSystem::CameraFor(const Canvas* InCanvas) const
{
    if (!InCanvas || InCanvas->Mode != ECanvasMode::World)
        return nullptr;
    return LaidCamera.Get();
}

// Fills Roots with the canvases that no other live canvas contains, and sorts Ranks, whose entries
// point into Roots and Orders by index, so those two stay in the order they were found.
void UiSystem::FindRootCanvases()
{
    Roots.clear();
    Ranks.clear();
    Orders.clear();
    // LaidWorldToScreen is refreshed only when there is a camera. Without one, depths stay 0 and
    // world canvases of equal SortOrder keep their listed order.
    const bool bSeen = LaidCamera.Get() != nullptr;
    // Every live canvas is listed, so a canvas is nested exactly when an ancestor owns a listed one.
    OwnsCanvas.assign(OwnerWorld.ObjectCount(), 0);
    for (const Ref<Canvas>& R : Canvases)
        if (const Canvas* C = R.Get(); C && C->IsActiveAndEnabled())
            OwnsCanvas[C->Owner().StorageIndex()] = 1;
    // A toy's bar and ring follow one another, and share the toy's matrix.
    ParentMatrixCache Parents;
    for (const Ref<Canvas>& R : Canvases)
    {
        Canvas* C = R.Get();
        if (!C || !C->IsActiveAndEnabled())
            continue;
        const Object& O = C->Owner();
        const std::optional<glm::mat4> Placed = MatrixAbove(O, Parents);
        // A nested canvas is skipped here because the walk of the outer canvas reaches it as an
        // ordinary element.
        if (!Placed)
            continue;
        const glm::mat4& Above = *Placed;
        const bool bWorld = C->Mode == ECanvasMode::World;
        // LocalPosition is in the parent's space, so the matrix above the object takes it to the
        // world. The w that comes out serves as the distance from the camera.
        const float Depth = bWorld && bSeen ? (LaidWorldToScreen * (Above * glm::vec4(O.LocalPosition, 1.0f))).w : 0.0f;
        // Both sizes are read before the pushes below, so they are the indices the new entries are
        // about to get. Ranking after pushing would point one too far.
        Ranks.push_back({bWorld, C->SortOrder, Depth, Roots.size(), bWorld ? 0 : Orders.size()});
        Roots.push_back({C, Above});
        if (!bWorld)
            Orders.push_back(TreeOrder(O, OwnerWorld));
    }
    // The world's canvases under the screen's; farther ones under nearer ones.
    std::stable_sort(Ranks.begin(), Ranks.end(),
                     [this](const Ranked& InA, const Ranked& InB)
                     {
                         if (InA.bWorld != InB.bWorld)
                             return InA.bWorld;
                         if (InA.SortOrder != InB.SortOrder)
                             return InA.SortOrder < InB.SortOrder;
                         // What sorts first is painted first and ends up underneath: depth 12
                         // before depth 5, tree path {0, 2} before {1}.
                         return InA.bWorld ? InA.Depth > InB.Depth : Orders[InA.Order] < Orders[InB.Order];
                     });
}

void UiSystem::Layout()
{
    // An element that this layout does not reach keeps the number of the one before.
    ++Layouts;
    Elements.clear();
    Laid.clear();
    std::erase_if(Canvases, [](const Ref<Canvas>& InCanvas) { return !InCanvas; });
    // Set before FindRootCanvases, which reads it for depths, and kept afterwards for CameraFor in
    // later queries.
    LaidCamera = Ref<Camera>(Camera::Main(OwnerWorld));
    // Each element is painted as it is laid out, while its parts are at hand.
    DrawList& Into = Builder.List();
    Into.ScreenSize = glm::vec2(static_cast<float>(Screen.Width), static_cast<float>(Screen.Height));
    if (Into.Passes.empty() || Into.Passes.back().Kind != DrawPass::EKind::Screen)
        OpenScreenPass();
    Painter.Begin(Into);
    if (const Camera* Main = LaidCamera.Get())
        LaidWorldToScreen = Main->WorldToScreenMatrix();
    FindRootCanvases();
    for (const Ranked& R : Ranks)
    {
        const RootCanvas& Root = Roots[R.At];
        LayOutCanvas(*Root.Target, Root.ParentMatrix, CameraFor(Root.Target));
    }
    if (Atlas)
        Atlas->Publish();
}

// Sets up the Visit for one root canvas, walks its tree, and notes which elements came from it.
void UiSystem::LayOutCanvas(Canvas& InCanvas, const glm::mat4& InParentMatrix, const Camera* InCamera)
{
    Object& O = InCanvas.Owner();
    RectTransform* Rect = O.Find<RectTransform>();
    Visit V;
    V.Root = &InCanvas;
    V.bRoot = true;
    if (InCanvas.Mode == ECanvasMode::Screen)
    {
        // A window of no size counts as one pixel, so the scale is never worked out from zero.
        const glm::vec2 Pixels(static_cast<float>(std::max(Screen.Width, 1)),
                               static_cast<float>(std::max(Screen.Height, 1)));
        const float Scale = Canvas::ScaleFor(InCanvas.ReferenceSize, Pixels.x, Pixels.y);
        InCanvas.SetScale(Scale);
        const glm::vec2 Pivot = Rect ? Rect->Pivot : glm::vec2(0.5f);
        // The object's own transform is overwritten in every layout, so a position, rotation or
        // scale set on a screen canvas elsewhere does not last.
        O.LocalPosition = glm::vec3(Pivot * Pixels, 0.0f);
        O.LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        O.LocalScale = glm::vec3(Scale); // uniform, so that a model shown in a panel keeps its shape
        V.CanvasScale = Scale;
        // The window in canvas units, measured from the pivot. At 1920 by 1080 with scale 2 and
        // pivot 0.5 it runs from (-480, -270) to (480, 270), and the position above is (960, 540).
        V.Driven = UiRect{-Pivot * Pixels / Scale, (glm::vec2(1.0f) - Pivot) * Pixels / Scale};
    }
    else
    {
        const glm::vec2 Pivot = Rect ? Rect->Pivot : glm::vec2(0.5f);
        // A world canvas takes its size from SizeDelta and keeps the transform it was given in the
        // scene. Without a RectTransform its rectangle is empty.
        const glm::vec2 Size = Rect ? Rect->SizeDelta : glm::vec2(0.0f);
        V.bScreen = false;
        V.WorldCamera = InCamera;
        V.Driven = UiRect{-Pivot * Size, (glm::vec2(1.0f) - Pivot) * Size};
    }
    V.ParentMatrix = InParentMatrix;

    LaidCanvas Entry;
    Entry.Target = Ref<Canvas>(&InCanvas);
    Entry.bWorld = !V.bScreen;
    // The walk only appends to Elements, so this canvas and those nested in it own one unbroken
    // range: from 10 elements before to 17 after gives First 10, Count 7.
    Entry.First = Elements.size();
    LayOutObject(O, V);
    Entry.Count = Elements.size() - Entry.First;
    Laid.push_back(Entry);
}

// Empty when an ancestor owns a live canvas. OwnsCanvas must be marked for all canvases before the
// first call, or a nested one could pass as a root.
std::optional<glm::mat4> UiSystem::MatrixAbove(const Object& InObject, ParentMatrixCache& InParents) const
{
    for (const Object* O = InObject.Parent(); O; O = O->Parent())
        if (OwnsCanvas[O->StorageIndex()])
            return std::nullopt;
    return InParents.ParentMatrixOf(InObject);
}

// The casts run once per concrete type; later components of that type find their bits by type_info
// address in a short linear search.
std::uint8_t UiSystem::RolesOf(const Component& InComponent)
{
    const std::type_info* Type = &typeid(InComponent);
    for (const auto& [Known, Is] : Roles)
        if (Known == Type)
            return Is;
    const Component* C = &InComponent;
    std::uint8_t Is = 0;
    Is |= dynamic_cast<const RectTransform*>(C) ? RoleRect : 0;
    Is |= dynamic_cast<const Selectable*>(C) ? RoleControl : 0;
    Is |= dynamic_cast<const Graphic*>(C) ? RoleGraphic : 0;
    Is |= dynamic_cast<const CanvasGroup*>(C) ? RoleGroup : 0;
    Is |= dynamic_cast<const ModelView*>(C) ? RoleModel : 0;
    Is |= dynamic_cast<const RowLayout*>(C) ? RoleRow : 0;
    Is |= dynamic_cast<const SafeArea*>(C) ? RoleSafe : 0;
    Roles.emplace_back(Type, Is);
    return Is;
}

UiSystem::Parts UiSystem::PartsOf(Object& InObject, const Visit& InVisit)
{
    Parts Found;
    Found.Alpha = InVisit.Alpha;
    Found.bBlocks = InVisit.bBlocks;
    for (const auto& Part : InObject.Components())
    {
        Component* C = Part.get();
        const std::uint8_t Is = RolesOf(*C);
        // The rectangle and the control are taken even from disabled components, as they come
        // before the enabled check. Graphics, groups, models, rows and safe areas count only while
        // enabled.
        if (Is & RoleRect)
            Found.Rect = static_cast<RectTransform*>(C);
        else if ((Is & RoleControl) && !Found.Control)
            Found.Control = static_cast<Selectable*>(C);
        if (!C->IsActiveAndEnabled())
            continue;
        if ((Is & RoleGraphic) && !Found.Drawn)
            Found.Drawn = static_cast<Graphic*>(C);
        else if (Is & RoleGroup)
        {
            const auto* Group = static_cast<const CanvasGroup*>(C);
            // Opacity multiplies down the tree: a parent at 0.5 and a group at 0.5 give 0.25.
            // Blocking can only be switched off on the way down; an inner group cannot bring it
            // back.
            Found.Alpha *= std::clamp(Group->Alpha, 0.0f, 1.0f);
            Found.bBlocks = Found.bBlocks && Group->bBlocksRaycasts;
        }
        else if (Is & RoleModel)
            Found.Model = static_cast<ModelView*>(C);
        else if (Is & RoleRow)
            Found.Row = static_cast<const RowLayout*>(C);
        else if (Is & RoleSafe)
            Found.Safe = static_cast<const SafeArea*>(C);
    }
    return Found;
}

void UiSystem::LayOutObject(Object& InObject, const Visit& InVisit)
{
    // Leaves out the whole subtree, so nothing below it is recorded or hit.
    if (!InObject.IsActiveInHierarchy() || InObject.IsPendingDestroy())
        return;
    const Parts Found = PartsOf(InObject, InVisit);
    if (InVisit.bScreen)
        InObject.Layer = Canvas::ScreenLayer;

    RectTransform* Rect = Found.Rect;
    // An object without a RectTransform passes its parent's rectangle on to its children
    // unchanged.
    UiRect Own = InVisit.ParentRect;
    if (Rect)
    {
        // Comes before Place, which works out the rectangle. A root is left out because its
        // rectangle comes whole from Driven.
        if (Found.Safe && !InVisit.bRoot)
            Found.Safe->Fit(*Rect, Screen);
        if (InVisit.bRoot)
            Rect->PlaceRoot(*InVisit.Driven);
        else
            Rect->Place(InVisit.ParentRect, InVisit.Driven);
        Own = Rect->Rect();
    }
    // Placing moves the object, so its matrix is read after.
    const glm::mat4 ToCanvas = InVisit.ParentMatrix * InObject.LocalMatrix();
    if (Rect)
    {
        // Must come before DrawModel, whose ScreenRect call returns nothing for an element not yet
        // recorded in this layout.
        Rect->RecordLayout(ToCanvas, *InVisit.Root, Layouts);
        // A fully faded element is neither prepared nor painted, but it is still listed below, and
        // Raycast does not look at its alpha.
        const bool bShown = Found.Drawn && Found.Alpha > 0.0f;
        const ScreenPlacement Placed = bShown ? PlacementOf(ToCanvas, InVisit.WorldCamera) : ScreenPlacement();
        Elements.push_back({Ref<RectTransform>(Rect), Ref<Graphic>(Found.Drawn), Ref<Selectable>(Found.Control),
                            Found.Alpha, Found.bBlocks});
        if (bShown)
            PrepareGraphic(*Found.Drawn, *Rect, ToCanvas, InVisit.CanvasScale, InVisit.WorldCamera ? &Placed : nullptr);
        // A world canvas is drawn only through a camera.
        const bool bDrawn = InVisit.bScreen || InVisit.WorldCamera;
        if (bShown && bDrawn)
        {
            Painter.SetPlacement(Placed);
            Found.Drawn->Paint(Painter, Rect->Rect(), Found.Alpha);
        }
        if (Found.Model && bDrawn)
        {
            // The model takes a pass of its own, so whatever is painted after it needs a fresh
            // screen pass to land on top.
            DrawModel(*Rect, *Found.Model);
            OpenScreenPass();
        }
    }
    if (Found.Model)
    {
        // Below it is a 3D scene, not screen elements; on the screen layer the main view leaves it out.
        for (Object* Child : InObject.Children())
            PutOnScreenLayer(*Child);
        return;
    }

    Visit Below = InVisit;
    Below.bRoot = false;
    Below.ParentRect = Own;
    Below.ParentMatrix = ToCanvas;
    Below.Alpha = Found.Alpha;
    Below.bBlocks = Found.bBlocks;
    LayOutChildren(InObject, Found.Row, Below);
}

void UiSystem::LayOutChildren(Object& InObject, const RowLayout* InRow, Visit& InBelow)
{
    std::vector<RectTransform*> RowMembers;
    std::vector<UiRect> RowPlaces;
    if (InRow)
    {
        for (Object* Child : InObject.Children())
            if (Child->IsActiveInHierarchy() && !Child->IsPendingDestroy())
                if (RectTransform* R = Child->Find<RectTransform>())
                    RowMembers.push_back(R);
        // RowPlaces runs parallel to RowMembers. ParentRect is already the rectangle of the row's
        // own object here.
        InRow->Arrange(InBelow.ParentRect, RowMembers, RowPlaces);
    }
    // Laying out changes no tree, so the children can be walked in place.
    for (Object* Child : InObject.Children())
    {
        // All children share InBelow, so a place left from one row member would otherwise carry
        // over to the next child.
        InBelow.Driven.reset();
        // Matched by owner, not by position, because inactive children and those without a
        // RectTransform are not members. If the first of three children has no RectTransform, the
        // second one takes RowPlaces[0].
        for (std::size_t I = 0; I < RowMembers.size(); ++I)
            if (&RowMembers[I]->Owner() == Child)
                InBelow.Driven = RowPlaces[I];
        LayOutObject(*Child, InBelow);
    }
}

ScreenPlacement UiSystem::PlacementOf(const glm::mat4& InToCanvas, const Camera* InWorldCamera) const
{
    if (!InWorldCamera)
        return ScreenPlacement(InToCanvas, nullptr, 0.0f);
    return ScreenPlacement(InToCanvas, &LaidWorldToScreen, InWorldCamera->NearPlane);
}

void UiSystem::PrepareGraphic(Graphic& InGraphic, const RectTransform& InRect, const glm::mat4& InToCanvas,
                              float InScale, const ScreenPlacement* InWorldPlaced)
{
    float RasterScale = InScale;
    if (InWorldPlaced)
    {
        const auto Pixel = [&](glm::vec2 InLocal) { return InWorldPlaced->Place(InLocal); };
        const glm::vec2 Origin = Pixel(glm::vec2(0.0f));
        // Pixels covered by one local unit along each axis; the larger one is used, so neither
        // direction comes out too coarse.
        RasterScale = std::max(glm::length(Pixel({1.0f, 0.0f}) - Origin), glm::length(Pixel({0.0f, 1.0f}) - Origin));
    }
    else
    {
        // Growing in an animation keeps what was made at rest; a lasting scale above one makes it sharper.
        const float Pixels = std::max(glm::length(glm::vec3(InToCanvas[0])), glm::length(glm::vec3(InToCanvas[1])));
        // Never below InScale. With InScale 2, an element measuring 2 or shrunk to 1 is prepared
        // at 2, and one enlarged to 3 is prepared at 3.
        RasterScale = InScale * std::max(1.0f, Pixels / std::max(InScale, 1e-6f));
    }
    if (RasterScale > 0.0f && std::isfinite(RasterScale))
        InGraphic.Prepare(*this, InRect.Rect(), RasterScale);
}

void UiSystem::OpenScreenPass()
{
    DrawList& Into = Builder.List();
    DrawPass Pass;
    Pass.Kind = DrawPass::EKind::Screen;
    Pass.View.Viewport = glm::vec4(0.0f, 0.0f, Into.ScreenSize);
    // The pass begins at the next batch to be added, so it must be opened before anything is
    // painted into it.
    Pass.FirstBatch = static_cast<std::uint32_t>(Into.Batches.size());
    Into.Passes.push_back(Pass);
}

void UiSystem::DrawModel(const RectTransform& InRect, const ModelView& InView)
{
    const std::optional<glm::vec4> Bounds = ScreenRect(InRect);
    if (!Bounds || Bounds->z <= 0.0f || Bounds->w <= 0.0f)
        return;
    const glm::mat4& ToWorld = InRect.CanvasMatrix();
    if (std::abs(glm::determinant(ToWorld)) < 1e-12f)
        return; // scaled to nothing
    Builder.AddPass(InView.ViewFor(*Bounds, ToWorld), InView.Owner());
}

Object* UiSystem::Raycast(glm::vec2 InPixel) const
{
    for (auto C = Laid.rbegin(); C != Laid.rend(); ++C)
    {
        const Camera* Cam = CameraFor(C->Target.Get());
        // Passes over canvases destroyed since the layout, and world canvases when there is no
        // camera to cast from.
        if (!C->Target || (C->bWorld && !Cam))
            continue;
        CanvasRay Ray{glm::vec3(InPixel, -1.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
        if (Cam)
        {
            const Engine::Ray Cast = Cam->ScreenToRay(InPixel);
            Ray = {Cast.Origin, Cast.Direction};
        }
        // Tests before it decrements, so the unsigned index never wraps: First 3 and Count 2 visit
        // 4, then 3.
        for (std::size_t I = C->First + C->Count; I-- > C->First;)
        {
            const Element& E = Elements[I];
            const Graphic* G = E.Drawn.Get();
            const RectTransform* Rect = E.Rect.Get();
            // References and enabled states are read afresh, since objects may have changed since
            // the layout, while bBlocksRaycasts is the value recorded then.
            if (!G || !Rect || !G->bRaycastTarget || !G->IsActiveAndEnabled() || !E.bBlocksRaycasts)
                continue;
            if (const std::optional<glm::vec2> Local = OnPlane(Rect->CanvasMatrix(), Ray);
                Local && Rect->Rect().Contains(*Local))
                return &Rect->Owner();
        }
    }
    return nullptr;
}

// The point may lie outside the rectangle; unlike Raycast, this makes no Contains test.
std::optional<glm::vec2> UiSystem::ScreenToLocal(const RectTransform& InRect, glm::vec2 InPixel) const
{
    const Canvas* In = InRect.LaidOutIn();
    if (!WasLaidOut(InRect) || !In)
        return std::nullopt;
    CanvasRay Ray{glm::vec3(InPixel, -1.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
    if (In->Mode == ECanvasMode::World)
    {
        const Camera* Cam = CameraFor(In);
        if (!Cam)
            return std::nullopt;
        const Engine::Ray Cast = Cam->ScreenToRay(InPixel);
        Ray = {Cast.Origin, Cast.Direction};
    }
    return OnPlane(InRect.CanvasMatrix(), Ray);
}

std::optional<glm::vec4> UiSystem::ScreenRect(const RectTransform& InRect) const
{
    const Canvas* In = InRect.LaidOutIn();
    if (!WasLaidOut(InRect) || !In)
        return std::nullopt;
    const Camera* Cam = CameraFor(In);
    // PlacementOf takes a null camera to mean a screen canvas, so a world canvas without one has
    // to stop here.
    if (In->Mode == ECanvasMode::World && !Cam)
        return std::nullopt;
    const ScreenPlacement Placer = PlacementOf(InRect.CanvasMatrix(), Cam);
    if (!Placer.IsPlaced())
        return std::nullopt;
    const UiRect& R = InRect.Rect();
    glm::vec2 Low(1e30f), High(-1e30f);
    // All four corners are needed, because a turned or tilted element can have its extremes at any
    // of them. The result is the lowest corner and the size: (100, 50) to (300, 90) gives (100,
    // 50, 200, 40).
    for (const glm::vec2 Corner : {R.Min, glm::vec2(R.Max.x, R.Min.y), R.Max, glm::vec2(R.Min.x, R.Max.y)})
    {
        const glm::vec2 P = Placer.Place(Corner);
        Low = glm::min(Low, P);
        High = glm::max(High, P);
    }
    return glm::vec4(Low, High - Low);
}

UiSnapshot UiSystem::Inspect() const
{
    UiSnapshot Shot;
    for (const Element& E : Elements)
    {
        const RectTransform* Rect = E.Rect.Get();
        // Alpha includes the groups above, so everything under a fully faded group is left out of
        // the snapshot.
        if (!Rect || E.Alpha <= 0.0f)
            continue;
        if (const auto* L = dynamic_cast<const Label*>(E.Drawn.Get());
            L && L->IsActiveAndEnabled() && L->Color.w > 0.0f && !L->Text.empty())
            Shot.Labels.push_back(L->Text);
        const Selectable* S = E.Control.Get();
        // A slider that was never meant to take a finger is a gauge (a progress bar, a link), not a control.
        if (const auto* Gauge = dynamic_cast<const Slider*>(S); Gauge && !Gauge->GetInteractable())
            S = nullptr;
        // A control that cannot be used at the moment is still listed, with its flag false; one
        // with no place on the screen is not.
        if (S)
            if (const std::optional<glm::vec4> Bounds = ScreenRect(*Rect))
                Shot.Controls.push_back({Rect->Owner().Name(), *Bounds, S->IsInteractable()});
    }
    return Shot;
}

} // namespace Engine
