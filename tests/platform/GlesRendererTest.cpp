/*
 * Draws small scenes off screen and judges the renderer by the pixels, draw calls and triangles
 * that come out. A test fills a DrawList with shapes, meshes, sprites or screen batches, appends a
 * pass built from that list, and calls Draw, which returns the frame as a Picture. Textures and
 * Meshes hold the contents that the list refers to by id; after a change, Touch marks them for a
 * new upload. DrawCalls and Triangles describe the frame just drawn, so they are read straight
 * after it.
 */
#include "OffscreenFixture.h"

#include "platform/desktop/PngFile.h"

#include <filesystem>
#include <fstream>

namespace PlatformTest
{
namespace
{
using Engine::EShape;
using Engine::ESurface;

glm::mat4 At(glm::vec3 InPosition, glm::vec3 InSize = glm::vec3(1.0f))
{
    // Sizes first and moves second, so InSize leaves InPosition alone: At({0.5, 0, 0},
    // glm::vec3(0.8f)) puts the shape's centre at x 0.5, not 0.4.
    return glm::scale(glm::translate(glm::mat4(1.0f), InPosition), InSize);
}

// The light comes from +x and from above: the sphere's right side is lit, its left side in the shade.
void LightFromTheRight(Engine::DrawList& InList)
{
    // The vector is the way the light travels, so -1 in x means from the right. In these views z
    // grows away from the viewer, so 0.4 sends the light down onto the scene.
    InList.Light.KeyDirection = glm::vec3(-1.0f, 0.0f, 0.4f);
    InList.Light.KeyColor = glm::vec3(1.0f);
}

float Saturation(const Rgba& InColor)
{
    // The spread of the channels over the largest one: {230, 102, 77} gives 153 / 230, about 0.67.
    // Black would divide by zero and counts as 0.
    const int Most = std::max({InColor[0], InColor[1], InColor[2]});
    const int Least = std::min({InColor[0], InColor[1], InColor[2]});
    return Most == 0 ? 0.0f : static_cast<float>(Most - Least) / static_cast<float>(Most);
}

class GlesRendererTest : public OffscreenTest
{
protected:
    /// InTexture drawn across the top half as yellow text and across the bottom half as a white-tinted picture.
    Picture DrawAsTextAndPicture(Engine::TextureId InTexture)
    {
        Engine::DrawList List = MakeList();
        AddScreenQuad(List, {0, 0}, {160, 80}, {1.0f, 1.0f, 0.0f, 1.0f});
        // LastQuadBatch describes the quad added last, so it is called after each AddScreenQuad
        // and before the next.
        Engine::ScreenBatch Text = LastQuadBatch(List, InTexture);
        Text.bText = true;
        List.Batches.push_back(Text);
        AddScreenQuad(List, {0, 80}, {160, 160}, {1.0f, 1.0f, 1.0f, 1.0f});
        List.Batches.push_back(LastQuadBatch(List, InTexture));
        List.Passes.push_back(ScreenPass(List));
        return Draw(List);
    }

