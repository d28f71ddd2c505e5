/*
 * Checks a camera's projection in both directions: world points to pixels, pixels to rays and
 * ground points, and the matrices against both. The fixture aims one camera at the origin in a
 * world where up is -z and screen y grows upwards, and the tests compare against values worked out
 * from that pose. The last test needs no pose and checks which camera a world takes as its main
 * one while cameras are tagged, disabled and deactivated.
 */
#include "engine/camera/Camera.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Engine;

// Compares each component on its own with an absolute tolerance; the checks do not end the test,
// so one call can report all three.
void ExpectNear(const glm::vec3& InActual, const glm::vec3& InExpected, float InTolerance, const char* InWhat)
{
    EXPECT_NEAR(InActual.x, InExpected.x, InTolerance) << InWhat;
    EXPECT_NEAR(InActual.y, InExpected.y, InTolerance) << InWhat;
    EXPECT_NEAR(InActual.z, InExpected.z, InTolerance) << InWhat;
}

/// The board's view: behind the player's side (+y), above the ground (-z), looking at the origin.
class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object& Rig = TheWorld.Create("Camera");
        Rig.SetPosition({0.0f, 12.0f, -10.0f});
        View = &Rig.Add<Camera>();
        // Aimed after the position is set, because the direction runs from the camera to the
        // target: (0, -12, 10) before normalising.
        View->LookAt(glm::vec3(0.0f));
    }

    // Half the picture's height at distance 1, since FieldOfView is the full vertical angle:
    // tan(19°) is about 0.344 for 38 degrees, so at depth 7 the half height is about 2.41.
    float TanHalf() const { return std::tan(glm::radians(View->FieldOfView) / 2.0f); }

    World TheWorld;
    Camera* View = nullptr;
};

TEST_F(CameraTest, IsUprightAndSeesWorldXOnItsRight)
{
    // The tests below build on these defaults: a portrait viewport of 1080 by 1920 puts the centre
    // at (540, 960).
    EXPECT_FLOAT_EQ(View->FieldOfView, 38.0f);
    EXPECT_EQ(View->ViewportSize(), glm::vec2(1080.0f, 1920.0f));
    ExpectNear(View->Forward(), glm::normalize(glm::vec3(0.0f, -12.0f, 10.0f)), 1e-6f, "forward");
    EXPECT_LT(View->Up().z, 0.0f) << "the top of the picture is towards -z";
    ExpectNear(View->Right(), glm::vec3(1.0f, 0.0f, 0.0f), 1e-6f, "right");

    const glm::vec3 Centre = View->WorldToScreen(glm::vec3(0.0f));
    EXPECT_GT(View->WorldToScreen({1.0f, 0.0f, 0.0f}).x, Centre.x);
    EXPECT_GT(View->WorldToScreen({0.0f, 0.0f, -1.0f}).y, Centre.y) << "higher above the ground is higher on screen";
    EXPECT_GT(View->WorldToScreen({0.0f, -3.0f, 0.0f}).y, Centre.y) << "further from the camera is higher on screen";
}

TEST_F(CameraTest, StraightAheadIsTheCentreAndTheFieldOfViewMeetsTheEdges)
{
    const glm::vec3 Eye = View->Owner().Position();
    // Depth is measured along the view direction, and the origin lies right on it, so here it
    // equals the distance: the root of 244, about 15.62.
    const float Depth = std::sqrt(12.0f * 12.0f + 10.0f * 10.0f);
    ExpectNear(View->WorldToScreen(glm::vec3(0.0f)), {540.0f, 960.0f, Depth}, 1e-3f, "centre");
    ExpectNear(View->WorldToViewport(glm::vec3(0.0f)), {0.5f, 0.5f, Depth}, 1e-5f, "viewport centre");

    const float D = 7.0f;
    const glm::vec3 Ahead = Eye + View->Forward() * D;
    const glm::vec3 Up = View->Up() * (D * TanHalf());
    // The half width is the half height times width over height: 2.41 * 0.5625 is about 1.36 at
    // depth 7.
    const glm::vec3 Right = View->Right() * (D * TanHalf() * View->Aspect());
    ExpectNear(View->WorldToScreen(Ahead + Up), {540.0f, 1920.0f, D}, 1e-2f, "top edge");
    ExpectNear(View->WorldToScreen(Ahead - Up), {540.0f, 0.0f, D}, 1e-2f, "bottom edge");
    ExpectNear(View->WorldToScreen(Ahead + Right), {1080.0f, 960.0f, D}, 1e-2f, "right edge");
    ExpectNear(View->WorldToScreen(Ahead - Right - Up), {0.0f, 0.0f, D}, 1e-2f, "bottom left corner");
    EXPECT_LT(View->WorldToScreen(Eye - View->Forward()).z, 0.0f) << "behind the camera the depth is negative";

    View->SetViewportSize({1920.0f, 1080.0f});
    // One side of zero is enough for the call to change nothing; the size set just before stays.
    View->SetViewportSize({0.0f, 1080.0f});
    EXPECT_EQ(View->ViewportSize(), glm::vec2(1920.0f, 1080.0f)) << "an empty size is ignored";
    // The vertical angle stays fixed when the viewport changes, so only the half width grows: 2.41
    // * 1920 / 1080 is about 4.28.
    const glm::vec3 WideRight = View->Right() * (D * TanHalf() * 1920.0f / 1080.0f);
    ExpectNear(View->WorldToScreen(Ahead + WideRight), {1920.0f, 540.0f, D}, 1e-2f, "right edge, landscape");
}

