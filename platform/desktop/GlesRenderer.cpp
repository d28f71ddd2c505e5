/*
 * Draws a frame's list of shapes, meshes, sprites and screen triangles with OpenGL ES into an
 * offscreen target, then shows it in the window. Create builds the programs, buffers and primitive
 * shapes once; after that each Draw prepares the target, paints the background and walks the
 * list's passes in order. A scene pass gathers its shapes and sprites into one instance array,
 * uploads it and draws solid things before those that show through; a screen pass draws batches
 * from buffers uploaded once per frame. GL state carries over between these steps, so their order
 * matters. ReadPixels and WritePng take the picture that the last Draw left in the target.
 */
#include "platform/desktop/GlesRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/visual/MeshTable.h"
#include "engine/visual/TextureTable.h"
#include "platform/desktop/FrameTarget.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlesShaders.h"
#include "platform/desktop/MeshCache.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/PrimitiveMesh.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/TextureCache.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>

namespace Platform
{
namespace
{
using Engine::EShape;
using Engine::ESurface;
namespace Slot = Shaders;

constexpr int ShapeKinds = static_cast<int>(EShape::Count);
constexpr int SurfaceKinds = static_cast<int>(ESurface::Count);
constexpr int DetailKinds = static_cast<int>(EDetail::Count);
// One key for each combination of shape, surface, mirrored or not, and detail; it sizes the arrays
// of the counting sort in GatherShapes.
constexpr int BucketKeys = ShapeKinds * SurfaceKinds * 2 * DetailKinds;
// Samples per pixel when the caller names no count and the device is not a software rasteriser.
constexpr int GpuSamples = 4;
// A shape at least this many pixels across is drawn with the fine cut, one under the other figure with the
// tiny cut: a sphere of 10 pixels cut into 8 around strays less than two fifths of a pixel from its circle.
constexpr float FineFromPixels = 56.0f;
constexpr float TinyBelowPixels = 10.0f;

/// What one instance of a primitive or a sprite hands the vertex shader.
struct Instance
{
    // Must stay the first member: PointInstances takes the four columns from the start of the
    // instance, without an offset of its own.
    glm::mat4 Transform;
    glm::vec4 Color;
    glm::vec4 Detail; // a box's bevel; a sprite's texture rectangle
};

/// A run of instances drawn in one call.
struct Bucket
{
    // These four fields are what a bucket key encodes. First and Count are in instances, not
    // bytes, and index the Instances array of the current pass.
    EShape Shape = EShape::Box;
    ESurface Surface = ESurface::Plastic;
    EDetail Detail = EDetail::Coarse;
    bool bMirrored = false;
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

// Neighbouring sprites in Instances that sample one texture. Only neighbours are joined, because
// the far to near order must survive; the same texture can therefore turn up in several runs.
struct SpriteRun
{
    GLuint Texture = 0;
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

// One primitive shape at one detail on the GPU. The layout remembers the index buffer and the
// vertex attributes, so that binding it is enough before a draw; just the instance attributes are
// moved from call to call.
struct Geometry
{
    GlVertexArray Layout;
    GlBuffer Vertices;
    GlBuffer Indices;
    GLsizei IndexCount = 0;
    // Closed shapes have their back faces culled; open ones are drawn from both sides.
    bool bClosed = true;
    bool bBevelled = false;
};

// Uniform locations of the shape program. BuildPrograms fills them by position, so the order here
// and there must match. A location of -1 is harmless, as GL ignores a write to it.
struct ShapeUniforms
{
    GLint ViewProjection, Bevelled, Surface, Shadow, ToLight, KeyColor, ShadeColor, Eye, Corners;
};

struct ScreenUniforms
{
    GLint Size;
};

struct BackgroundUniforms
{
    GLint Top, Bottom, Height;
};

/// A screen vertex as the renderer uploads it: the list's, its texture coordinates moved into its picture's
/// page, and the look of its batch, so that batches of different looks share a call.
struct PlacedVertex
{
    glm::vec2 Position;
    glm::vec2 UV;
    glm::u8vec4 Color;
    float Look = 0.0f; // 1 text, 2 grey, 3 both
};

/// The layout of the screen's vertices, which come anew every frame. The look takes the normal's slot, which
/// the screen has no use for.
GlVertexArray MakeScreenLayout(GLuint InVertices, GLuint InIndices)
{
    GlVertexArray Made = GlVertexArray::Make();
    glBindVertexArray(Made.Get());
    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
    // has to be bound before the attributes are set.
    glBindBuffer(GL_ARRAY_BUFFER, InVertices);
    glEnableVertexAttribArray(Slot::SlotCorner);
    glVertexAttribPointer(Slot::SlotCorner, 2, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex),
                          BufferOffset(offsetof(PlacedVertex, Position)));
    glEnableVertexAttribArray(Slot::SlotUV);
    glVertexAttribPointer(Slot::SlotUV, 2, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex),
                          BufferOffset(offsetof(PlacedVertex, UV)));
    glEnableVertexAttribArray(Slot::SlotVertexColor);
    // Normalised: the bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(Slot::SlotVertexColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PlacedVertex),
                          BufferOffset(offsetof(PlacedVertex, Color)));
    glEnableVertexAttribArray(Slot::SlotNormal);
    glVertexAttribPointer(Slot::SlotNormal, 1, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex),
                          BufferOffset(offsetof(PlacedVertex, Look)));
    // The index buffer's binding belongs to the layout, so it is made while the layout is bound,
    // and the layout is unbound before anything else can change it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, InIndices);
    glBindVertexArray(0);
    return Made;
}

// llvmpipe and softpipe are Mesa's rasterisers that run on the CPU, where every extra sample costs
// processor time. An empty or unknown name counts as a GPU.
bool IsSoftwareRasteriser(const std::string& InDevice)
{
    return InDevice.find("llvmpipe") != std::string::npos || InDevice.find("softpipe") != std::string::npos;
}

// The determinant is negative when an odd number of axes is flipped: a scale of (-1, 1, 1) gives
// -1, while (-1, -1, 1) gives 1, which is just a half turn.
bool IsMirrored(const glm::mat3& InTurnAndScale)
{
    return glm::determinant(InTurnAndScale) < 0.0f;
}