    /// One sphere filling most of the frame.
    Picture DrawSphere(ESurface InSurface, glm::vec4 InColor = {0.9f, 0.4f, 0.3f, 1.0f})
    {
        Engine::DrawList List = MakeList();
        LightFromTheRight(List);
        // The view is 2 units across 160 pixels, so 1.8 units make a disc 144 pixels wide, with 8
        // pixels of background on either side.
        List.Shapes.push_back(MakeShape(EShape::Sphere, InSurface, At(glm::vec3(0.0f), glm::vec3(1.8f)), InColor));
        List.Passes.push_back(TopView(List));
        return Draw(List);
    }
};

TEST_F(GlesRendererTest, ALitSphereIsBrighterOnItsLitSide)
{
    const Picture Shot = DrawSphere(ESurface::Plush);
    const int Mid = Size / 2;
    EXPECT_GT(Distance(Shot.At(Mid, Mid), BackgroundPixel), 40) << "the sphere covers the centre";
    const float Lit = Shot.Brightness(Mid + Size / 4, Mid);
    const float Shaded = Shot.Brightness(Mid - Size / 4, Mid);
    EXPECT_GT(Lit, Shaded + 40.0f) << "lit " << Lit << ", shaded " << Shaded;
    // The shade is the cool violet one: on the dark side blue outweighs what the red body would give.
    const Rgba Dark = Shot.At(Mid - Size / 3, Mid);
    // The body's own blue is a third of its red (0.3 / 0.9). White light that only got dimmer
    // would keep that share, so more than 0.44 has to come from the shade's tint.
    EXPECT_GT(static_cast<float>(Dark[2]) / Dark[0], 0.4f / 0.9f);
}

TEST_F(GlesRendererTest, EachSurfaceTakesTheLightItsOwnWay)
{
    const int Mid = Size / 2;
    const glm::vec4 Color{0.9f, 0.4f, 0.3f, 1.0f};

    const Picture Unlit = DrawSphere(ESurface::Unlit, Color);
    // 0.9, 0.4 and 0.3 of 255 round to 230, 102 and 77. The same value on both sides shows that no
    // light is applied.
    EXPECT_LE(Distance(Unlit.At(Mid - Size / 4, Mid), {230, 102, 77, 255}), 2) << "unlit keeps its colour";
    EXPECT_LE(Distance(Unlit.At(Mid + Size / 4, Mid), {230, 102, 77, 255}), 2);

    const Picture Plastic = DrawSphere(ESurface::Plastic, Color);
    const Picture Plush = DrawSphere(ESurface::Plush, Color);
    const Picture Dead = DrawSphere(ESurface::Dead, Color);
    const Picture Grey = DrawSphere(ESurface::Grey, Color);
    float PlasticPeak = 0.0f, PlushPeak = 0.0f;
    // The highlight's exact place is not fixed by the test, so the brightest pixel is sought over
    // the middle rows of the lit half.
    for (int X = Mid; X < Size; ++X)
        for (int Y = Mid - Size / 4; Y < Mid + Size / 4; ++Y)
        {
            PlasticPeak = std::max(PlasticPeak, Plastic.Brightness(X, Y));
            PlushPeak = std::max(PlushPeak, Plush.Brightness(X, Y));
        }
    EXPECT_GT(PlasticPeak, PlushPeak + 20.0f) << "plastic has a sharp highlight";
    EXPECT_GT(PlasticPeak, 235.0f);

    // The disc's radius is 72 pixels, so this is column 12, four pixels inside the rim on the side
    // turned from the key light; the difference there comes from the surface and not from the
    // highlight.
    const Rgba PlushRim = Plush.At(Mid - Size * 9 / 20 + 4, Mid);
    const Rgba PlasticRim = Plastic.At(Mid - Size * 9 / 20 + 4, Mid);
    EXPECT_GT(PlushRim[0] + PlushRim[1] + PlushRim[2], PlasticRim[0] + PlasticRim[1] + PlasticRim[2])
        << "plush catches light at its rim";

    const Rgba PlasticCentre = Plastic.At(Mid, Mid);
    const Rgba DeadCentre = Dead.At(Mid, Mid);
    EXPECT_LT(Dead.Brightness(Mid, Mid), Plastic.Brightness(Mid, Mid) * 0.7f) << "dead is dark";
    EXPECT_LT(Saturation(DeadCentre), Saturation(PlasticCentre) * 0.5f) << "dead is desaturated";
    EXPECT_LT(Saturation(Grey.At(Mid, Mid)), 0.25f) << "grey has almost no colour left";
    EXPECT_GT(Grey.Brightness(Mid, Mid), Dead.Brightness(Mid, Mid) + 30.0f);
}

TEST_F(GlesRendererTest, ABevelRoundsABoxsCornersButNotItsFaces)
{
    const auto DrawBox = [&](float InBevel)
    {
        Engine::DrawList List = MakeList();
        Engine::DrawShape Box = MakeShape(EShape::Box, ESurface::Unlit, At(glm::vec3(0.0f), {1.5f, 1.5f, 0.5f}));
        Box.Bevel = InBevel;
        List.Shapes.push_back(Box);
        List.Passes.push_back(TopView(List));
        return Draw(List);
    };
    const Picture Sharp = DrawBox(0.0f);
    const Picture Round = DrawBox(0.5f);
    // The box spans 0.75 of the half width: pixels 20 to 140.
    const int Corner = 22;
    EXPECT_GT(Distance(Sharp.At(Corner, Corner), BackgroundPixel), 40) << "a sharp box fills its corner";
    // With 80 pixels to a unit the bevel is 0.25 units or 20 pixels, rounded about pixel (40, 40).
    // Pixel (22, 22) lies some 25 pixels from there, outside the arc.
    EXPECT_LE(Distance(Round.At(Corner, Corner), BackgroundPixel), 2)
        << "the bevel is a share of the smallest side (0.5 x 0.5): it rounds the corner away";
    EXPECT_GT(Distance(Round.At(Corner, Size / 2), BackgroundPixel), 40) << "the middle of a side stays";
}

TEST_F(GlesRendererTest, DrawCallsDoNotGrowWithTheNumberOfInstances)
{
    const auto CallsFor = [&](int InCount, bool bInMixed)
    {
        Engine::DrawList List = MakeList();
        for (int I = 0; I < InCount; ++I)
        {
            const glm::vec3 Where(-0.9f + 1.8f * static_cast<float>(I % 30) / 30.0f,
                                  -0.9f + 1.8f * static_cast<float>(I / 30) / 30.0f, 0.0f);
            List.Shapes.push_back(MakeShape(EShape::Sphere, ESurface::Plush, At(Where, glm::vec3(0.05f))));
            if (bInMixed)
            {
                // The three kinds are added in turn, so joining only neighbours in the list would
                // need three calls for each I; the renderer has to gather equal kinds first.
                List.Shapes.push_back(MakeShape(EShape::Box, ESurface::Plastic, At(Where, glm::vec3(0.04f))));
                List.Shapes.push_back(MakeShape(EShape::BlobShadow, ESurface::Plush, At(Where, glm::vec3(0.06f))));
            }
        }
        List.Passes.push_back(TopView(List));
        Draw(List);
        return Renderer->DrawCalls();
    };
    const int Background = CallsFor(0, false);
    EXPECT_EQ(Background, 1);
    EXPECT_EQ(CallsFor(1, false), Background + 1);
    EXPECT_EQ(CallsFor(900, false), Background + 1);
    EXPECT_EQ(CallsFor(1, true), Background + 3);
    EXPECT_EQ(CallsFor(900, true), Background + 3);
}

TEST_F(GlesRendererTest, TheTriangleCountHasEveryInstanceAndTheBackground)
{
    const auto TrianglesFor = [&](int InCount)
    {
        Engine::DrawList List = MakeList();
        for (int I = 0; I < InCount; ++I)
            List.Shapes.push_back(MakeShape(EShape::Sphere, ESurface::Plush,
                                            At({-0.9f + 0.01f * static_cast<float>(I), 0.0f, 0.0f}, glm::vec3(0.05f))));
        List.Passes.push_back(TopView(List));
        Draw(List);
        return Renderer->Triangles();
    };
    EXPECT_EQ(TrianglesFor(0), 1) << "the background is one triangle over the frame";
    // Takes the background's one triangle off. The hundred spheres below overlap, since they stand
    // 0.01 apart at 0.05 across, yet each is counted in full.
    const std::int64_t OneSphere = TrianglesFor(1) - 1;
    EXPECT_GT(OneSphere, 20);
    EXPECT_EQ(TrianglesFor(100), 1 + 100 * OneSphere);
}

TEST_F(GlesRendererTest, AMirroredShapeShowsItsOutsideLitTheSameWay)
{
    const auto DrawCone = [&](float InMirror)
    {
        Engine::DrawList List = MakeList();
        LightFromTheRight(List);
        // A negative x scale reverses the winding of the triangles, so a renderer that drops back
        // faces would show the cone's inside unless it takes the mirroring into account. The cone
        // is the same on both sides of x 0, so the two pictures must agree.
        List.Shapes.push_back(
            MakeShape(EShape::Cone, ESurface::Plastic, At(glm::vec3(0.0f), {1.6f * InMirror, 1.6f, 1.6f})));
        List.Passes.push_back(TopView(List));
        return Draw(List);
    };
    const Picture Plain = DrawCone(1.0f);
    const Picture Mirrored = DrawCone(-1.0f);
    for (const int X : {Size / 4, Size / 2, Size * 3 / 4})
    {
        EXPECT_GT(Distance(Mirrored.At(X, Size / 2), BackgroundPixel), 30) << "at " << X;
        EXPECT_LE(Distance(Mirrored.At(X, Size / 2), Plain.At(X, Size / 2)), 6) << "at " << X;
    }
}

TEST_F(GlesRendererTest, ABlobShadowIsDarkInTheMiddleAndFadesToNothing)
{
    Engine::DrawList List = MakeList();
    // The box spans z 0 to 1 and covers the view, so its near face lies in the same plane as the
    // shadow, which must still win over it.
    List.Shapes.push_back(MakeShape(EShape::Box, ESurface::Unlit, At({0, 0, 0.5f}, {2.0f, 2.0f, 1.0f}), glm::vec4(1)));
    List.Shapes.push_back(
        MakeShape(EShape::BlobShadow, ESurface::Plush, At(glm::vec3(0.0f), glm::vec3(1.0f)), {0, 0, 0, 0.6f}));
    List.Passes.push_back(TopView(List));
    const Picture Shot = Draw(List);
    const int Mid = Size / 2;
    const float Centre = Shot.Brightness(Mid, Mid);
    // The shadow's radius is 0.5 units or 40 pixels, so 20 pixels out is halfway and 60 is beyond
    // the rim. In the middle, black at 0.6 over white leaves about 102 of 255.
    const float Halfway = Shot.Brightness(Mid + Size / 8, Mid);
    const float Outside = Shot.Brightness(Mid + Size * 3 / 8, Mid);
    EXPECT_LT(Centre, 255.0f * 0.5f) << "the shadow lies on the floor, not under it";
    EXPECT_GT(Halfway, Centre + 5.0f) << "soft towards the rim";
    EXPECT_GT(Outside, 250.0f) << "nothing beyond its rim";
}

TEST_F(GlesRendererTest, AScreenQuadCoversItsPixelsAndTheClipCutsIt)
{
    Engine::DrawList List = MakeList();
    AddScreenQuad(List, {20, 30}, {100, 90}, {1.0f, 0.0f, 0.0f, 1.0f});
    Engine::ScreenBatch Batch = LastQuadBatch(List);
    List.Batches.push_back(Batch);
    Batch.Clip = {0.0f, 0.0f, 60.0f, 1000.0f};
    AddScreenQuad(List, {20, 100}, {100, 150}, {0.0f, 0.0f, 1.0f, 1.0f});
    Batch = LastQuadBatch(List);
    // The quad reaches x 100 but the clip ends at 60, so column 59 is the last blue one.
    Batch.Clip = {0.0f, 0.0f, 60.0f, 1000.0f};
    List.Batches.push_back(Batch);
    List.Passes.push_back(ScreenPass(List));
    const Picture Shot = Draw(List);

    const Rgba Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};
    struct Probe
    {
        int X, Y;
        Rgba Expected;
    };
    // Ranges include their start and leave out their end: the red quad owns columns 20 to 99 and
    // rows 30 to 89, and the pixels just outside keep the background.
    for (const Probe& P :
         {Probe{20, 30, Red}, Probe{99, 89, Red}, Probe{60, 60, Red}, Probe{19, 60, BackgroundPixel},
          Probe{100, 60, BackgroundPixel}, Probe{60, 29, BackgroundPixel}, Probe{60, 90, BackgroundPixel},
          Probe{59, 120, Blue}, Probe{60, 120, BackgroundPixel}, Probe{80, 120, BackgroundPixel}})
        EXPECT_LE(Distance(Shot.At(P.X, P.Y), P.Expected), 2) << "at " << P.X << ", " << P.Y;
    EXPECT_EQ(Renderer->DrawCalls(), 3);
}

TEST_F(GlesRendererTest, AListForAnotherScreenSizeIsScaledToTheFrame)
{
    Engine::DrawList List = MakeList();
    // Half the frame's 160 pixels, so everything doubles: the quad runs from 20 to 80 and the clip
    // ends at 60, not 30.
    List.ScreenSize = {80.0f, 80.0f};
    AddScreenQuad(List, {10, 10}, {40, 40}, {0.0f, 1.0f, 0.0f, 1.0f});
    Engine::ScreenBatch Batch = LastQuadBatch(List);
    Batch.Clip = {0.0f, 0.0f, 30.0f, 80.0f};
    List.Batches.push_back(Batch);
    List.Passes.push_back(ScreenPass(List));
    const Picture Shot = Draw(List);
    EXPECT_LE(Distance(Shot.At(22, 22), {0, 255, 0, 255}), 2);
    EXPECT_LE(Distance(Shot.At(58, 58), {0, 255, 0, 255}), 2) << "the clip scales with the list";
    EXPECT_LE(Distance(Shot.At(62, 58), BackgroundPixel), 2);
    EXPECT_LE(Distance(Shot.At(58, 82), BackgroundPixel), 2);
}

TEST_F(GlesRendererTest, TextUsesTheTexturesAlphaAsCoverage)
{
    const Engine::TextureId Atlas = Textures.CreatePixels(2, 1);
    // Black ink, full coverage on the left texel, none on the right.
    *Textures.Pixels(Atlas) = {0, 0, 0, 255, 0, 0, 0, 0};
    Textures.Touch(Atlas);
    // Stretched over 160 columns, the two texels have their centres at 40 and 120. Columns 10 and
    // 150 lie outside that stretch, where filtering has no second texel to mix in.
    const Picture Shot = DrawAsTextAndPicture(Atlas);
    EXPECT_LE(Distance(Shot.At(10, 40), {255, 255, 0, 255}), 2) << "text takes its colour from the vertices";
    EXPECT_LE(Distance(Shot.At(150, 40), BackgroundPixel), 2) << "and only where the glyph covers";
    EXPECT_LE(Distance(Shot.At(10, 120), {0, 0, 0, 255}), 2) << "an image takes its colour from the texture";
    EXPECT_LE(Distance(Shot.At(150, 120), BackgroundPixel), 2);
    EXPECT_EQ(Renderer->DrawCalls(), 2) << "the background, and the text and the image in one call";
}

TEST_F(GlesRendererTest, ACoverageTextureDrawsAsWhiteWithItsBytesAsAlpha)
{
    // One byte for each texel, in four bands of 40 columns. Column 100 is the centre of the third,
    // so it shows the 128 without a share of its neighbours.
    const Engine::TextureId Atlas = Textures.CreateCoverage(4, 1);
    *Textures.Pixels(Atlas) = {255, 255, 128, 0};
    Textures.Touch(Atlas);
    const Picture Shot = DrawAsTextAndPicture(Atlas);
    EXPECT_LE(Distance(Shot.At(10, 40), {255, 255, 0, 255}), 2) << "text in the vertices' colour where covered";
    EXPECT_LE(Distance(Shot.At(150, 40), BackgroundPixel), 2);
    EXPECT_LE(Distance(Shot.At(10, 120), {255, 255, 255, 255}), 2) << "as a picture it is white";
    EXPECT_LE(Distance(Shot.At(150, 120), BackgroundPixel), 2);
    const Rgba Half = Shot.At(100, 120); // half covered: half way from the background to white
    for (int C = 0; C < 3; ++C)
        EXPECT_NEAR(Half[C], (BackgroundPixel[C] + 255) / 2, 6) << C;
}

TEST_F(GlesRendererTest, PixelTexturesAreUploadedAgainWhenTheyChangeOrAreMadeAnew)
{
    const Engine::TextureId First = Textures.CreatePixels(1, 1);
    *Textures.Pixels(First) = {255, 0, 0, 255};
    Textures.Touch(First);
    // The same list is drawn each time and keeps the same texture id, so a change in the picture
    // can only come from a new upload.
    Engine::DrawList List = MakeList();
    AddScreenQuad(List, {0, 0}, {160, 160}, glm::vec4(1.0f));
    List.Batches.push_back(LastQuadBatch(List, First));
    List.Passes.push_back(ScreenPass(List));
    EXPECT_LE(Distance(Draw(List).At(80, 80), {255, 0, 0, 255}), 2);

    *Textures.Pixels(First) = {0, 255, 0, 255};
    Textures.Touch(First);
    EXPECT_LE(Distance(Draw(List).At(80, 80), {0, 255, 0, 255}), 2) << "a touched texture is uploaded again";

    // Released and made again in the same slot between two frames: it must not pass for the old one.
    Textures.Release(First);
    const Engine::TextureId Second = Textures.CreatePixels(1, 1);
    // The point of the check below: with equal ids, the renderer needs more than the id to see
    // that the texture is a new one. The new bytes get no Touch.
    ASSERT_EQ(Second, First);
    *Textures.Pixels(Second) = {0, 0, 255, 255};
    EXPECT_LE(Distance(Draw(List).At(80, 80), {0, 0, 255, 255}), 2);
}

TEST_F(GlesRendererTest, SvgFilesAreRasterisedWithTheirGradientsAndMissingOnesDrawNothing)
{
    const std::filesystem::path Folder = std::filesystem::path(::testing::TempDir()) / "kelvarn-svg";
    std::filesystem::create_directories(Folder);
    const std::string File = (Folder / "gradient.svg").string();
    std::ofstream(File) << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <defs><linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%">
    <stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/></linearGradient></defs>
  <rect x="0" y="0" width="16" height="8" fill="url(#g)"/>
</svg>)svg";
    const Engine::TextureId Icon = Textures.AcquireImage(File, 64, 64);
    // AcquireImage still hands out an id for a file that is not there, and a batch may use it; the
    // quad just stays empty.
    const Engine::TextureId Missing = Textures.AcquireImage((Folder / "none.svg").string(), 64, 64);
    Engine::DrawList List = MakeList();
    AddScreenQuad(List, {0, 80}, {160, 160}, glm::vec4(1.0f));
    List.Batches.push_back(LastQuadBatch(List, Icon));
    AddScreenQuad(List, {0, 0}, {160, 80}, glm::vec4(1.0f));
    List.Batches.push_back(LastQuadBatch(List, Missing));
    List.Passes.push_back(ScreenPass(List));
    const Picture Shot = Draw(List);

