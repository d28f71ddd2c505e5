/*
 * Fills the frame's draw list in two steps. The camera phase empties the list and reserves its
 * first pass; the draw phase then draws the enlisted drawables through the main camera and stores
 * the result in that first slot, so the scene stays ahead of passes appended in between or later.
 * AddPass appends a further scene pass for one object's subtree with a view of its own. Passes
 * hold ranges into shared arrays, so whatever is drawn between OpenPass and ClosePass belongs to
 * that pass.
 */
#include "engine/visual/DrawListBuilder.h"

#include "engine/camera/Camera.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
constexpr int SoftDotPixels = 64;

template <class T>
T& ServiceOrNew(World& InWorld)
{
    if (T* Existing = InWorld.Service<T>())
        return *Existing;
    return InWorld.SetService(std::make_shared<T>());
}

// OutPixels must already hold 64 x 64 x 4 bytes, as nothing here resizes it. Colour is white
// throughout and only alpha varies, so a tint multiplies in cleanly.
void FillSoftDot(std::vector<std::uint8_t>& OutPixels)
{
    const float Half = SoftDotPixels * 0.5f;
    for (int Y = 0; Y < SoftDotPixels; ++Y)
        for (int X = 0; X < SoftDotPixels; ++X)
        {
            // Measured from the pixel's centre, in units of half the image: near 0 in the middle,
            // 1 at the edge's midpoint and about 1.39 in the corner pixels, which the clamp turns
            // to alpha 0. Halfway out, Fade is 0.5 and alpha about 128.
            const float Distance =
                std::hypot(static_cast<float>(X) + 0.5f - Half, static_cast<float>(Y) + 0.5f - Half) / Half;
            const float Fade = std::clamp(1.0f - Distance, 0.0f, 1.0f);
            const std::size_t At = static_cast<std::size_t>(Y * SoftDotPixels + X) * 4;
            OutPixels[At] = OutPixels[At + 1] = OutPixels[At + 2] = 255;
            // A smooth shoulder rather than a cone, so a dot reads as a soft ball.
            OutPixels[At + 3] = static_cast<std::uint8_t>(std::lround(255.0f * Fade * Fade * (3.0f - 2.0f * Fade)));
        }
}
} // namespace

DrawContext::DrawContext(DrawListBuilder& InBuilder, const DrawView& InView)
    : List(InBuilder.List()), Meshes(InBuilder.Meshes()), Textures(InBuilder.Textures()), Builder(InBuilder)
{
    // The inverse view's columns are the camera's axes and position in the world. A camera looks
    // along its own -z, hence the minus for Forward.
    const glm::mat4 ViewToWorld = glm::inverse(InView.View);
    Right = glm::vec3(ViewToWorld[0]);
    Up = glm::vec3(ViewToWorld[1]);
    Forward = -glm::vec3(ViewToWorld[2]);
    Eye = glm::vec3(ViewToWorld[3]);
}

// Turns the unit quad towards the viewer: its x and y axes follow the camera's right and up,
// scaled by InSize, and its normal points back against the view direction.
glm::mat4 DrawContext::FacingMatrix(const glm::vec3& InCentre, const glm::vec2& InSize) const
{
    glm::mat4 M(1.0f);
    M[0] = glm::vec4(Right * InSize.x, 0.0f);
    M[1] = glm::vec4(Up * InSize.y, 0.0f);
    M[2] = glm::vec4(-Forward, 0.0f);
    M[3] = glm::vec4(InCentre, 1.0f);
    return M;
}

TextureId DrawContext::SoftDot()
{
    return Builder.SoftDot();
}

// The first call makes the builder, along with any of the list and tables the world still lacks;
// later calls return the same one.
DrawListBuilder& DrawListBuilder::Of(World& InWorld)
{
    if (DrawListBuilder* Existing = InWorld.Service<DrawListBuilder>())
        return *Existing;
    auto Made =
        std::make_shared<DrawListBuilder>(InWorld, ServiceOrNew<DrawList>(InWorld), ServiceOrNew<TextureTable>(InWorld),
                                          ServiceOrNew<MeshTable>(InWorld));
    InWorld.AddSystem(Made, {EPhase::Camera, EPhase::Draw});
    DrawListBuilder& Builder = InWorld.SetService(std::move(Made));
    // Whatever was enabled before the builder existed is drawn too.
    for (Drawable* D : InWorld.FindAll<Drawable>())
        if (D->IsActiveAndEnabled())
            Builder.Enlist(*D);
    return Builder;
}