/// About how many pixels across a unit shape under InTransform shows: its largest side over its distance.
float PixelsAcross(const glm::mat4x3& InTransform, const glm::mat4& InViewProjection, float InPixelsPerUnit)
{
    // The columns are the shape's scaled axes, so their lengths are its sides, whatever the
    // rotation.
    const float Side =
        std::max({glm::length(InTransform[0]), glm::length(InTransform[1]), glm::length(InTransform[2])});
    // Clip w grows with the distance in a perspective view and is 1 in an orthographic one, so one
    // formula serves both. The lower bound below avoids dividing by zero at the eye and treats a
    // shape behind it as very large. A side of 2 at 500 pixels per unit and a w of 20 gives 50
    // pixels.
    const float W = (InViewProjection * glm::vec4(InTransform[3], 1.0f)).w;
    return Side * InPixelsPerUnit / std::max(W, 1e-3f);
}

// The squared distance sorts in the same order as the distance and spares the root. It is measured
// to the transform's origin, not to the nearest point.
float DistanceSquared(const glm::mat4& InTransform, const glm::vec3& InEye)
{
    const glm::vec3 Offset = glm::vec3(InTransform[3]) - InEye;
    return glm::dot(Offset, Offset);
}

/// Points the instance slots of the bound layout at InFirst in the instance buffer.
void PointInstances(GLuint InBuffer, std::uint32_t InFirst)
{
    // OpenGL ES 3.0 has no draw call that starts at a given instance, so the attribute pointers
    // are moved instead. The caller must have bound the layout, since the pointers are stored in
    // it.
    glBindBuffer(GL_ARRAY_BUFFER, InBuffer);
    // An Instance is 24 floats, 96 bytes, so the run that starts at instance 10 begins at byte
    // 960.
    const std::size_t Base = static_cast<std::size_t>(InFirst) * sizeof(Instance);
    for (GLuint Column = 0; Column < 4; ++Column)
        glVertexAttribPointer(Slot::SlotTransform + Column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              BufferOffset(Base + Column * sizeof(glm::vec4)));
    glVertexAttribPointer(Slot::SlotColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          BufferOffset(Base + offsetof(Instance, Color)));
    glVertexAttribPointer(Slot::SlotDetail, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          BufferOffset(Base + offsetof(Instance, Detail)));
}

// Copies one primitive into GPU buffers and records a layout over them. InInstances must be a
// generated name already, because the layout also refers to it; its contents may come later.
Geometry UploadGeometry(const PrimitiveMesh& InMesh, GLuint InInstances)
{
    Geometry Made;
    Made.Layout = GlVertexArray::Make();
    Made.Vertices = GlBuffer::Make();
    Made.Indices = GlBuffer::Make();
    Made.IndexCount = static_cast<GLsizei>(InMesh.Indices.size());
    Made.bClosed = InMesh.bClosed;
    Made.bBevelled = InMesh.bBevelled;
    glBindVertexArray(Made.Layout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, Made.Vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(InMesh.Vertices.size() * sizeof(PrimitiveVertex)),
                 InMesh.Vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(Slot::SlotCorner);
    glVertexAttribPointer(Slot::SlotCorner, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex),
                          BufferOffset(offsetof(PrimitiveVertex, Corner)));
    glEnableVertexAttribArray(Slot::SlotNormal);
    glVertexAttribPointer(Slot::SlotNormal, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex),
                          BufferOffset(offsetof(PrimitiveVertex, Normal)));
    glEnableVertexAttribArray(Slot::SlotUV);
    glVertexAttribPointer(Slot::SlotUV, 2, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex),
                          BufferOffset(offsetof(PrimitiveVertex, UV)));
    // With its array off, this slot takes the constant colour that UseShapeProgram sets.
    glDisableVertexAttribArray(Slot::SlotVertexColor);
    // The slots from SlotTransform up to SlotCount advance once per instance rather than once per
    // vertex.
    for (GLuint S = Slot::SlotTransform; S < Slot::SlotCount; ++S)
    {
        glEnableVertexAttribArray(S);
        glVertexAttribDivisor(S, 1);
    }
    PointInstances(InInstances, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Made.Indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(InMesh.Indices.size() * sizeof(std::uint16_t)),
                 InMesh.Indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return Made;
}

// Turns x, y, width and height in the list's units into whole pixels inside the frame. It rounds
// the edges, not the size, so that rectangles which touch still touch: at a scale of 1.3, x 1 to 2
// becomes 1 to 3 and x 2 to 3 becomes 3 to 4. A rectangle outside the frame ends up with no width
// or height, which callers skip. Y is not flipped: like GL's own, it counts from the bottom.
glm::ivec4 ScaledRect(const glm::vec4& InRect, glm::vec2 InScale, glm::ivec2 InFrame)
{
    const float X0 = std::clamp(InRect.x * InScale.x, 0.0f, static_cast<float>(InFrame.x));
    const float Y0 = std::clamp(InRect.y * InScale.y, 0.0f, static_cast<float>(InFrame.y));
    const float X1 = std::clamp((InRect.x + InRect.z) * InScale.x, 0.0f, static_cast<float>(InFrame.x));
    const float Y1 = std::clamp((InRect.y + InRect.w) * InScale.y, 0.0f, static_cast<float>(InFrame.y));
    const int Left = Engine::RoundToInt(X0);
    const int Bottom = Engine::RoundToInt(Y0);
    return {Left, Bottom, std::max(0, Engine::RoundToInt(X1) - Left), std::max(0, Engine::RoundToInt(Y1) - Bottom)};
}
} // namespace

// The state and the steps behind GlesRenderer. It holds the window by reference, so the window
// must outlive it, and it owns GL names, so it must go while the context is current. Instances,
// Buckets and SpriteRuns belong to the pass being drawn; Frame, Scale and the placed screen
// vertices belong to the frame.
struct GlesRenderer::Impl
{
    explicit Impl(SdlWindow& InWindow) : Window(InWindow) {}

    bool Build(std::optional<int> InSamples, std::string& OutError);
    bool BuildPrograms(std::string& OutError);
    void Draw(const Engine::DrawList& InList, const Engine::TextureTable& InTextures,
              const Engine::MeshTable& InMeshes);