    // Column 4 is 2.5 % along the gradient, so red is still near 248. Row 150 lies in the image's
    // painted upper half because rows count up from the bottom.
    const Rgba Left = Shot.At(4, 150);
    const Rgba Right = Shot.At(155, 150);
    EXPECT_GT(Left[0], 200);
    EXPECT_LT(Left[2], 60);
    EXPECT_GT(Right[2], 200);
    EXPECT_LT(Right[0], 60);
    EXPECT_LE(Distance(Shot.At(80, 90), BackgroundPixel), 2) << "the image's bottom half is clear";
    EXPECT_LE(Distance(Shot.At(80, 40), BackgroundPixel), 2) << "a missing file draws as nothing";
}

TEST_F(GlesRendererTest, SmallPicturesAndPlainColourShareOneCallAndKeepTheirEdges)
{
    const std::filesystem::path Folder = std::filesystem::path(::testing::TempDir()) / "kelvarn-atlas";
    std::filesystem::create_directories(Folder);
    // Writes a one-colour picture and returns its path. The stream is a temporary and closes
    // before the return, so the file is whole when it is loaded.
    const auto Solid = [&Folder](const std::string& InName, const std::string& InColor)
    {
        const std::string File = (Folder / (InName + ".svg")).string();
        std::ofstream(File)
            << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)svg"
            << R"svg(<rect x="0" y="0" width="8" height="8" fill=")svg" << InColor << R"svg("/></svg>)svg";
        return File;
    };
    const Engine::TextureId Red = Textures.AcquireImage(Solid("red", "#ff0000"), 8, 8);
    const Engine::TextureId Blue = Textures.AcquireImage(Solid("blue", "#0000ff"), 8, 8);
    Engine::DrawList List = MakeList();
    // Side by side and stretched, so that any bleed from a neighbour in a shared page would show at the rims.
    AddScreenQuad(List, {0, 0}, {50, 160}, glm::vec4(1.0f));
    List.Batches.push_back(LastQuadBatch(List, Red));
    AddScreenQuad(List, {50, 0}, {110, 160}, {0.0f, 1.0f, 0.0f, 1.0f});
    // No texture here, and still the quad between two pictures must not break the run into three
    // calls.
    List.Batches.push_back(LastQuadBatch(List));
    AddScreenQuad(List, {110, 0}, {160, 160}, glm::vec4(1.0f));
    List.Batches.push_back(LastQuadBatch(List, Blue));
    List.Passes.push_back(ScreenPass(List));
    const Picture Shot = Draw(List);

    EXPECT_EQ(Renderer->DrawCalls(), 2) << "the background and one call for the three quads";
    const Rgba RedPixel{255, 0, 0, 255}, GreenPixel{0, 255, 0, 255}, BluePixel{0, 0, 255, 255};
    struct Probe
    {
        int X, Y;
        Rgba Expected;
    };
    // Columns 49 and 50, and 109 and 110, are the seams between the quads, where a neighbour's
    // colour would show first.
    for (const Probe& P :
         {Probe{0, 0, RedPixel}, Probe{49, 159, RedPixel}, Probe{25, 80, RedPixel}, Probe{50, 0, GreenPixel},
          Probe{109, 159, GreenPixel}, Probe{110, 0, BluePixel}, Probe{159, 159, BluePixel}, Probe{135, 80, BluePixel}})
        EXPECT_LE(Distance(Shot.At(P.X, P.Y), P.Expected), 2) << "at " << P.X << ", " << P.Y;

    // Released and asked for again, the pictures come back in their own colours.
    Textures.Release(Red);
    Textures.Release(Blue);
    // A frame between the release and the new request, so the renderer meets the ids while their
    // pictures are gone. Its result is not checked.
    Draw(List);
    const Engine::TextureId BlueAgain = Textures.AcquireImage(Solid("blue", "#0000ff"), 8, 8);
    List.Batches[0].Texture = BlueAgain;
    List.Batches[2].Texture = BlueAgain;
    EXPECT_LE(Distance(Draw(List).At(0, 0), BluePixel), 2);
}

