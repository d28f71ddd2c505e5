#include "UiFixture.h"

#include "engine/ui/UiMesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <set>

namespace
{
using namespace Engine;

const UiRect Box{{-100.0f, -50.0f}, {100.0f, 50.0f}};

std::set<float> Distinct(const std::vector<glm::vec2>& InPoints, int InAxis)
{
    std::set<float> Values;
    for (const glm::vec2& P : InPoints)
        Values.insert(P[InAxis]);
    return Values;
}

TEST(UiMeshTest, NineSliceKeepsItsBordersAndStretchesTheMiddle)
{
    UiMesh Mesh;
    Mesh.AddSliced(Box, {20, 10, 30, 15}, {0.25f, 0.2f, 0.3f, 0.1f});
    EXPECT_EQ(Mesh.Indices.size(), 9u * 6u);
    EXPECT_EQ(Distinct(Mesh.Positions, 0), (std::set<float>{-100, -80, 70, 100}));
    EXPECT_EQ(Distinct(Mesh.Positions, 1), (std::set<float>{-50, -40, 35, 50}));
    EXPECT_EQ(Distinct(Mesh.UVs, 0), (std::set<float>{0.0f, 0.25f, 0.7f, 1.0f}));
    EXPECT_EQ(Distinct(Mesh.UVs, 1), (std::set<float>{0.0f, 0.1f, 0.8f, 1.0f}));
    // The bottom-left corner samples the bottom-left of the texture (v runs down).
    const auto Corner = std::find(Mesh.Positions.begin(), Mesh.Positions.end(), glm::vec2(-100, -50));
    ASSERT_NE(Corner, Mesh.Positions.end());
    EXPECT_EQ(Mesh.UVs[static_cast<std::size_t>(Corner - Mesh.Positions.begin())], glm::vec2(0, 1));
    EXPECT_NEAR(Mesh.Area(), 200.0f * 100.0f, 0.01f);
}

TEST(UiMeshTest, NineSliceBordersShrinkInProportionWhenTheyDoNotFit)
{
    UiMesh Mesh;
    Mesh.AddSliced({{0, 0}, {30, 100}}, {20, 0, 40, 0}, {0.2f, 0, 0.4f, 0});
    EXPECT_EQ(Distinct(Mesh.Positions, 0), (std::set<float>{0, 10, 30})) << "20 and 40 become 10 and 20";
    EXPECT_NEAR(Mesh.Area(), 3000.0f, 0.01f);
    // No border at the bottom or top, and no room left for the middle column: the middle row's two ends alone.
    EXPECT_EQ(Mesh.Indices.size(), 2u * 6u);

    UiMesh Empty;
    Empty.AddSliced({{0, 0}, {0, 100}}, {20, 0, 40, 0}, {0.2f, 0, 0.4f, 0});
    EXPECT_TRUE(Empty.Positions.empty() && Empty.Empty()) << "a rectangle of no width takes nothing";
}

struct RadialCase
{
    float Amount;
    int Origin;
    bool bClockwise;
    glm::vec2 Side; // every vertex lies on this side of the centre (0 on an axis: no constraint)
};

TEST(UiMeshTest, RadialFillCoversItsShareFromItsOriginInItsDirection)
{
    const RadialCase Cases[] = {
        {0.25f, 2, true, {1, 1}},   // from the top, clockwise: the top-right quarter
        {0.25f, 2, false, {-1, 1}}, // from the top, the other way: the top-left quarter
        {0.5f, 0, false, {1, 0}},   // from the bottom, anticlockwise: the right half
        {0.5f, 0, true, {-1, 0}},   // from the bottom, clockwise: the left half
        {0.125f, 1, false, {1, 1}}, // from the right, an eighth up to the top-right corner
        {0.375f, 3, true, {0, 1}},  // from the left, clockwise over the top to the top-right corner
        {0.75f, 1, true, {0, 0}},
    };
    for (const RadialCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Amount << " from " << C.Origin << (C.bClockwise ? " cw" : " ccw"));
        UiMesh Mesh;
        Mesh.AddRadialFill(Box, FullUv, C.Amount, C.Origin, C.bClockwise);
        // At these shares the pie ends on a corner or an edge's middle, where the covered area is exact.
        EXPECT_NEAR(Mesh.Area(), 20000.0f * C.Amount, 0.5f);
        for (const glm::vec2& P : Mesh.Positions)
        {
            EXPECT_GE(P.x * C.Side.x, -1e-3f) << P.x << "," << P.y;
            EXPECT_GE(P.y * C.Side.y, -1e-3f) << P.x << "," << P.y;
        }
    }
}

TEST(UiMeshTest, RadialFillAtTheEndsIsEmptyOrWhole)
{
    UiMesh Mesh;
    Mesh.AddRadialFill(Box, FullUv, 0.0f, 2, true);
    EXPECT_TRUE(Mesh.Empty());
    Mesh.AddRadialFill(Box, FullUv, 1.0f, 2, true);
    EXPECT_NEAR(Mesh.Area(), 20000.0f, 0.01f);
    Mesh.Clear();
    Mesh.AddRadialFill(Box, FullUv, 0.6f, 2, true);
    EXPECT_GT(Mesh.Area(), 20000.0f * 0.5f);
    EXPECT_LT(Mesh.Area(), 20000.0f * 0.625f);
}