    bool PrepareTarget();
    void DrawBackground(const Engine::DrawList& InList);
    void DrawScene(const Engine::DrawList& InList, const Engine::DrawPass& InPass, bool bInClearDepth);
    void GatherShapes(const Engine::DrawList& InList, const Engine::DrawPass& InPass, float InViewportHeight);
    void FormBuckets(const std::array<std::uint32_t, BucketKeys + 1>& InOffsets, std::uint32_t InBase,
                     const glm::vec3& InEye);
    void GatherSprites(const Engine::DrawList& InList, const Engine::DrawPass& InPass);
    void UseShapeProgram(const Engine::DrawList& InList, const Engine::DrawPass& InPass);
    void DrawBuckets(bool bInShadows, bool bInTransparent);
    void DrawMeshes(const Engine::DrawList& InList, const Engine::DrawPass& InPass, bool bInTransparent);
    void DrawSprites(const Engine::DrawPass& InPass);
    bool UploadScreen(const Engine::DrawList& InList);
    void DrawScreen(const Engine::DrawList& InList, const Engine::DrawPass& InPass);
    /// One draw call of InTriangles triangles.
    void Count(std::int64_t InTriangles)
    {
        ++Calls;
        Triangles += InTriangles;
    }

    SdlWindow& Window;
    std::string Device;
    // The count PrepareTarget asks for; it drops to 1 for good once the GL refuses more.
    int WantedSamples = 1;
    bool bMultisampleRefused = false;

    std::optional<GlProgram> ShapeProgram, SpriteProgram, ScreenProgram, BackgroundProgram;
    ShapeUniforms Shape{};
    GLint SpriteViewProjection = -1;
    ScreenUniforms Screen{};
    BackgroundUniforms Background{};

    // Shared by the layouts of all primitive shapes and refilled for every scene pass.
    GlBuffer InstanceBuffer;
    std::array<std::array<Geometry, DetailKinds>, ShapeKinds> Shapes;
    GlVertexArray ScreenLayout;
    GlBuffer ScreenVertices;
    GlBuffer ScreenIndices;
    // For the background, which is drawn without vertex arrays.
    GlVertexArray EmptyLayout;

    FrameTarget Target;
    TextureCache Textures;
    MeshCache Meshes;
    // Set by Draw from its arguments for the methods it calls; not to be used outside a Draw, as
    // the caller's tables may be gone.
    const Engine::TextureTable* FrameTextures = nullptr;
    const Engine::MeshTable* FrameMeshes = nullptr;

    // Rebuilt every pass; kept to spare allocations in a steady frame.
    std::vector<Instance> Instances;
    std::vector<Bucket> Buckets;
    std::vector<SpriteRun> SpriteRuns;
    std::vector<std::uint32_t> SpriteOrder;
    // The bucket key of each shape in the pass, or -1 for a shape that is left out.
    std::vector<int> ShapeKeys;
    std::vector<PlacedVertex> PlacedVertices;
    std::vector<GLuint> BatchTextures; // the texture each of the list's batches samples

    glm::ivec2 Frame{0};
    // Pixels per unit of the list's screen coordinates, for each axis.
    glm::vec2 Scale{1.0f};
    // Counts for the last frame drawn, raised by Count at each draw call.
    int Calls = 0;
    std::int64_t Triangles = 0;
    bool bHasFrame = false;
};

bool GlesRenderer::Impl::Build(std::optional<int> InSamples, std::string& OutError)
{
    // glGetString gives null on an error, which a std::string must not be built from.
    const auto* Name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Device = Name ? Name : "";
    GLint MaxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &MaxSamples);
    // The caller's count wins over the default, and both are held between 1 and what the GL
    // allows: asking for 8 where the limit is 4 gives 4, and asking for 0 gives 1.
    WantedSamples = std::clamp(InSamples.value_or(IsSoftwareRasteriser(Device) ? 1 : GpuSamples), 1,
                               std::max(1, static_cast<int>(MaxSamples)));
    if (!BuildPrograms(OutError))
    {
        OutError = "The renderer's shaders do not build on " + Device + ": " + OutError;
        return false;
    }
    // Generated before the shapes, since each of their layouts records this name.
    InstanceBuffer = GlBuffer::Make();
    for (int S = 0; S < ShapeKinds; ++S)
        for (int D = 0; D < DetailKinds; ++D)
            Shapes[S][D] =
                UploadGeometry(BuildPrimitive(static_cast<EShape>(S), static_cast<EDetail>(D)), InstanceBuffer.Get());
    ScreenVertices = GlBuffer::Make();
    ScreenIndices = GlBuffer::Make();
    ScreenLayout = MakeScreenLayout(ScreenVertices.Get(), ScreenIndices.Get());
    EmptyLayout = GlVertexArray::Make();
    return true;
}

// Each program is built only if the one before it was, so OutError keeps the first failure and the
// presence of the last program proves all four.
bool GlesRenderer::Impl::BuildPrograms(std::string& OutError)
{
    ShapeProgram =
        GlProgram::Build({Shaders::InstanceInputs, Shaders::ShapeVertex}, {Shaders::ShapeFragment}, OutError);
    if (ShapeProgram)
        SpriteProgram =
            GlProgram::Build({Shaders::InstanceInputs, Shaders::SpriteVertex}, {Shaders::SpriteFragment}, OutError);
    if (SpriteProgram)
        ScreenProgram = GlProgram::Build({Shaders::ScreenVertex}, {Shaders::ScreenFragment}, OutError);
    if (ScreenProgram)
        BackgroundProgram = GlProgram::Build({Shaders::BackgroundVertex}, {Shaders::BackgroundFragment}, OutError);
    if (!BackgroundProgram)
        return false;
    // Same order as the fields of ShapeUniforms.
    Shape = {ShapeProgram->Uniform("uViewProjection"), ShapeProgram->Uniform("uBevelled"),
             ShapeProgram->Uniform("uSurface"),        ShapeProgram->Uniform("uShadow"),
             ShapeProgram->Uniform("uToLight"),        ShapeProgram->Uniform("uKeyColor"),
             ShapeProgram->Uniform("uShadeColor"),     ShapeProgram->Uniform("uEye"),
             ShapeProgram->Uniform("uCorners")};
    SpriteViewProjection = SpriteProgram->Uniform("uViewProjection");
    Screen = {ScreenProgram->Uniform("uScreenSize")};
    // glUniform writes to the program in use, so Use comes first. The value stays with the
    // program, so setting the glyphs' texture unit once is enough.
    ScreenProgram->Use();
    glUniform1i(ScreenProgram->Uniform("uGlyphs"), 1);
    Background = {BackgroundProgram->Uniform("uTop"), BackgroundProgram->Uniform("uBottom"),
                  BackgroundProgram->Uniform("uHeight")};
    return true;
}