TEST_F(GlesRendererTest, MeshesAreDrawnAndUploadedAgainWhenTheirVersionChanges)
{
    const Engine::MeshId Id = Meshes.Create();
    Engine::MeshData& Mesh = *Meshes.Edit(Id);
    Mesh.Positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    Mesh.Colors.assign(4, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // Two triangles that share the diagonal from corner 0 to corner 2. At half size the square
    // covers pixels 40 to 120, so (80, 80) is inside and (10, 10) is not.
    Mesh.Indices = {0, 1, 2, 0, 2, 3};
    Meshes.Touch(Id);
    Engine::DrawList List = MakeList();
    Engine::DrawMesh Drawn;
    Drawn.Mesh = Id;
    Drawn.Surface = ESurface::Unlit;
    Drawn.Transform = At(glm::vec3(0.0f), glm::vec3(0.5f));
    List.Meshes.push_back(Drawn);
    List.Passes.push_back(TopView(List));
    EXPECT_LE(Distance(Draw(List).At(80, 80), {0, 0, 255, 255}), 2);
    EXPECT_LE(Distance(Draw(List).At(10, 10), BackgroundPixel), 2);

    Meshes.Edit(Id)->Colors.assign(4, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    // Has to follow the edit: the changed version is what makes the renderer upload the mesh
    // again.
    Meshes.Touch(Id);
    EXPECT_LE(Distance(Draw(List).At(80, 80), {255, 255, 0, 255}), 2);

    // An index past the vertices would read outside the buffer: the mesh is left out instead.
    Meshes.Edit(Id)->Indices = {0, 1, 9};
    Meshes.Touch(Id);
    // Four vertices allow indices 0 to 3. The 9 rules out the mesh as a whole, although its other
    // two indices are valid, and the background shows.
    EXPECT_LE(Distance(Draw(List).At(80, 80), BackgroundPixel), 2);
}

TEST_F(GlesRendererTest, AGradientMeshTakesEachCornersColourByItsVertexWeights)
{
    const Engine::MeshId Id = Meshes.Create();
    Engine::MeshData& Mesh = *Meshes.Edit(Id);
    Mesh.Positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // For a gradient surface these are weights and not colours: the first component is the share
    // of Corners[0], the second that of Corners[1]. The two vertices at y -1 take pure red and the
    // other two pure blue.
    Mesh.Colors = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}};
    Mesh.Indices = {0, 1, 2, 0, 2, 3};
    Meshes.Touch(Id);
    Engine::DrawList List = MakeList();
    Engine::DrawMesh Drawn;
    Drawn.Mesh = Id;
    Drawn.Surface = ESurface::Gradient;
    Drawn.Corners = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1), glm::vec4(0), glm::vec4(0)};
    Drawn.Transform = At(glm::vec3(0.0f), glm::vec3(0.9f));
    List.Meshes.push_back(Drawn);
    List.Passes.push_back(TopView(List));
    const auto Shot = Draw(List);
    // The two weighted corners blend across the quad: one end nearly all red, the other nearly all blue.
    const auto RedEnd = Shot.At(80, 10 + 4);
    const auto BlueEnd = Shot.At(80, 150 - 4);
    EXPECT_NE(RedEnd[0] > RedEnd[2], BlueEnd[0] > BlueEnd[2]) << "the ends take different corners";
    const auto Middle = Shot.At(80, 80);
    EXPECT_GT(Middle[0], 80);
    EXPECT_GT(Middle[2], 80);
    // Green appears in the weights but in neither weighted corner, so little of it means that the
    // weights were not drawn as colours.
    EXPECT_LT(Middle[1], 20);
}