DrawListBuilder::DrawListBuilder(World& InWorld, DrawList& InList, TextureTable& InTextures, MeshTable& InMeshes)
    : OwnerWorld(InWorld), TheList(InList), TheTextures(InTextures), TheMeshes(InMeshes)
{
}

DrawListBuilder::~DrawListBuilder() = default;

void DrawListBuilder::Run(EPhase InPhase, float /*InDelta*/)
{
    if (InPhase == EPhase::Camera)
        BeginFrame();
    else if (InPhase == EPhase::Draw)
        DrawScene();
}

void DrawListBuilder::BeginFrame()
{
    TheList.Clear();
    TheList.Passes.emplace_back();
}

// The kept camera is used again while it is alive, enabled and still carries the main tag;
// otherwise the world is searched anew. Without a main camera there is no view.
std::optional<DrawView> DrawListBuilder::MainView()
{
    const Camera* Main = KeptCamera.Get();
    if (!Main || !Main->IsActiveAndEnabled() || !Main->Owner().HasTag(Camera::MainTag))
    {
        Main = Camera::Main(OwnerWorld);
        KeptCamera = Main;
    }
    if (!Main)
        return std::nullopt;
    DrawView View;
    View.View = Main->ViewMatrix();
    View.Projection = Main->ProjectionMatrix();
    View.Eye = Main->Owner().Position();
    View.Viewport = glm::vec4(0.0f, 0.0f, Main->ViewportSize());
    return View;
}

void DrawListBuilder::OpenPass(DrawPass& InPass, const DrawView& InView) const
{
    InPass.Kind = DrawPass::EKind::Scene;
    InPass.View = InView;
    InPass.FirstShape = static_cast<std::uint32_t>(TheList.Shapes.size());
    InPass.FirstMesh = static_cast<std::uint32_t>(TheList.Meshes.size());
    InPass.FirstSprite = static_cast<std::uint32_t>(TheList.Sprites.size());
    InPass.FirstBatch = static_cast<std::uint32_t>(TheList.Batches.size());
}

void DrawListBuilder::ClosePass(DrawPass& InPass) const
{
    // Counts are what was added since OpenPass: 10 shapes then and 14 now give FirstShape 10 and
    // ShapeCount 4. Two open passes must therefore not overlap.
    InPass.ShapeCount = static_cast<std::uint32_t>(TheList.Shapes.size()) - InPass.FirstShape;
    InPass.MeshCount = static_cast<std::uint32_t>(TheList.Meshes.size()) - InPass.FirstMesh;
    InPass.SpriteCount = static_cast<std::uint32_t>(TheList.Sprites.size()) - InPass.FirstSprite;
    InPass.BatchCount = 0;
}

void DrawListBuilder::DrawScene()
{
    Live.Compact();
    // Slot 0 is written at the end, so it must exist even if no camera phase came before.
    if (TheList.Passes.empty())
        TheList.Passes.emplace_back();
    const std::optional<DrawView> View = MainView();
    // Without a camera the first pass stays as reserved, with nothing in it.
    if (!View)
        return;
    DrawPass Pass;
    OpenPass(Pass, *View);
    DrawContext Context(*this, *View);
    const std::size_t Count = Live.Size();
    for (std::size_t I = 0; I < Count; ++I)
    {
        Drawable* D = Live.At(I);
        if (D && D->Owner().Layer != ScreenLayer)
            D->Draw(Context);
    }
    ClosePass(Pass);
    // Stored by index only now, since a reference taken before drawing would dangle if Passes grew
    // meanwhile.
    TheList.Passes[0] = Pass;
}

// Unlike DrawScene this does not look at the layer, so objects on the screen layer are drawn here.
void DrawListBuilder::AddPass(const DrawView& InView, const Object& InRoot)
{
    Scratch.clear();
    InRoot.FindAllInChildren<Drawable>(Scratch);
    DrawPass Pass;
    OpenPass(Pass, InView);
    DrawContext Context(*this, InView);
    for (Drawable* D : Scratch)
        if (D->IsActiveAndEnabled())
            D->Draw(Context);
    ClosePass(Pass);
    TheList.Passes.push_back(Pass);
}

TextureId DrawListBuilder::SoftDot()
{
    // Zero means not made yet; the image is made once and its id reused.
    if (Dot)
        return Dot;
    Dot = TheTextures.CreatePixels(SoftDotPixels, SoftDotPixels);
    if (std::vector<std::uint8_t>* Pixels = TheTextures.Pixels(Dot))
    {
        FillSoftDot(*Pixels);
        TheTextures.Touch(Dot);
    }
    return Dot;
}

} // namespace Engine