// Tries the wanted samples and, if the GL refuses them, falls back to one sample. With
// WantedSamples then at 1, later frames go straight to the plain target and the warning is not
// repeated.
bool GlesRenderer::Impl::PrepareTarget()
{
    if (Target.Prepare(Frame.x, Frame.y, WantedSamples))
        return true;
    if (WantedSamples > 1 && !bMultisampleRefused)
    {
        bMultisampleRefused = true;
        // Logged before WantedSamples changes, so that the message names the refused count.
        Engine::Log::Warning(fmt::format("{} refuses {}x multisampling; drawing without", Device, WantedSamples));
        WantedSamples = 1;
        return Target.Prepare(Frame.x, Frame.y, WantedSamples);
    }
    return false;
}

void GlesRenderer::Impl::Draw(const Engine::DrawList& InList, const Engine::TextureTable& InTextures,
                              const Engine::MeshTable& InMeshes)
{
    // Read anew each frame, so a resized window gets a new target. With no area to draw on, Draw
    // returns before touching the counts or the picture.
    Frame = Window.DrawableSize();
    if (Frame.x <= 0 || Frame.y <= 0 || !PrepareTarget())
        return;
    FrameTextures = &InTextures;
    FrameMeshes = &InMeshes;
    Textures.Sweep(InTextures);
    Meshes.Sweep(InMeshes);
    Calls = 0;
    Triangles = 0;
    // A frame of 1920 x 1080 pixels for a list laid out in 960 x 540 units gives a scale of 2. A
    // list without a screen size is taken to be in pixels.
    Scale = InList.ScreenSize.x > 0.0f && InList.ScreenSize.y > 0.0f ? glm::vec2(Frame) / InList.ScreenSize
                                                                     : glm::vec2(1.0f);

    // The last frame's Resolve and Present left other framebuffers bound.
    Target.BindForDrawing();
    glViewport(0, 0, Frame.x, Frame.y);
    // glClear obeys both the scissor and the depth mask, so they are opened before the depth is
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawBackground(InList);

    bool bScreenReady = false;
    // Scenes that follow each other share their depth and hide one another properly. A scene after
    // a screen pass starts with fresh depth, so that it lies on top of that screen: in scene,
    // scene, screen, scene, only the last one clears.
    bool bAfterScreen = false;
    for (const Engine::DrawPass& Pass : InList.Passes)
    {
        if (Pass.Kind == Engine::DrawPass::EKind::Scene)
        {
            DrawScene(InList, Pass, bAfterScreen);
            bAfterScreen = false;
            continue;
        }
        // The buffers hold the whole list's screen, so the first screen pass uploads them and
        // later ones reuse them. A list without screen passes uploads nothing.
        if (!bScreenReady)
            bScreenReady = UploadScreen(InList);
        if (bScreenReady)
            DrawScreen(InList, Pass);
        bAfterScreen = true;
    }
    // The scissor also cuts framebuffer blits; left on, it would limit Resolve and Present to the
    // last clip rectangle.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    Target.Resolve();
    bHasFrame = true;
    // Offscreen, the resolved picture stays in the target for ReadPixels and there is nothing to
    // show.
    if (Window.IsOffscreen())
        return;
    Target.Present(Frame.x, Frame.y);
    Window.Swap();
}

void GlesRenderer::Impl::DrawBackground(const Engine::DrawList& InList)
{
    // Turning the depth test off stops depth writes too, so the background leaves the cleared
    // depth as it is.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    BackgroundProgram->Use();
    glUniform4fv(Background.Top, 1, glm::value_ptr(InList.BackgroundTop));
    glUniform4fv(Background.Bottom, 1, glm::value_ptr(InList.BackgroundBottom));
    glUniform1f(Background.Height, static_cast<float>(Frame.y));
    glBindVertexArray(EmptyLayout.Get());
    // The layout holds no arrays, so the vertex shader has to place the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(1);
}

