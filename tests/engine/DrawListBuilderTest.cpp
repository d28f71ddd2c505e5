/*
 * Builds small worlds, steps them a frame and checks the draw list that comes out: which passes,
 * shapes, sprites and meshes it holds, and with what transforms, colours and surfaces. The fixture
 * sets up a tagged camera and fetches the world's builder before a test adds its objects. Changes
 * to objects show in the list after World::Step, which fills it anew, while AddPass appends to the
 * current list at once. A pass is a first index and a count into arrays shared by all passes, so
 * tests with a single pass may index those arrays directly.
 */
#include "engine/visual/DrawListBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/visual/BlobShadow.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleEmitter.h"
#include "engine/visual/Shape.h"
#include "engine/visual/ShapeGroup.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/Trail.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

// The trail test counts its ageing in these steps: 30 of them make up the half second a ribbon
// point lasts there.
constexpr float Frame = 1.0f / 60;

// Compares element by element with a tolerance, since rotations and inverses leave rounding that
// an exact comparison would reject. glm indexes the column first, so [3] is the translation.
void ExpectMatrixNear(const glm::mat4& InA, const glm::mat4& InB)
{
    for (int C = 0; C < 4; ++C)
        for (int R = 0; R < 4; ++R)
            EXPECT_NEAR(InA[C][R], InB[C][R], 1e-5f) << "column " << C << " row " << R;
}

class DrawListBuilderTest : public ::testing::Test
{
protected:
    // The scene pass takes its view from the camera carrying MainTag, so the tag has to be there
    // before the first step. The camera stands at z = -12 and looks at the origin, which makes
    // negative z the side nearer the viewer.
    DrawListBuilderTest()
    {
        Object& Eye = TheWorld.Create("Camera");
        Eye.Tags.emplace_back(Camera::MainTag);
        Eye.LocalPosition = {0.0f, 20.0f, -12.0f};
        Cam = &Eye.Add<Camera>();
        Cam->LookAt(glm::vec3(0.0f));
        Builder = &DrawListBuilder::Of(TheWorld);
    }

    // A null parent makes a root object. The reference returned belongs to the world and must not
    // be used once its object has been destroyed and the world stepped.
    Shape& AddShape(const std::string& InName, Object* InParent = nullptr)
    {
        Object& O = TheWorld.Create(InName, InParent);
        return O.Add<Shape>();
    }

    const DrawList& List() const { return Builder->List(); }

    World TheWorld;
    Camera* Cam = nullptr;
    DrawListBuilder* Builder = nullptr;
};