TEST_F(GlesRendererTest, ASceneAfterAScreenPassIsDrawnOverIt)
{
    Engine::DrawList List = MakeList();
    AddScreenQuad(List, {0, 0}, {160, 160}, {1.0f, 1.0f, 1.0f, 1.0f});
    List.Batches.push_back(LastQuadBatch(List));
    List.Passes.push_back(ScreenPass(List));
    List.Shapes.push_back(MakeShape(EShape::Sphere, ESurface::Unlit, At(glm::vec3(0.0f)), {1, 0, 0, 1}));
    Engine::DrawPass Panel = TopView(List);
    // Columns 80 to 159 and rows 0 to 79, with the centre at (120, 40). Passes run in list order,
    // so the sphere covers the white quad there.
    Panel.View.Viewport = {80.0f, 0.0f, 80.0f, 80.0f};
    List.Passes.push_back(Panel);
    const Picture Shot = Draw(List);
    EXPECT_LE(Distance(Shot.At(120, 40), {255, 0, 0, 255}), 2) << "the model stands in its viewport";
    EXPECT_LE(Distance(Shot.At(40, 40), {255, 255, 255, 255}), 2);
    EXPECT_LE(Distance(Shot.At(120, 120), {255, 255, 255, 255}), 2) << "and nowhere else";
}