TEST(UiMeshTest, HorizontalFillCutsPictureAndTextureAlike)
{
    UiMesh Mesh;
    Mesh.AddHorizontalFill(Box, FullUv, 0.25f, 1);
    EXPECT_EQ(Distinct(Mesh.Positions, 0), (std::set<float>{50, 100}));
    EXPECT_EQ(Distinct(Mesh.UVs, 0), (std::set<float>{0.75f, 1.0f}));
    Mesh.Clear();
    Mesh.AddHorizontalFill(Box, FullUv, 1.5f, 0);
    EXPECT_EQ(Distinct(Mesh.Positions, 0), (std::set<float>{-100, 100})) << "the amount keeps to 0..1";
}

class ImageTest : public UiTest::UiFixture
{
};

TEST_F(ImageTest, SpritesAreRasterisedAtTheirSizeOnTheScreen)
{
    Object& Screen = MakeCanvas();
    Image& Icon = MakeBox(Screen, "Icon", {0, 0}, {130, 130});
    Icon.Sprite = "coin.svg";
    Ui.SetFileResolver([](std::string_view InAsset) { return "/art/" + std::string(InAsset); });

    SetWindow(540, 960);
    Draw();
    ASSERT_NE(Icon.Texture(), 0u);
    EXPECT_EQ(Ui.Textures().Find(Icon.Texture())->File, "/art/coin.svg");
    EXPECT_EQ(Icon.TextureSize(), glm::ivec2(68, 68)) << "65 pixels, rounded up to a step of 4";
    ASSERT_EQ(List.Batches.size(), 1u);
    EXPECT_EQ(List.Batches[0].Texture, Icon.Texture());

    // A punch or a pop-in keeps the picture; a larger window gets a sharper one.
    const TextureId AtRest = Icon.Texture();
    for (const float Scale : {1.2f, 0.0f, 0.3f, 1.0f})
    {
        Icon.Owner().LocalScale = glm::vec3(Scale, Scale, 1);
        Draw();
        EXPECT_EQ(Icon.Texture(), AtRest) << Scale;
    }
    SetWindow(1080, 2400);
    Draw();
    EXPECT_EQ(Icon.TextureSize(), glm::ivec2(132, 132));
    EXPECT_EQ(Ui.Textures().Find(AtRest), nullptr) << "the smaller picture is released";
}

TEST_F(ImageTest, SlicedSpritesAreRasterisedAtTheSpriteSizeWhateverTheirRectangle)
{
    Object& Screen = MakeCanvas();
    Image& Panel = MakeBox(Screen, "Panel", {0, 0}, {800, 400});
    Panel.Sprite = "panel.svg";
    Panel.Type = EImageType::Sliced;
    Panel.SpriteSize = {120, 120};
    Panel.SliceBorder = {40, 40, 40, 40};
    SetWindow(540, 960);
    Draw();
    EXPECT_EQ(Panel.TextureSize(), glm::ivec2(60, 60));
    // Nine quads on a grid of sixteen shared corners; the corners stay 40 units, 20 pixels, wide.
    EXPECT_EQ(List.ScreenVertices.size(), 16u);
    EXPECT_EQ(List.ScreenIndices.size(), 9u * 6u);
    std::set<float> Xs;
    for (const ScreenVertex& V : List.ScreenVertices)
        Xs.insert(V.Position.x);
    EXPECT_EQ(Xs, (std::set<float>{70, 90, 450, 470}));
}

TEST_F(ImageTest, ImageTakesItsColourAndAClearOneCostsNothing)
{
    Object& Screen = MakeCanvas();
    Image& Dot = MakeBox(Screen, "Dot", {0, 0}, {10, 10});
    Dot.Color = {1, 0.5f, 0, 0.5f};
    Draw();
    ASSERT_EQ(List.ScreenVertices.size(), 4u);
    EXPECT_EQ(List.ScreenVertices[0].Color, glm::u8vec4(255, 128, 0, 128));
    Dot.Color.w = 0.0f;
    Draw();
    EXPECT_TRUE(List.ScreenVertices.empty()) << "a clear image costs no vertices";

    // The grey look of what is unavailable is a batch of its own.
    Dot.Color.w = 1.0f;
    MakeBox(Screen, "Greyed", {0, 0}, {10, 10}).bGrey = true;
    MakeBox(Screen, "Plain", {0, 0}, {10, 10});
    Draw();
    ASSERT_EQ(List.Batches.size(), 3u);
    EXPECT_EQ((std::vector<bool>{List.Batches[0].bGrey, List.Batches[1].bGrey, List.Batches[2].bGrey}),
              (std::vector<bool>{false, true, false}));
}

} // namespace