void GlesRenderer::Impl::DrawScene(const Engine::DrawList& InList, const Engine::DrawPass& InPass, bool bInClearDepth)
{
    // A viewport without width or height means the whole frame.
    const glm::vec4& Wanted = InPass.View.Viewport;
    const glm::ivec4 Rect =
        Wanted.z > 0.0f && Wanted.w > 0.0f ? ScaledRect(Wanted, Scale, Frame) : glm::ivec4(0, 0, Frame.x, Frame.y);
    if (Rect.z <= 0 || Rect.w <= 0)
        return;
    // The viewport alone does not limit glClear; the scissor keeps the depth clear below inside
    // this scene's rectangle.
    glViewport(Rect.x, Rect.y, Rect.z, Rect.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(Rect.x, Rect.y, Rect.z, Rect.w);
    if (bInClearDepth)
    {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Shapes and sprites go into one array, and buckets and runs point into it by index. The
    // upload therefore waits until both are gathered and sorted.
    Instances.clear();
    GatherShapes(InList, InPass, static_cast<float>(Rect.w));
    GatherSprites(InList, InPass);
    glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Instances.size() * sizeof(Instance)),
                 Instances.empty() ? nullptr : Instances.data(), GL_STREAM_DRAW);

    // DrawBuckets and DrawMeshes set uniforms without choosing a program, so this one has to stay
    // in use until DrawSprites switches to its own.
    UseShapeProgram(InList, InPass);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBuckets(false, false);
    DrawMeshes(InList, InPass, false);

    // What shows through is drawn over the solid world and leaves the depth to it.
    glEnable(GL_BLEND);
    // The source colour is added as it is, so the shaders must hand over colours already
    // multiplied by alpha. This also lets one blend mode serve additive drawing: colour with an
    // alpha of 0 just adds.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so solid things still hide what is behind them.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f); // a shadow lies on the floor without fighting it
    DrawBuckets(true, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawBuckets(false, true);
    DrawMeshes(InList, InPass, true);
    DrawSprites(InPass);

    // Put back for the passes that follow, which count on depth writes and the usual winding.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

// Sorts the pass's shapes into runs that one instanced call can draw each. It goes over the shapes
// twice: first to key and count them, then to write each into its bucket's part of Instances.
// Within a bucket the list's order is kept until FormBuckets sorts what needs it.
void GlesRenderer::Impl::GatherShapes(const Engine::DrawList& InList, const Engine::DrawPass& InPass,
                                      float InViewportHeight)
{
    Buckets.clear();
    // Both ends are held to the list's size, so a pass that names too many shapes draws those that
    // exist.
    const std::size_t Begin = std::min<std::size_t>(InPass.FirstShape, InList.Shapes.size());
    const std::size_t End = std::min<std::size_t>(Begin + InPass.ShapeCount, InList.Shapes.size());
    const glm::mat4 ViewProjection = InPass.View.Projection * InPass.View.View;
    // Pixels across the viewport per unit of size, at a clip w of one.
    const float PixelsPerUnit = 0.5f * InViewportHeight * std::abs(InPass.View.Projection[1][1]);
    // The scale uses half the viewport's height because clip space spans 2 units: a height of 1080
    // and a projection factor of 2 give 1080 pixels per unit at a w of 1. The absolute value
    // allows for a projection that flips y.
    const auto KeyOf = [&](const Engine::DrawShape& InShape)
    {
        // Such a value would index past the tables of shapes, so the shape is left out.
        if (InShape.Shape >= EShape::Count || InShape.Surface >= ESurface::Count)
            return -1;
        // A shadow is drawn the same way whatever its surface, so all surfaces share a bucket.
        const int Surface = InShape.Shape == EShape::BlobShadow ? 0 : static_cast<int>(InShape.Surface);
        const bool bMirrored = IsMirrored(glm::mat3(InShape.Transform));
        // The limits fall on the finer side: exactly 56 pixels is Fine, exactly 10 is Coarse.
        const float Pixels = PixelsAcross(InShape.Transform, ViewProjection, PixelsPerUnit);
        const EDetail Detail = Pixels >= FineFromPixels   ? EDetail::Fine
                               : Pixels < TinyBelowPixels ? EDetail::Tiny
                                                          : EDetail::Coarse;
        // A number with mixed bases, which FormBuckets takes apart again. With 5 surfaces and 3
        // details, say, shape 2, surface 1, mirrored, detail 0 gives ((2 * 5 + 1) * 2 + 1) * 3 + 0
        // = 69.
        return ((static_cast<int>(InShape.Shape) * SurfaceKinds + Surface) * 2 + (bMirrored ? 1 : 0)) * DetailKinds +
               static_cast<int>(Detail);
    };

    // A counting sort by bucket: every instance of a bucket lands next to the others.
    std::array<std::uint32_t, BucketKeys + 1> Offsets{};
    std::vector<int>& Keys = ShapeKeys;
    Keys.assign(End - Begin, -1);
    for (std::size_t I = Begin; I < End; ++I)
    {
        // Kept for the second round, so that the matrix work is done once per shape.
        Keys[I - Begin] = KeyOf(InList.Shapes[I]);
        if (Keys[I - Begin] >= 0)
            ++Offsets[Keys[I - Begin] + 1];
    }
    // Counts were stored one place up, so the running sum turns them into starts: counts of 2, 0
    // and 3 stand as 0, 2, 0, 3 and become 0, 2, 2, 5. Bucket K then runs from Offsets[K] to
    // Offsets[K + 1].
    for (int K = 0; K < BucketKeys; ++K)
        Offsets[K + 1] += Offsets[K];
    const std::uint32_t Base = static_cast<std::uint32_t>(Instances.size());
    Instances.resize(Base + Offsets[BucketKeys]);
    // The write positions are a copy, because FormBuckets still needs the starts unchanged.
    std::array<std::uint32_t, BucketKeys> Next{};
    std::copy(Offsets.begin(), Offsets.end() - 1, Next.begin());
    for (std::size_t I = Begin; I < End; ++I)
    {
        const int Key = Keys[I - Begin];
        if (Key < 0)
            continue;
        const Engine::DrawShape& S = InList.Shapes[I];
        // Widening the 4x3 transform adds the bottom row 0, 0, 0, 1.
        Instances[Base + Next[Key]++] = {glm::mat4(S.Transform), S.Color, glm::vec4(S.Bevel, 0.0f, 0.0f, 0.0f)};
    }
    FormBuckets(Offsets, Base, InPass.View.Eye);
}

// Makes a Bucket for each key that has instances, undoing the arithmetic of KeyOf. It must run
// after Instances is filled and before the upload, since it reorders transparent instances in
// place. The sorting works within one bucket; buckets themselves stay in key order.
void GlesRenderer::Impl::FormBuckets(const std::array<std::uint32_t, BucketKeys + 1>& InOffsets, std::uint32_t InBase,
                                     const glm::vec3& InEye)
{
    for (int K = 0; K < BucketKeys; ++K)
    {
        const std::uint32_t Size = InOffsets[K + 1] - InOffsets[K];
        if (Size == 0)
            continue;
        // For the key 69 with 5 surfaces and 3 details: 69 / 3 / 2 is 11, so shape 11 / 5 = 2 and
        // surface 11 % 5 = 1; 69 % 3 = 0 is the detail, and 23 % 2 = 1 means mirrored.
        const int Kind = K / DetailKinds / 2;
        Bucket Made{static_cast<EShape>(Kind / SurfaceKinds),
                    static_cast<ESurface>(Kind % SurfaceKinds),
                    static_cast<EDetail>(K % DetailKinds),
                    (K / DetailKinds) % 2 == 1,
                    InBase + InOffsets[K],
                    Size};
        // What shows through is drawn far to near, so that each blends over what stands behind it.
        if (Made.Surface == ESurface::Transparent && Made.Shape != EShape::BlobShadow)
            std::sort(Instances.begin() + Made.First, Instances.begin() + Made.First + Made.Count,
                      [&InEye](const Instance& InA, const Instance& InB)
                      { return DistanceSquared(InA.Transform, InEye) > DistanceSquared(InB.Transform, InEye); });
        Buckets.push_back(Made);
    }
}

// Appends the pass's sprites to Instances after the shapes and notes where the texture changes.
// The list is read-only, so indices are sorted instead of sprites.
void GlesRenderer::Impl::GatherSprites(const Engine::DrawList& InList, const Engine::DrawPass& InPass)
{
    SpriteRuns.clear();
    SpriteOrder.clear();
    const std::size_t Begin = std::min<std::size_t>(InPass.FirstSprite, InList.Sprites.size());
    const std::size_t End = std::min<std::size_t>(Begin + InPass.SpriteCount, InList.Sprites.size());
    for (std::size_t I = Begin; I < End; ++I)
        SpriteOrder.push_back(static_cast<std::uint32_t>(I));
    // Far to near, so that what blends is drawn over what stands behind it.
    const glm::vec3 Eye = InPass.View.Eye;
    // Stable, so that sprites at the same distance keep the list's order and do not swap from
    // frame to frame.
    std::stable_sort(SpriteOrder.begin(), SpriteOrder.end(),
                     [&](std::uint32_t InA, std::uint32_t InB) {
                         return DistanceSquared(InList.Sprites[InA].Transform, Eye) >
                                DistanceSquared(InList.Sprites[InB].Transform, Eye);
                     });
    for (std::uint32_t Index : SpriteOrder)
    {
        const Engine::DrawSprite& S = InList.Sprites[Index];
        // Sprites of small pictures come from atlas pages, so that a run breaks only where the page does.
        const GLuint Near = SpriteRuns.empty() ? 0 : SpriteRuns.back().Texture;
        // Near passes on the texture of the current run, or 0 before the first.
        const TextureCache::Placement Placed = Textures.Place(*FrameTextures, S.Texture, Near);
        if (SpriteRuns.empty() || SpriteRuns.back().Texture != Placed.Texture)
            SpriteRuns.push_back({Placed.Texture, static_cast<std::uint32_t>(Instances.size()), 0});
        // Moves the sprite's rectangle into its picture's place on the page: the full picture (0,
        // 0, 1, 1) placed at corner (0.5, 0.25) with extent (0.25, 0.25) becomes (0.5, 0.25, 0.75,
        // 0.5).
        const glm::vec2 Corner(Placed.Rect), Extent(Placed.Rect.z, Placed.Rect.w);
        const glm::vec4 UV(Corner + glm::vec2(S.UV.x, S.UV.y) * Extent, Corner + glm::vec2(S.UV.z, S.UV.w) * Extent);
        // The sprite shader reads an alpha raised by 2 as additive, so additive and blended sprites share a run.
        glm::vec4 Color = S.Color;
        // The clamp keeps the two ranges apart: blended sprites stay in 0 to 1 and additive ones
        // in 2 to 3, so an additive alpha of 0.5 is sent as 2.5.
        Color.w = std::clamp(Color.w, 0.0f, 1.0f) + (S.bAdditive ? 2.0f : 0.0f);
        Instances.push_back({S.Transform, Color, UV});
        ++SpriteRuns.back().Count;
    }
}

void GlesRenderer::Impl::UseShapeProgram(const Engine::DrawList& InList, const Engine::DrawPass& InPass)
{
    ShapeProgram->Use();
    const glm::mat4 ViewProjection = InPass.View.Projection * InPass.View.View;
    glUniformMatrix4fv(Shape.ViewProjection, 1, GL_FALSE, glm::value_ptr(ViewProjection));
    const glm::vec3 Toward = InList.Light.KeyDirection;
    // The list gives the way the light travels, and the shader wants the way back to it. A zero
    // direction cannot be normalised and falls back to a fixed one.
    const glm::vec3 ToLight = glm::dot(Toward, Toward) > 0.0f ? -glm::normalize(Toward) : glm::vec3(0, 0, -1);
    glUniform3fv(Shape.ToLight, 1, glm::value_ptr(ToLight));
    glUniform3fv(Shape.KeyColor, 1, glm::value_ptr(InList.Light.KeyColor));
    glUniform3fv(Shape.ShadeColor, 1, glm::value_ptr(InList.Light.ShadeColor));
    glUniform3fv(Shape.Eye, 1, glm::value_ptr(InPass.View.Eye));
    // This constant reaches the shader wherever the slot's array is disabled, as it is in the
    // primitives' layouts. White leaves a colour it is multiplied with unchanged.
    glVertexAttrib4f(Slot::SlotVertexColor, 1.0f, 1.0f, 1.0f, 1.0f);
}

// Draws the buckets of one group. DrawScene's three calls take solid shapes, shadows and
// transparent shapes, and each bucket falls into exactly one of them; for shadows the surface is
// not looked at.
void GlesRenderer::Impl::DrawBuckets(bool bInShadows, bool bInTransparent)
{
    for (const Bucket& B : Buckets)
    {
        const bool bShadow = B.Shape == EShape::BlobShadow;
        if (bShadow != bInShadows || (!bShadow && (B.Surface == ESurface::Transparent) != bInTransparent))
            continue;
        const Geometry& G = Shapes[static_cast<int>(B.Shape)][static_cast<int>(B.Detail)];
        // Bound first, since PointInstances changes the layout that is bound.
        glBindVertexArray(G.Layout.Get());
        PointInstances(InstanceBuffer.Get(), B.First);
        glUniform1i(Shape.Surface, static_cast<int>(B.Surface));
        glUniform1i(Shape.Bevelled, G.bBevelled ? 1 : 0);
        glUniform1i(Shape.Shadow, bShadow ? 1 : 0);
        // A mirrored transform turns the winding round; the front stays the outside.
        glFrontFace(B.bMirrored ? GL_CW : GL_CCW);
        if (G.bClosed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, G.IndexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(B.Count));
        // Widened before multiplying, so that large counts do not overflow: 36 indices and 1000
        // instances make 12000 triangles.
        Count(static_cast<std::int64_t>(G.IndexCount / 3) * B.Count);
    }
}

// Draws the pass's meshes one call each, in the list's order and without sorting. The shape
// program must be in use; blending and depth writes are as DrawScene set them.
void GlesRenderer::Impl::DrawMeshes(const Engine::DrawList& InList, const Engine::DrawPass& InPass, bool bInTransparent)
{
    const std::size_t Begin = std::min<std::size_t>(InPass.FirstMesh, InList.Meshes.size());
    const std::size_t End = std::min<std::size_t>(Begin + InPass.MeshCount, InList.Meshes.size());
    glDisable(GL_CULL_FACE);
    glUniform1i(Shape.Bevelled, 0);
    glUniform1i(Shape.Shadow, 0);
    for (std::size_t I = Begin; I < End; ++I)
    {
        const Engine::DrawMesh& M = InList.Meshes[I];
        // Skips surfaces out of range and those that belong to the other of DrawScene's two calls.
        if (M.Surface >= ESurface::Count || (M.Surface == ESurface::Transparent) != bInTransparent)
            continue;
        // A mesh the cache has no entry for is left out and the rest are still drawn.
        const MeshCache::Entry* Entry = Meshes.Find(*FrameMeshes, M.Mesh);
        if (!Entry)
            continue;
        glBindVertexArray(Entry->Layout.Get());
        // A mesh is one instance: its instance slots take constant values.
        for (GLuint Column = 0; Column < 4; ++Column)
            glVertexAttrib4fv(Slot::SlotTransform + Column, glm::value_ptr(M.Transform[static_cast<int>(Column)]));
        glVertexAttrib4fv(Slot::SlotColor, glm::value_ptr(M.Color));
        glVertexAttrib4f(Slot::SlotDetail, 0.0f, 0.0f, 0.0f, 0.0f);
        // Like the other constants here, this counts only where the mesh's layout has no array
        // enabled for the slot.
        glVertexAttrib3f(Slot::SlotNormal, 0.0f, 0.0f, -1.0f);
        glVertexAttrib2f(Slot::SlotUV, 0.0f, 0.0f);
        glVertexAttrib4f(Slot::SlotVertexColor, 1.0f, 1.0f, 1.0f, 1.0f);
        glUniform1i(Shape.Surface, static_cast<int>(M.Surface));
        // The four corner colours are sent as one array from the first; other surfaces leave the
        // uniform as it was.
        if (M.Surface == ESurface::Gradient)
            glUniform4fv(Shape.Corners, 4, glm::value_ptr(M.Corners[0]));
        glFrontFace(IsMirrored(glm::mat3(M.Transform)) ? GL_CW : GL_CCW);
        // Mesh indices are 32 bits wide, unlike the 16 bits of the primitives.
        glDrawElements(GL_TRIANGLES, Entry->IndexCount, GL_UNSIGNED_INT, nullptr);
        Count(Entry->IndexCount / 3);
    }
    glFrontFace(GL_CCW);
}

// Draws the runs in the order GatherSprites made them, which keeps the sprites far to near. It
// relies on DrawScene for the blending, for the depth mask and for having uploaded the instances.
void GlesRenderer::Impl::DrawSprites(const Engine::DrawPass& InPass)
{
    if (SpriteRuns.empty())
        return;
    SpriteProgram->Use();
    const glm::mat4 ViewProjection = InPass.View.Projection * InPass.View.View;
    glUniformMatrix4fv(SpriteViewProjection, 1, GL_FALSE, glm::value_ptr(ViewProjection));
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    // All sprites share the quad's first detail; what differs comes from their instances.
    const Geometry& Quad = Shapes[static_cast<int>(EShape::Quad)][0];
    glBindVertexArray(Quad.Layout.Get());
    for (const SpriteRun& Run : SpriteRuns)
    {
        glBindTexture(GL_TEXTURE_2D, Run.Texture);
        PointInstances(InstanceBuffer.Get(), Run.First);
        glDrawElementsInstanced(GL_TRIANGLES, Quad.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(Run.Count));
        Count(static_cast<std::int64_t>(Quad.IndexCount / 3) * Run.Count);
    }
}

// Places the screen's vertices for this frame and uploads them with the list's indices. It also
// fills BatchTextures, which DrawScreen reads by batch index. Returns false, with nothing
// uploaded, if an index is out of range.
bool GlesRenderer::Impl::UploadScreen(const Engine::DrawList& InList)
{
    const std::size_t VertexCount = InList.ScreenVertices.size();
    // Checked up front, because the indices are used below to write into PlacedVertices and later
    // by the GPU to fetch vertices.
    for (std::uint32_t Index : InList.ScreenIndices)
        if (Index >= VertexCount)
        {
            Engine::Log::Error(
                fmt::format("A screen triangle names vertex {} of {}; the screen is not drawn", Index, VertexCount));
            return false;
        }
    // Each batch's pictures are looked up where they lie (most in an atlas page), and its vertices' texture
    // coordinates moved there; a batch's vertices are its own, so each takes its batch's place and look.
    PlacedVertices.resize(VertexCount);
    for (std::size_t V = 0; V < VertexCount; ++V)
    {
        const Engine::ScreenVertex& From = InList.ScreenVertices[V];
        PlacedVertices[V] = {From.Position, From.UV, From.Color};
    }
    BatchTextures.clear();
    GLuint Near = 0;
    for (const Engine::ScreenBatch& B : InList.Batches)
    {
        const TextureCache::Placement Placed = Textures.Place(*FrameTextures, B.Texture, Near);
        BatchTextures.push_back(Placed.Texture);
        // Text batches do not move the hint, so the pictures before and after a piece of text can
        // still share a page.
        if (!B.bText)
            Near = Placed.Texture;
        const glm::vec2 Corner(Placed.Rect), Extent(Placed.Rect.z, Placed.Rect.w);
        const float Look = (B.bText ? 1.0f : 0.0f) + (B.bGrey ? 2.0f : 0.0f);
        // Added as std::size_t so that the sum cannot wrap at 32 bits, then held to the list's
        // end.
        const std::size_t End =
            std::min<std::size_t>(static_cast<std::size_t>(B.FirstIndex) + B.IndexCount, InList.ScreenIndices.size());
        for (std::size_t I = B.FirstIndex; I < End; ++I)
        {
            const std::uint32_t V = InList.ScreenIndices[I];
            // Computed from the list's vertex and not from the placed one: a quad's two triangles
            // share corners, and a corner met twice must not be moved twice.
            PlacedVertices[V].UV = Corner + InList.ScreenVertices[V].UV * Extent;
            PlacedVertices[V].Look = Look;
        }
    }
    // The layout has to be bound before the index upload, which goes to the index buffer of the
    // bound layout. The vertex buffer is not part of that binding and is bound by itself.
    glBindVertexArray(ScreenLayout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, ScreenVertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(VertexCount * sizeof(PlacedVertex)),
                 VertexCount ? PlacedVertices.data() : nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(InList.ScreenIndices.size() * sizeof(std::uint32_t)),
                 InList.ScreenIndices.empty() ? nullptr : InList.ScreenIndices.data(), GL_STREAM_DRAW);
    return true;
}

// Draws the pass's batches in order over what is there, without depth. UploadScreen must have
// succeeded for this list, as the buffers and BatchTextures come from it.
void GlesRenderer::Impl::DrawScreen(const Engine::DrawList& InList, const Engine::DrawPass& InPass)
{
    // A scene pass may have left a smaller viewport.
    glViewport(0, 0, Frame.x, Frame.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    ScreenProgram->Use();
    // Dividing the scale out again gives the size in the list's units: 1920 pixels at a scale of 2
    // make 960.
    glUniform2f(Screen.Size, static_cast<float>(Frame.x) / Scale.x, static_cast<float>(Frame.y) / Scale.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(ScreenLayout.Get());
    const std::size_t Begin = std::min<std::size_t>(InPass.FirstBatch, InList.Batches.size());
    const std::size_t End = std::min<std::size_t>(Begin + InPass.BatchCount, InList.Batches.size());
    // Batches that follow each other in the list with one clip are drawn in one call while they need no more
    // than one page of pictures and one of glyphs.
    const GLuint White = Textures.Find(*FrameTextures, 0);
    std::size_t I = Begin;
    while (I < End)
    {
        const Engine::ScreenBatch& B = InList.Batches[I];
        // A zero marks a unit that no batch of the run has claimed yet.
        std::array<GLuint, 2> Bound{}; // pictures, glyphs
        std::size_t IndexEnd = B.FirstIndex;
        std::size_t Next = I;
        for (; Next < End; ++Next)
        {
            const Engine::ScreenBatch& N = InList.Batches[Next];
            GLuint& Unit = Bound[N.bText ? 1 : 0];
            // A batch joins if its indices start where the run ends, its clip is the same and its
            // unit is free or already holds its texture. Batches with indices 0 to 5 and 6 to 17
            // become one call of 18, even if one is text and the other a picture.
            if (N.FirstIndex != IndexEnd || N.Clip != B.Clip || (Unit != 0 && Unit != BatchTextures[Next]))
                break;
            Unit = BatchTextures[Next];
            IndexEnd += N.IndexCount;
        }
        // Moved on before the checks below, so that a run they skip is not met again.
        I = Next;
        const std::size_t IndexCount = IndexEnd - B.FirstIndex;
        // A run that reaches past the uploaded indices is dropped whole.
        if (IndexCount == 0 || IndexEnd > InList.ScreenIndices.size())
            continue;
        const glm::ivec4 Clip = ScaledRect(B.Clip, Scale, Frame);
        if (Clip.z <= 0 || Clip.w <= 0)
            continue;
        glScissor(Clip.x, Clip.y, Clip.z, Clip.w);
        glActiveTexture(GL_TEXTURE1);
        // Unit 1 is where uGlyphs was pointed. A unit the run does not use is bound as well, so
        // that no texture of an earlier run stays there; unit 0 comes last and is left active.
        glBindTexture(GL_TEXTURE_2D, Bound[1] ? Bound[1] : White);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Bound[0] ? Bound[0] : White);
        // The offset is in bytes: a first index of 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(IndexCount), GL_UNSIGNED_INT,
                       BufferOffset(static_cast<std::size_t>(B.FirstIndex) * sizeof(std::uint32_t)));
        Count(static_cast<std::int64_t>(IndexCount / 3));
    }
    glDisable(GL_BLEND);
}

GlesRenderer::GlesRenderer(std::unique_ptr<Impl> InImpl) : Self(std::move(InImpl))
{
}

// Defined here, where Impl is a complete type, as std::unique_ptr needs that to delete it.
GlesRenderer::~GlesRenderer() = default;

// Gives a renderer that is fully built, or null with the reason in OutError; what a failed Build
// had made is freed with Made. The GL context must be current.
std::unique_ptr<GlesRenderer> GlesRenderer::Create(SdlWindow& InWindow, std::string& OutError,
                                                   std::optional<int> InSamples)
{
    auto Made = std::make_unique<Impl>(InWindow);
    if (!Made->Build(InSamples, OutError))
        return nullptr;
    return std::unique_ptr<GlesRenderer>(new GlesRenderer(std::move(Made)));
}

// Asks the window now instead of using the last frame's size, so after a resize this can differ
// from the target until the next Draw.
Engine::Device::DisplayInfo GlesRenderer::Display() const
{
    Engine::Device::DisplayInfo Info;
    const glm::ivec2 Size = Self->Window.DrawableSize();
    Info.Width = Size.x;
    Info.Height = Size.y;
    Info.PixelsPerPoint = Self->Window.PixelsPerPoint();
    return Info;
}

void GlesRenderer::Draw(const Engine::DrawList& InList, const Engine::TextureTable& InTextures,
                        const Engine::MeshTable& InMeshes)
{
    Self->Draw(InList, InTextures, InMeshes);
}

std::optional<std::vector<std::uint8_t>> GlesRenderer::ReadPixels()
{
    // Before the first finished frame there is no picture to read.
    if (!Self->bHasFrame)
        return std::nullopt;
    return Self->Target.Read();
}

bool GlesRenderer::WritePng(const std::string& InFile)
{
    const std::optional<std::vector<std::uint8_t>> Pixels = ReadPixels();
    if (!Pixels)
    {
        Engine::Log::Error(fmt::format("No frame to write to {}", InFile));
        return false;
    }
    // The size is the target's own, the one the pixels were read with, even if the window has
    // changed since.
    return WritePngFile(InFile, *Pixels, Self->Target.Width(), Self->Target.Height());
}

// Includes the background's call, so a drawn frame counts at least one.
int GlesRenderer::DrawCalls() const
{
    return Self->Calls;
}

std::int64_t GlesRenderer::Triangles() const
{
    return Self->Triangles;
}

// The count in use after the device's limit and a possible fall back to 1, which may be less than
// the caller asked for.
int GlesRenderer::Samples() const
{
    return Self->WantedSamples;
}

const std::string& GlesRenderer::DeviceName() const
{
    return Self->Device;
}

} // namespace Platform