TEST_F(CameraTest, ScreenToGroundToScreenReturnsThePixel)
{
    // The centre, the four corners and two points in between. The camera looks down by about 39.8
    // degrees and half the field is 19, so even the top row still points about 20 degrees below
    // the horizon and meets the ground.
    const glm::vec2 Pixels[] = {{540.0f, 960.0f},   {0.0f, 0.0f},       {1080.0f, 0.0f},  {0.0f, 1920.0f},
                                {1080.0f, 1920.0f}, {123.5f, 1500.25f}, {1000.0f, 300.0f}};
    for (const glm::vec2& Pixel : Pixels)
    {
        const std::optional<glm::vec3> Ground = View->ScreenToGround(Pixel);
        ASSERT_TRUE(Ground) << Pixel.x << "," << Pixel.y;
        EXPECT_EQ(Ground->z, 0.0f);
        const glm::vec3 Back = View->WorldToScreen(*Ground);
        EXPECT_NEAR(Back.x, Pixel.x, 0.05f);
        EXPECT_NEAR(Back.y, Pixel.y, 0.05f);
    }
    ExpectNear(*View->ScreenToGround({540.0f, 960.0f}), glm::vec3(0.0f), 1e-4f, "the centre is where it looks");

    const Ray Centre = View->ScreenToRay({540.0f, 960.0f});
    EXPECT_NEAR(glm::length(Centre.Direction), 1.0f, 1e-6f);
    // The z of a screen point is its depth along the view direction, so the ray's origin has the
    // near distance there whichever pixel it belongs to.
    EXPECT_NEAR(View->WorldToScreen(Centre.Origin).z, View->NearPlane, 1e-5f) << "rays start on the near plane";
}

TEST_F(CameraTest, RaysAboveTheHorizonMissTheGround)
{
    // One unit above the ground and looking level along -y, so the middle row of pixels is the
    // horizon.
    View->Owner().SetPosition({0.0f, 10.0f, -1.0f});
    View->LookAt({0.0f, 0.0f, -1.0f});
    EXPECT_FALSE(View->ScreenToGround({540.0f, 1900.0f}));
    EXPECT_FALSE(View->ScreenToGround({540.0f, 960.0f})) << "level with the horizon";
    // This row points down by 950 / 960 * 0.344, about 0.341 per unit ahead; from one unit up that
    // meets the ground about 2.9 units away, near y = 7.1.
    const std::optional<glm::vec3> Below = View->ScreenToGround({540.0f, 10.0f});
    ASSERT_TRUE(Below);
    EXPECT_LT(Below->y, 10.0f);
}

TEST_F(CameraTest, MatricesAgreeWithTheProjection)
{
    const glm::mat4 ViewProjection = View->ProjectionMatrix() * View->ViewMatrix();
    const glm::mat4 ToScreen = View->WorldToScreenMatrix();
    for (const glm::vec3& Point : {glm::vec3(0.0f), glm::vec3(3.0f, -4.0f, 0.0f), glm::vec3(-6.0f, 5.0f, -2.0f)})
    {
        // The matrix leaves the depth in w, so x and y are pixels only after the division.
        const glm::vec4 Scaled = ToScreen * glm::vec4(Point, 1.0f);
        ExpectNear({Scaled.x / Scaled.w, Scaled.y / Scaled.w, Scaled.w}, View->WorldToScreen(Point), 1e-2f,
                   "the screen matrix");
        const glm::vec4 Clip = ViewProjection * glm::vec4(Point, 1.0f);
        const glm::vec3 Viewport = View->WorldToViewport(Point);
        // Clip space runs from -1 to 1 where the viewport runs from 0 to 1: a viewport x of 0.75
        // is 0.5 in clip space.
        EXPECT_NEAR(Clip.x / Clip.w, Viewport.x * 2.0f - 1.0f, 1e-4f);
        EXPECT_NEAR(Clip.y / Clip.w, Viewport.y * 2.0f - 1.0f, 1e-4f);
        EXPECT_NEAR(Clip.w, Viewport.z, 1e-4f) << "clip w is the depth";
        // The way back needs the depth in z; a pixel without it only gives a ray.
        ExpectNear(View->ScreenToWorld(View->WorldToScreen(Point)), Point, 1e-3f, "screen to world at depth");
    }
    const glm::vec4 Near = ViewProjection * glm::vec4(View->ScreenToRay({200.0f, 700.0f}).Origin, 1.0f);
    // The projection maps the near plane to -1, the lower end of a depth range from -1 to 1.
    EXPECT_NEAR(Near.z / Near.w, -1.0f, 1e-3f);
}

TEST(CameraMainTest, TaggedEnabledFirstThenAnyEnabled)
{
    World TheWorld;
    EXPECT_EQ(Camera::Main(TheWorld), nullptr);

    Camera& Plain = TheWorld.Create("Plain").Add<Camera>();
    Object& TaggedOff = TheWorld.Create("TaggedOff");
    TaggedOff.Tags.push_back(std::string(Camera::MainTag));
    // Tagged but disabled, so the untagged camera still wins.
    TaggedOff.Add<Camera>().SetEnabled(false);
    EXPECT_EQ(Camera::Main(TheWorld), &Plain);

    Object& Tagged = TheWorld.Create("Tagged");
    Tagged.Tags.push_back(std::string(Camera::MainTag));
    Camera& Main = Tagged.Add<Camera>();
    // The tag outranks creation order: Plain is older and enabled, yet is passed over.
    EXPECT_EQ(Camera::Main(TheWorld), &Main);

    // An inactive object rules its camera out just as disabling the component does.
    Tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(TheWorld), &Plain);
    Plain.SetEnabled(false);
    // Three cameras still exist, but none of them is both enabled and on an active object.
    EXPECT_EQ(Camera::Main(TheWorld), nullptr);
}

} // namespace