TEST_F(GlesRendererTest, SpritesBlendTheirTextureAndAdditiveOnesBrighten)
{
    // White at about half alpha, so that a sprite's own colour decides the tint and the texture
    // only how much of it lands.
    const Engine::TextureId Dot = Textures.CreatePixels(1, 1);
    *Textures.Pixels(Dot) = {255, 255, 255, 128};
    Textures.Touch(Dot);
    Engine::DrawList List = MakeList();
    Engine::DrawSprite Sprite;
    Sprite.Texture = Dot;
    Sprite.Color = {0.0f, 0.0f, 1.0f, 1.0f};
    Sprite.Transform = At({-0.5f, 0, 0}, glm::vec3(0.8f));
    List.Sprites.push_back(Sprite);
    Sprite.bAdditive = true;
    Sprite.Color = glm::vec4(1.0f);
    Sprite.Transform = At({0.5f, 0, 0}, glm::vec3(0.8f));
    List.Sprites.push_back(Sprite);
    List.Passes.push_back(TopView(List));
    const Picture Shot = Draw(List);
    const Rgba Blended = Shot.At(40, 80);
    // The background's 51 goes half way to 255 in blue, which is 153, and half way to 0 in red.
    // The additive sprite keeps the 51 and adds 128, which is 179.
    EXPECT_NEAR(Blended[2], 51 + (255 - 51) / 2, 4) << "half covered by blue";
    EXPECT_NEAR(Blended[0], 51 / 2, 4);
    const Rgba Added = Shot.At(120, 80);
    EXPECT_NEAR(Added[0], 51 + 128, 4) << "light adds to what is behind";
    EXPECT_EQ(Renderer->DrawCalls(), 2) << "the background, and one call for the run of one texture, additive or not";
}