// The parent is both moved and turned, so a builder that added positions without rotating them, or
// used local transforms, would fail here.
TEST_F(DrawListBuilderTest, ScenePassHoldsWorldTransformsColoursAndSurfacesSeenByTheMainCamera)
{
    Object& Parent = TheWorld.Create("Parent");
    Parent.LocalPosition = {2.0f, -1.0f, 0.0f};
    Parent.LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    Shape& Box = AddShape("Box", &Parent);
    Box.Owner().LocalPosition = {1.0f, 0.0f, -0.5f};
    Box.Owner().LocalScale = {1.0f, 2.0f, 0.5f};
    Box.Color = Rgba(0.2f, 0.4f, 0.6f);
    Box.Surface = ESurface::Plush;
    Box.Bevel = 0.25f;
    Shape& Ball = AddShape("Ball", &Parent);
    Ball.Kind = EShape::Sphere;

    TheWorld.Step(Frame);
    ASSERT_EQ(List().Passes.size(), 1u);
    const DrawPass& Pass = List().Passes[0];
    EXPECT_EQ(Pass.Kind, DrawPass::EKind::Scene);
    ExpectMatrixNear(Pass.View.View, Cam->ViewMatrix());
    ExpectMatrixNear(Pass.View.Projection, Cam->ProjectionMatrix());
    EXPECT_EQ(Pass.View.Viewport, glm::vec4(0.0f, 0.0f, 1080.0f, 1920.0f));
    ASSERT_EQ(Pass.ShapeCount, 2u);

    const DrawShape& Drawn = List().Shapes[Pass.FirstShape];
    ExpectMatrixNear(glm::mat4(Drawn.Transform), Box.Owner().WorldMatrix());
    // The box's offset (1, 0, -0.5) turns into (0, 1, -0.5) under the parent, and adding the
    // parent's (2, -1, 0) gives (2, 0, -0.5).
    EXPECT_NEAR(Drawn.Transform[3].x, 2.0f, 1e-5f) << "the parent's quarter turn carries the box to +y";
    EXPECT_NEAR(Drawn.Transform[3].y, 0.0f, 1e-5f);
    EXPECT_EQ(Drawn.Color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(Drawn.Surface, ESurface::Plush);
    EXPECT_EQ(Drawn.Shape, EShape::Box);
    EXPECT_FLOAT_EQ(Drawn.Bevel, 0.25f);
    // Shapes come out in the order they were made here, so the ball follows the box.
    EXPECT_EQ(List().Shapes[Pass.FirstShape + 1].Shape, EShape::Sphere);
}

// Drawing Deep goes twelve parents down before Beside needs the matrix of the third. Deep should
// stand at (11, 5.5, 0) and Beside at (2, 1, 0), so a matrix remembered for the wrong level shows
// up at once.
TEST_F(DrawListBuilderTest, AShapeDeeperThanTheRememberedParentsLeavesTheOthersTheirOwnMatrices)
{
    // A chain of twelve parents, each a step further, then a shape beside it under the chain's third parent.
    std::vector<Object*> Chain{&TheWorld.Create("Level0")};
    // Starts at 1 because Level0 already exists and stays at the origin.
    for (int I = 1; I < 12; ++I)
    {
        Chain.push_back(&TheWorld.Create("Level" + std::to_string(I), Chain.back()));
        Chain.back()->LocalPosition = {1.0f, 0.5f, 0.0f};
    }
    Shape& Deep = AddShape("Deep", Chain.back());
    Shape& Beside = AddShape("Beside", Chain[2]);
    TheWorld.Step(Frame);
    const DrawPass& Pass = List().Passes[0];
    ASSERT_EQ(Pass.ShapeCount, 2u);
    ExpectMatrixNear(glm::mat4(List().Shapes[Pass.FirstShape].Transform), Deep.Owner().WorldMatrix());
    ExpectMatrixNear(glm::mat4(List().Shapes[Pass.FirstShape + 1].Transform), Beside.Owner().WorldMatrix());
}

// Four shapes, of which three are kept out for different reasons: a disabled component, an
// inactive parent and the screen layer. The second half undoes the first two and draws the third
// through a pass of its own.
TEST_F(DrawListBuilderTest, InactiveObjectsDisabledShapesAndTheScreenLayerAreLeftOut)
{
    Shape& Shown = AddShape("Shown");
    Shape& Hidden = AddShape("Hidden");
    Object& Folder = TheWorld.Create("Folder");
    Shape& Inside = AddShape("Inside", &Folder);
    Shape& Panel = AddShape("Panel");
    Panel.Owner().Layer = DrawListBuilder::ScreenLayer;
    Shown.Color = Rgba(1.0f, 0.0f, 0.0f);
    Hidden.SetEnabled(false);
    Folder.SetActive(false);
    Inside.Color = Rgba(0.0f, 1.0f, 0.0f);

    TheWorld.Step(Frame);
    ASSERT_EQ(List().Passes[0].ShapeCount, 1u);
    EXPECT_EQ(List().Shapes[0].Color, glm::vec4(Shown.Color));

    Folder.SetActive(true);
    Hidden.SetEnabled(true);
    // Destroy only marks the object; the step that follows removes it before the list is filled.
    // Hidden and Inside are then the two shapes left, as Panel still sits on the screen layer.
    Shown.Owner().Destroy();
    TheWorld.Step(Frame);
    EXPECT_EQ(List().Passes[0].ShapeCount, 2u) << "destroyed at the end of the frame, before drawing";

    DrawView PanelView;
    PanelView.Viewport = {10.0f, 10.0f, 200.0f, 200.0f};
    // Comes after the step so that the pass joins the list just built. Given Panel's owner as its
    // root, it draws the layer the scene pass skips.
    Builder->AddPass(PanelView, Panel.Owner());
    ASSERT_EQ(List().Passes.size(), 2u);
    EXPECT_EQ(List().Passes[1].ShapeCount, 1u);
    // The scene pass took entries 0 and 1 of the shared array, so this pass begins at 2.
    EXPECT_EQ(List().Passes[1].FirstShape, 2u);
    EXPECT_EQ(List().Passes[1].View.Viewport, PanelView.Viewport);
}

// The pass itself stays in the list with a count of zero, so code reading Passes[0] needs no
// special case for a missing camera.
TEST_F(DrawListBuilderTest, NoMainCameraLeavesTheScenePassEmpty)
{
    AddShape("Box");
    Cam->Owner().SetActive(false);
    TheWorld.Step(Frame);
    ASSERT_EQ(List().Passes.size(), 1u);
    EXPECT_EQ(List().Passes[0].ShapeCount, 0u);
}

// Sword hangs on an inactive object: it must take the swapped material, yet it adds nothing to the
// list, which is why two shapes are expected and not three.
TEST_F(DrawListBuilderTest, SwappedMaterialCoversEveryPieceButNotTheShadowAndComesOffAgain)
{
    Object& Toy = TheWorld.Create("Toy");
    Toy.Add<BlobShadow>();
    Shape& Body = AddShape("Body", &Toy);
    Body.Color = Rgba(0.5f, 0.5f, 1.0f);
    Body.Surface = ESurface::Plush;
    Object& Hand = TheWorld.Create("Hand", &Body.Owner());
    Hand.SetActive(false);
    Shape& Sword = Hand.Add<Shape>();

    Material Dead;
    Dead.Surface = ESurface::Dead;
    Dead.Tint = Rgba(0.5f, 0.5f, 0.5f);
    SwapMaterial(Toy, Dead);
    EXPECT_EQ(Sword.DrawnSurface(), ESurface::Dead) << "inactive pieces take it too";
    TheWorld.Step(Frame);
    ASSERT_EQ(List().Shapes.size(), 2u);
    // The shadow comes first and keeps its Transparent surface through the swap.
    EXPECT_EQ(List().Shapes[0].Shape, EShape::BlobShadow);
    EXPECT_EQ(List().Shapes[0].Surface, ESurface::Transparent);
    EXPECT_EQ(List().Shapes[1].Surface, ESurface::Dead);
    // The tint multiplies the shape's own colour channel by channel: 0.5 x 0.5 = 0.25 for red and
    // green, 1.0 x 0.5 = 0.5 for blue. Body.Color is left as it was, which lets the restore bring
    // it back.
    EXPECT_EQ(List().Shapes[1].Color, glm::vec4(0.25f, 0.25f, 0.5f, 1.0f));

    RestoreMaterials(Toy);
    TheWorld.Step(Frame);
    EXPECT_EQ(List().Shapes[1].Surface, ESurface::Plush);
    EXPECT_EQ(List().Shapes[1].Color, glm::vec4(Body.Color));
}

// One component yields several drawn shapes. Each piece's matrix is relative to the object, so the
// expected transform is the object's world matrix times the piece's, in that order; the arm's
// quarter turn makes the reverse order fail.
TEST_F(DrawListBuilderTest, AGroupDrawsEachPieceWhereItStandsInTheObjectUnderItsOwnOrASwappedLook)
{
    Object& Arm = TheWorld.Create("Arm");
    Arm.LocalPosition = {1.0f, 2.0f, -1.0f};
    Arm.LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    ShapeGroup& Pieces = Arm.Add<ShapeGroup>();
    TheWorld.Step(Frame);
    EXPECT_TRUE(List().Shapes.empty()) << "an empty group draws nothing";

    // Position, rotation, then scale. glm's quaternion constructor takes w first, so this one is
    // no rotation at all.
    const glm::mat4 PawPlace =
        PlacementMatrix({0.0f, 0.5f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {0.4f, 0.4f, 0.6f});
    Pieces.SetPieces({{glm::mat4x3(PawPlace), Rgba(1.0f, 0.5f, 0.0f), ESurface::Plush, EShape::Sphere, 0.0f},
                      {glm::mat4x3(1.0f), Rgba(0.2f, 0.2f, 0.2f), ESurface::Plastic, EShape::Box, 0.3f}});
    TheWorld.Step(Frame);
    ASSERT_EQ(List().Shapes.size(), 2u);
    ExpectMatrixNear(glm::mat4(List().Shapes[0].Transform), Arm.WorldMatrix() * PawPlace);
    EXPECT_EQ(List().Shapes[0].Shape, EShape::Sphere);
    EXPECT_EQ(List().Shapes[0].Surface, ESurface::Plush);
    ExpectMatrixNear(glm::mat4(List().Shapes[1].Transform), Arm.WorldMatrix());
    EXPECT_FLOAT_EQ(List().Shapes[1].Bevel, 0.3f);

    Material Dead;
    Dead.Surface = ESurface::Dead;
    Dead.Tint = Rgba(0.5f, 0.5f, 0.5f);
    SwapMaterial(Arm, Dead);
    TheWorld.Step(Frame);
    EXPECT_EQ(List().Shapes[0].Surface, ESurface::Dead);
    // The first piece's (1, 0.5, 0) halved by the tint; alpha stays at 1.
    EXPECT_EQ(List().Shapes[0].Color, glm::vec4(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(List().Shapes[1].Surface, ESurface::Dead);
    RestoreMaterials(Arm);
    TheWorld.Step(Frame);
    EXPECT_EQ(List().Shapes[0].Surface, ESurface::Plush);
}

// The shadow takes x and y from its object but not z: the toy hovers at -3 and its shadow still
// lies at -0.01, just on the camera's side of z = 0. Its width is 2 x 0.5 x 2 = 2.
TEST_F(DrawListBuilderTest, ShadowStaysOnTheGroundUnderItsObjectAndGrowsWithIt)
{
    Object& Toy = TheWorld.Create("Toy");
    Toy.LocalPosition = {1.0f, 2.0f, -3.0f};
    Toy.LocalScale = glm::vec3(2.0f);
    Toy.Add<BlobShadow>().Radius = 0.5f;
    TheWorld.Step(Frame);
    ASSERT_EQ(List().Shapes.size(), 1u);
    const glm::mat4x3& M = List().Shapes[0].Transform;
    EXPECT_NEAR(M[3].x, 1.0f, 1e-5f);
    EXPECT_NEAR(M[3].y, 2.0f, 1e-5f);
    EXPECT_NEAR(M[3].z, -0.01f, 1e-5f);
    EXPECT_NEAR(M[0].x, 2.0f, 1e-5f) << "a diameter of 2 x radius x scale";
}

TEST_F(DrawListBuilderTest, SpritesFaceTheCameraOrLieFlat)
{
    Object& Marker = TheWorld.Create("Marker");
    Marker.LocalPosition = {0.0f, 0.0f, -1.0f};
    Sprite& Facing = Marker.Add<Sprite>();
    Facing.Size = {2.0f, 1.0f};
    Sprite& Flat = TheWorld.Create("Mark").Add<Sprite>();
    Flat.Facing = EFacing::Flat;
    TheWorld.Step(Frame);
    ASSERT_EQ(List().Passes[0].SpriteCount, 2u);

    // The first two columns of the inverted view matrix are the camera's right and up directions
    // in the world. A facing sprite uses them as its own axes, scaled by its size: 2 across and 1
    // up.
    const glm::mat4 ViewToWorld = glm::inverse(Cam->ViewMatrix());
    const glm::mat4& M = List().Sprites[0].Transform;
    for (int I = 0; I < 3; ++I)
    {
        EXPECT_NEAR(M[0][I], 2.0f * ViewToWorld[0][I], 1e-5f) << "x across the picture";
        EXPECT_NEAR(M[1][I], ViewToWorld[1][I], 1e-5f) << "y up the picture";
    }
    EXPECT_NEAR(M[3].z, -1.0f, 1e-5f);
    // A flat sprite of default size at the origin keeps the world's axes, so its matrix is the
    // identity.
    ExpectMatrixNear(List().Sprites[1].Transform, glm::mat4(1.0f));
}

TEST_F(DrawListBuilderTest, ImagesOfSpritesAndParticlesAreReadFromTheFilesTheirNamesResolveTo)
{
    Builder->Textures().SetFileResolver([](std::string_view InName) { return "/assets/" + std::string(InName); });
    Sprite& Marker = TheWorld.Create("Marker").Add<Sprite>();
    Marker.SetImage("art/Mark.svg", 64);
    ParticleEmitter& Sparks = TheWorld.Create("Sparks").Add<ParticleEmitter>();
    Sparks.Image = "art/Mark.svg";
    Sparks.ImagePixels = 64;
    TheWorld.Step(Frame);
    // Particles share the sprite array with sprites. Their number is asked of the emitter, not
    // fixed here, so the test does not depend on its default rate.
    ASSERT_EQ(List().Passes[0].SpriteCount, 1u + static_cast<std::uint32_t>(Sparks.ParticleCount()));
    const TextureSource* Read = Builder->Textures().Find(List().Sprites[0].Texture);
    ASSERT_TRUE(Read);
    EXPECT_EQ(Read->File, "/assets/art/Mark.svg");
    // The same image at the same size is one texture, whoever asks for it.
    for (std::size_t I = 1; I < List().Sprites.size(); ++I)
        EXPECT_EQ(List().Sprites[I].Texture, List().Sprites[0].Texture);
}

TEST_F(DrawListBuilderTest, TrailIsARibbonMeshBehindAMovingObjectThatFades)
{
    Object& Dart = TheWorld.Create("Dart");
    Trail& Ribbon = Dart.Add<Trail>();
    Ribbon.Time = 0.5f;
    Ribbon.MinDistance = 0.05f;
    // Each step moves 0.2, well over MinDistance, so points keep being laid. Ten steps last a
    // sixth of a second, too short for any to reach the age of 0.5 and drop out.
    for (int I = 0; I < 10; ++I)
    {
        Dart.LocalPosition.x += 0.2f;
        TheWorld.Step(Frame);
    }
    ASSERT_EQ(List().Meshes.size(), 1u);
    const MeshData* Mesh = Builder->Meshes().Find(List().Meshes[0].Mesh);
    ASSERT_NE(Mesh, nullptr);
    // One pair of vertices per point left behind, and one for the head, two triangles between each pair.
    const std::size_t Pairs = static_cast<std::size_t>(Ribbon.PointCount()) + 1;
    EXPECT_EQ(Mesh->Positions.size(), Pairs * 2);
    EXPECT_EQ(Mesh->Indices.size(), (Pairs - 1) * 6);
    // Vertices run from the tail to the head, so the last two are the head's pair, whose distance
    // apart is the ribbon's full width.
    EXPECT_LT(Mesh->Colors.front().w, Mesh->Colors.back().w) << "the tail fades";
    const float Width = glm::distance(Mesh->Positions[Mesh->Positions.size() - 2], Mesh->Positions.back());
    EXPECT_NEAR(Width, Ribbon.StartWidth, 1e-4f);

    // Forty steps are two thirds of a second, longer than the ribbon's half second, so the points
    // of the flight have all expired. One point alone makes no triangle, hence no mesh in the
    // list.
    for (int I = 0; I < 40; ++I)
        TheWorld.Step(Frame);
    EXPECT_EQ(Ribbon.PointCount(), 1) << "a resting object keeps only where it is";
    EXPECT_TRUE(List().Meshes.empty());
}

TEST_F(DrawListBuilderTest, MeshRendererCarriesAGradientMaterialAndReleasesItsMesh)
{
    MeshTable& Meshes = Builder->Meshes();
    const MeshId Plane = Meshes.Create();
    Meshes.Edit(Plane)->Positions = {{-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}};
    MeshRenderer& Back = TheWorld.Create("Gradient Plane").Add<MeshRenderer>();
    // Passing true hands the mesh to the renderer, which is why it leaves the table when the
    // renderer's object is destroyed below.
    Back.SetMesh(Plane, true);
    Material Sky;
    Sky.Surface = ESurface::Gradient;
    Sky.TopLeft = Rgba(1.0f, 0.0f, 0.0f);
    Sky.BottomRight = Rgba(0.0f, 0.0f, 1.0f);
    Sky.PatternScale = {2.8f, 2.0f};
    Back.SetMaterial(Sky);
    TheWorld.Step(Frame);
    ASSERT_EQ(List().Meshes.size(), 1u);
    const DrawMesh& Drawn = List().Meshes[0];
    EXPECT_EQ(Drawn.Mesh, Plane);
    EXPECT_EQ(Drawn.Surface, ESurface::Gradient);
    EXPECT_EQ(Drawn.Corners[0], glm::vec4(Sky.TopLeft));
    EXPECT_EQ(Drawn.Corners[3], glm::vec4(Sky.BottomRight));
    EXPECT_EQ(Drawn.UVScale, glm::vec2(2.8f, 2.0f));
    Back.Owner().Destroy();
    TheWorld.Step(Frame);
    EXPECT_EQ(Meshes.Find(Plane), nullptr);
}

} // namespace