TEST_F(GlesRendererTest, TheLastFrameIsReadBackAndWrittenAsPng)
{
    EXPECT_FALSE(Renderer->ReadPixels()) << "no frame yet";
    EXPECT_FALSE(Renderer->WritePng(::testing::TempDir() + "/kelvarn-none.png"));
    Engine::DrawList List = MakeList();
    List.BackgroundTop = {1.0f, 0.0f, 0.0f, 1.0f};
    List.BackgroundBottom = {0.0f, 0.0f, 1.0f, 1.0f};
    const Picture Shot = Draw(List);
    // Row 159 is the top one: rows in a Picture count up from the bottom.
    EXPECT_GT(Shot.At(80, 159)[0], 240) << "the top of the gradient is at the top";
    EXPECT_GT(Shot.At(80, 0)[2], 240);
    EXPECT_EQ(Shot.At(80, 80)[3], 255);

    const std::string File = ::testing::TempDir() + "/kelvarn-frame.png";
    ASSERT_TRUE(Renderer->WritePng(File));
    int Width = 0, Height = 0;
    const std::vector<std::uint8_t> Read = Platform::ReadPngFile(File, Width, Height);
    EXPECT_EQ(Width, Size);
    EXPECT_EQ(Height, Size);
    EXPECT_EQ(Read, Shot.Pixels);

    // A resized window gets frames of its new size.
    Window->SetSize({100, 60});
    EXPECT_EQ(Renderer->Display().Width, 100);
    EXPECT_EQ(Renderer->Display().Height, 60);
    // The list has to name the new size, or its screen coordinates would be scaled to the frame.
    List.ScreenSize = {100.0f, 60.0f};
    const Picture Smaller = Draw(List);
    EXPECT_EQ(Smaller.Width, 100);
    EXPECT_EQ(Smaller.Height, 60);
    EXPECT_GT(Smaller.At(50, 59)[0], 240);
}

TEST_F(GlesRendererTest, MultisamplingSoftensEdgesAndIsOffOnASoftwareRasteriser)
{
    // llvmpipe and softpipe are Mesa's software rasterisers. The count chosen by default is
    // checked here, before the calls to Open below ask for one explicitly.
    const bool bSoftware = Renderer->DeviceName().find("llvmpipe") != std::string::npos ||
                           Renderer->DeviceName().find("softpipe") != std::string::npos;
    EXPECT_EQ(Renderer->Samples(), bSoftware ? 1 : 4);

    const auto EdgeShades = [&]
    {
        Engine::DrawList List = MakeList();
        // The tilt of half a radian makes the edges cut through pixels; an upright square could
        // end exactly on pixel borders and show no blend even with samples.
        glm::mat4 Tilted = glm::rotate(glm::mat4(1.0f), 0.5f, glm::vec3(0, 0, 1));
        List.Shapes.push_back(
            MakeShape(EShape::Quad, ESurface::Unlit, glm::scale(Tilted, glm::vec3(1.2f)), glm::vec4(1.0f)));
        List.Passes.push_back(TopView(List));
        const Picture Shot = Draw(List);
        int Between = 0;
        for (int Y = 0; Y < Size; ++Y)
            for (int X = 0; X < Size; ++X)
                if (Distance(Shot.At(X, Y), BackgroundPixel) > 20 && Distance(Shot.At(X, Y), {255, 255, 255, 255}) > 20)
                    ++Between;
        return Between;
    };
    Open(Size, Size, 1);
    EXPECT_EQ(EdgeShades(), 0) << "without samples an edge is hard";
    Open(Size, Size, 4);
    EXPECT_EQ(Renderer->Samples(), 4);
    // The square is 96 pixels on a side, so some 384 pixels of edge leave room above the 100 asked
    // for.
    EXPECT_GT(EdgeShades(), 100) << "with four samples an edge pixel takes a share of each side";
}

TEST_F(GlesRendererTest, TheWindowTakesTheShippedIconAndNamesAFileItCannotDraw)
{
    std::string Error;
    EXPECT_TRUE(Window->SetIcon(std::string(KELVARN_SOURCE_DIR) + "/assets/art/Icon.svg", Error)) << Error;
    // The refusal has to come back with the path in its message, since false alone would not say
    // which file was meant.
    EXPECT_FALSE(Window->SetIcon("/nonexistent/Icon.svg", Error));
    EXPECT_NE(Error.find("/nonexistent/Icon.svg"), std::string::npos) << Error;
}

} // namespace
} // namespace PlatformTest
