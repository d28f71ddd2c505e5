/*
 * Checks how virtual cameras drive the real one, frame by frame in a headless world. The fixture
 * makes the real camera with its brain; a test adds rigs and, for framing, group members, steps
 * the world, and reads the outcome mostly from the real camera: its position, direction, field of
 * view, or where points land in its viewport. Choice by priority comes first, then blending and
 * the lens, then the framing of target groups. A change to a priority, a member or a rig is
 * followed by a step before its effect on the picture is checked.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60.0f;

/// Point InIndex of InCount spread evenly over a sphere along a spiral.
glm::vec3 SpherePoint(const glm::vec3& InCentre, float InRadius, int InIndex, int InCount)
{
    // Z runs from just under 1 to just above -1, as the added half keeps it off both poles: with
    // 400 points the first has Z = 0.9975. The root below therefore has a positive argument for
    // any index from 0 to InCount - 1.
    const float Z = 1.0f - 2.0f * (static_cast<float>(InIndex) + 0.5f) / static_cast<float>(InCount);
    const float Ring = std::sqrt(1.0f - Z * Z);
    const float Turn = static_cast<float>(InIndex) * 2.39996323f;
    return InCentre + InRadius * glm::vec3(Ring * std::cos(Turn), Ring * std::sin(Turn), Z);
}

void ExpectNear(const glm::vec3& InActual, const glm::vec3& InExpected, float InTolerance, const std::string& InWhat)
{
    EXPECT_NEAR(InActual.x, InExpected.x, InTolerance) << InWhat;
    EXPECT_NEAR(InActual.y, InExpected.y, InTolerance) << InWhat;
    EXPECT_NEAR(InActual.z, InExpected.z, InTolerance) << InWhat;
}

/// Turns InObject to look along InDirection with the picture upright (its top towards -z).
void LookUpright(Object& InObject, const glm::vec3& InDirection)
{
    // InDirection must not be zero or parallel to the z axis, or normalising a zero vector spoils
    // the rotation.
    const glm::vec3 Forward = glm::normalize(InDirection);
    const glm::vec3 Right = glm::normalize(glm::cross(Forward, glm::vec3(0.0f, 0.0f, -1.0f)));
    const glm::vec3 Up = glm::cross(Right, Forward);
    // The columns are the object's own x, y and z axes, so its y axis becomes the viewing
    // direction, which the tests read back as AxisY. Right and Up are both negated to keep the
    // matrix a proper rotation without mirroring. Looking along (0, 1, 0) gives Right (-1, 0, 0)
    // and Up (0, 0, -1), hence the identity.
    InObject.SetRotation(glm::quat_cast(glm::mat3(-Right, Forward, -Up)));
}

/// The real camera with its brain, and virtual cameras on the +y side looking down at the ground.
class VirtualCameraTest : public ::testing::Test
{
protected:
    VirtualCameraTest()
    {
        Object& Eye = TheWorld.Create("MainCamera");
        Eye.Tags.emplace_back(Camera::MainTag);
        Real = &Eye.Add<Camera>();
        Brain = &Eye.Add<CameraBrain>();
        // The blend tests count on this length: 30 steps of Frame make a whole blend, 15 make half
        // of one.
        Brain->BlendSeconds = 0.5f;
    }

    // The order of calls matters to a test, since cameras of equal priority are told apart by
    // which was enabled or given its priority last.
    VirtualCamera& AddCamera(const std::string& InName, int InPriority, glm::vec3 InPosition,
                             glm::vec3 InLookAt = glm::vec3(0.0f))
    {
        Object& Rig = TheWorld.Create(InName);
        Rig.SetPosition(InPosition);
        LookUpright(Rig, InLookAt - InPosition);
        VirtualCamera& Made = Rig.Add<VirtualCamera>();
        Made.SetPriority(InPriority);
        return Made;
    }

    // Takes the radius before the weight, while the group's own AddMember takes the weight first.
    Object& AddMember(CameraTargetGroup& InGroup, const std::string& InName, glm::vec3 InPosition, float InRadius,
                      float InWeight = 1.0f)
    {
        Object& Unit = TheWorld.Create(InName);
        Unit.SetPosition(InPosition);
        InGroup.AddMember(Unit, InWeight, InRadius);
        return Unit;
    }

    void Run(float InSeconds)
    {
        // The small margin stops rounding in the summed T from adding a step: Run(0.25f) makes 15
        // steps, the last at T of about 0.233, and ends when T is about 0.25.
        for (float T = 0.0f; T < InSeconds - 1e-4f; T += Frame)
            TheWorld.Step(Frame);
    }

    glm::vec3 RealPosition() const { return Real->Owner().Position(); }

    /// How far the sphere's farthest point reaches from the picture's centre, in halves of the picture: 1 is
    /// the edge. Points all over the sphere are projected through the real camera.
    float Reach(const glm::vec3& InCentre, float InRadius) const
    {
        // Viewport coordinates run from 0 to 1 with the centre at 0.5, so a point at x = 0.9
        // reaches 0.8 and one at 1.1 reaches 1.2, outside the picture. The larger of the two axes
        // counts. The points are samples, so the result can fall slightly short of the sphere's
        // true extent, and callers allow for that.
        float Most = 0.0f;
        constexpr int Count = 2000;
        for (int I = 0; I < Count; ++I)
        {
            const glm::vec3 Point = SpherePoint(InCentre, InRadius, I, Count);
            const glm::vec3 Seen = Real->WorldToViewport(Point);
            EXPECT_GT(Seen.z, 0.0f) << "in front of the camera";
            Most = std::max({Most, std::abs(Seen.x - 0.5f) * 2.0f, std::abs(Seen.y - 0.5f) * 2.0f});
        }
        return Most;
    }

    World TheWorld;
    Camera* Real = nullptr;
    CameraBrain* Brain = nullptr;
};

TEST_F(VirtualCameraTest, TheHighestPriorityIsLiveAndATieGoesToTheLatest)
{
    VirtualCamera& Board = AddCamera("Board", 10, {0.0f, 20.0f, -16.0f});
    VirtualCamera& Arena = AddCamera("Arena", 10, {0.0f, 10.0f, -30.0f}, {0.0f, -15.0f, 0.0f});
    TheWorld.Step(Frame);
    EXPECT_TRUE(Arena.IsLive()) << "enabled last";
    EXPECT_FALSE(Board.IsLive());

    Board.SetPriority(11);
    TheWorld.Step(Frame);
    EXPECT_TRUE(Board.IsLive());

    Arena.SetPriority(11);
    TheWorld.Step(Frame);
    EXPECT_TRUE(Arena.IsLive()) << "given its priority last";

    Arena.SetPriority(11);
    // Switching the object off and on makes Board the latest to be enabled, which turns the tie at
    // 11 its way although its priority has not changed.
    Board.Owner().SetActive(false);
    Board.Owner().SetActive(true);
    TheWorld.Step(Frame);
    EXPECT_TRUE(Board.IsLive()) << "enabled again last; setting the same priority changes nothing";

    Board.SetEnabled(false);
    TheWorld.Step(Frame);
    EXPECT_TRUE(Arena.IsLive()) << "a disabled camera stands down";
    // Board is still disabled, so without Arena no candidate is left and the brain follows
    // nothing.
    Arena.Owner().Destroy();
    TheWorld.Step(Frame);
    EXPECT_FALSE(Board.IsLive());
    EXPECT_EQ(Brain->Followed(), nullptr);
}

TEST_F(VirtualCameraTest, TheBrainCutsToItsFirstCameraAndBlendsToTheNextOnScaledTime)
{
    VirtualCamera& Board = AddCamera("Board", 100, {0.0f, 20.0f, -16.0f});
    Board.FieldOfView = 38.0f;
    VirtualCamera& Arena = AddCamera("Arena", 0, {0.0f, 10.0f, -30.0f}, {0.0f, -15.0f, 0.0f});
    Arena.FieldOfView = 50.0f;

    TheWorld.Step(Frame);
    EXPECT_EQ(Brain->Followed(), &Board);
    EXPECT_FALSE(Brain->IsBlending());
    ExpectNear(RealPosition(), Board.Owner().Position(), 1e-5f, "the first camera is taken at once");
    ExpectNear(Real->Forward(), Board.Owner().AxisY(), 1e-5f, "and its direction");

    // Both priorities change before the next step, so the brain sees a single switch from Board to
    // Arena.
    Board.SetPriority(0);
    Arena.SetPriority(100);
    TheWorld.SetTimeScale(0.0f);
    // Sixty steps at a time scale of 0 would be twice the blend's length if it ran on unscaled
    // time.
    Run(1.0f);
    ExpectNear(RealPosition(), Board.Owner().Position(), 1e-5f, "a blend stands still with the game's time");

    TheWorld.SetTimeScale(1.0f);
    Run(0.25f);
    EXPECT_TRUE(Brain->IsBlending());
    // Halfway is (0, 15, -23), and the field of view is midway between 38 and 50, which is 44. Any
    // easing that is symmetric about its middle passes here, so the curve itself is not pinned
    // down.
    const glm::vec3 Halfway = (Board.Owner().Position() + Arena.Owner().Position()) * 0.5f;
    ExpectNear(RealPosition(), Halfway, 0.05f, "half the blend's time is half the way, eased both ends");
    EXPECT_NEAR(Real->FieldOfView, 44.0f, 0.1f);

    Run(0.25f);
    EXPECT_FALSE(Brain->IsBlending());
    ExpectNear(RealPosition(), Arena.Owner().Position(), 1e-4f, "the blend ends on the new camera");
    ExpectNear(Real->Forward(), Arena.Owner().AxisY(), 1e-4f, "turned as it is");
    EXPECT_FLOAT_EQ(Real->FieldOfView, 50.0f);

    // With the blend over, a move of the live rig reaches the real camera within one step and with
    // no easing.
    Arena.Owner().SetPosition({2.0f, 12.0f, -28.0f});
    TheWorld.Step(Frame);
    ExpectNear(RealPosition(), {2.0f, 12.0f, -28.0f}, 1e-5f, "the live camera is followed as it moves");
}

TEST_F(VirtualCameraTest, TheLensKeepsItsWidthOnPicturesNarrowerThanItsFit)
{
    VirtualCamera& Board = AddCamera("Board", 100, {0.0f, 20.0f, -16.0f});
    Board.FieldOfView = 38.0f;
    Board.FitAspect = 1080.0f / 1920.0f;
    // The tangent of half the vertical field of view. Half extents of the picture scale with
    // tangents and not with angles, so the expected values below are worked out in tangents.
    const float TanHalf = std::tan(glm::radians(19.0f));
    struct Case
    {
        glm::vec2 Pixels;
        float TanHalfWidth;
        float TanHalfHeight;
    };
    // The fit aspect is 0.5625. At 1080x2520 the picture is narrower, so the width is held and the
    // height tangent grows by 2520 / 1920 = 1.3125, from about 0.344 to 0.452, a field of view
    // near 48.6 degrees. At 1440x1920 it is wider, so the height is held and the width grows.
    const Case Cases[] = {
        {{1080.0f, 1920.0f}, TanHalf * 1080.0f / 1920.0f, TanHalf},
        {{1080.0f, 2520.0f}, TanHalf * 1080.0f / 1920.0f, TanHalf * 2520.0f / 1920.0f},
        {{1440.0f, 1920.0f}, TanHalf * 1440.0f / 1920.0f, TanHalf},
    };
    for (const Case& C : Cases)
    {
        Real->SetViewportSize(C.Pixels);
        TheWorld.Step(Frame);
        const std::string Size =
            std::to_string(static_cast<int>(C.Pixels.x)) + "x" + std::to_string(static_cast<int>(C.Pixels.y));
        const float TanHeight = std::tan(glm::radians(Real->FieldOfView) * 0.5f);
        EXPECT_NEAR(TanHeight, C.TanHalfHeight, 1e-5f) << Size;
        // Tangent of half the height times the aspect gives the tangent of half the width.
        EXPECT_NEAR(TanHeight * Real->Aspect(), C.TanHalfWidth, 1e-5f) << Size;
    }
}

TEST_F(VirtualCameraTest, ASwitchMidBlendStartsFromWhereTheCameraIs)
{
    VirtualCamera& Board = AddCamera("Board", 100, {0.0f, 20.0f, -16.0f});
    VirtualCamera& Arena = AddCamera("Arena", 0, {0.0f, 10.0f, -30.0f}, {0.0f, -15.0f, 0.0f});
    TheWorld.Step(Frame);
    Arena.SetPriority(200);
    // Twelve steps, 0.2 of the 0.5 seconds, leave the camera between the two rigs, which stand
    // about 17.2 units apart; a restart from either rig would show as a jump.
    Run(0.2f);
    const glm::vec3 Between = RealPosition();
    Board.SetPriority(300);
    TheWorld.Step(Frame);
    EXPECT_LT(glm::distance(RealPosition(), Between), 0.1f) << "no jump back to the board's view";
    // Together with the step above this makes 31 steps, enough for a full new blend of 30.
    Run(0.5f);
    ExpectNear(RealPosition(), Board.Owner().Position(), 1e-4f, "back on the board");
}

TEST_F(VirtualCameraTest, AGroupIsFramedSoThatEveryCircleIsInsideThePicture)
{
    Object& GroupObject = TheWorld.Create("Group");
    CameraTargetGroup& Group = GroupObject.Add<CameraTargetGroup>();
    VirtualCamera& Arena = AddCamera("Arena", 100, {0.0f, 14.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
    Arena.TargetGroup = &Group;
    // Taken before the first step, because framing moves the rig itself and the test must compare
    // with the direction it was given.
    const glm::vec3 Direction = Arena.Owner().AxisY();

    struct Case
    {
        glm::vec3 Position;
        float Radius;
    };
    const Case Members[] = {{{-6.0f, 4.0f, 0.0f}, 2.0f}, {{5.0f, 2.0f, 0.0f}, 2.0f}, {{0.0f, -18.0f, 0.0f}, 3.0f}};
    for (std::size_t I = 0; I < std::size(Members); ++I)
        AddMember(Group, "Unit" + std::to_string(I), Members[I].Position, Members[I].Radius);

    TheWorld.Step(Frame);
    float Widest = 0.0f;
    for (const Case& Member : Members)
    {
        const float Reached = Reach(Member.Position, Member.Radius);
        // The two bounds work as a pair: no circle may leave the picture, and the widest must come
        // within 1 percent of its edge, so a camera standing needlessly far back fails too.
        EXPECT_LE(Reached, 1.0f + 1e-3f) << "inside the picture";
        Widest = std::max(Widest, Reached);
    }
    EXPECT_GT(Widest, 0.99f) << "and no farther back than that";
    ExpectNear(Real->Forward(), Direction, 1e-5f, "the direction is kept");
    const glm::vec3 Centre = *Group.Centre();
    // With equal weights the mean is (-6 + 5 + 0) / 3 = -1/3 in x and (4 + 2 - 18) / 3 = -4 in y;
    // the larger radius of the third member does not pull it.
    ExpectNear(Centre, glm::vec3(-1.0f / 3.0f, -4.0f, 0.0f), 1e-4f, "the centre is the members' mean");
    const glm::vec3 Seen = Real->WorldToViewport(Centre);
    EXPECT_NEAR(Seen.x, 0.5f, 1e-4f) << "aimed at the centre";
    EXPECT_NEAR(Seen.y, 0.5f, 1e-4f);
}

TEST_F(VirtualCameraTest, AFramedGroupKeepsClearOfTheInsetsAtTheTopAndBottom)
{
    Object& GroupObject = TheWorld.Create("Group");
    CameraTargetGroup& Group = GroupObject.Add<CameraTargetGroup>();
    VirtualCamera& Arena = AddCamera("Arena", 100, {0.0f, 14.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
    Arena.TargetGroup = &Group;
    // Insets are shares of the picture's height and viewport y grows upwards, so the free band
    // runs from 0.1 to 1 - 0.2 = 0.8.
    Arena.InsetTop = 0.2f;
    Arena.InsetBottom = 0.1f;
    const glm::vec3 Members[] = {{-3.0f, 6.0f, 0.0f}, {4.0f, 2.0f, 0.0f}, {0.0f, -20.0f, 0.0f}};
    for (std::size_t I = 0; I < std::size(Members); ++I)
        AddMember(Group, "Unit" + std::to_string(I), Members[I], 1.5f);
    TheWorld.Step(Frame);

    float Lowest = 1.0f;
    float Highest = 0.0f;
    for (const glm::vec3& Member : Members)
        for (int I = 0; I < 400; ++I)
        {
            const float Y = Real->WorldToViewport(SpherePoint(Member, 1.5f, I, 400)).y;
            Lowest = std::min(Lowest, Y);
            Highest = std::max(Highest, Y);
        }
    EXPECT_GE(Lowest, 0.1f - 1e-3f);
    EXPECT_LE(Highest, 0.8f + 1e-3f);
    // One edge is enough, since the camera stops backing away as soon as the tightest limit is
    // met. The wider tolerance allows for the 400 sampled points missing the true extreme.
    EXPECT_TRUE(std::abs(Lowest - 0.1f) < 2e-3f || std::abs(Highest - 0.8f) < 2e-3f) << "and no farther back";
}

TEST_F(VirtualCameraTest, AFramingCameraComesNoNearerThanItsLeast)
{
    Object& GroupObject = TheWorld.Create("Group");
    CameraTargetGroup& Group = GroupObject.Add<CameraTargetGroup>();
    VirtualCamera& Arena = AddCamera("Arena", 100, {0.0f, 14.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
    Arena.TargetGroup = &Group;
    Arena.MinDistance = 30.0f;
    AddMember(Group, "Last", {2.0f, -3.0f, 0.0f}, 1.0f);
    TheWorld.Step(Frame);
    // The least distance is measured to the group's centre, here the lone member's position, and
    // not to the rim of its circle.
    EXPECT_NEAR(glm::distance(RealPosition(), glm::vec3(2.0f, -3.0f, 0.0f)), 30.0f, 1e-3f);
    const glm::vec3 Seen = Real->WorldToViewport({2.0f, -3.0f, 0.0f});
    EXPECT_NEAR(Seen.x, 0.5f, 1e-4f) << "still aimed at it";
    EXPECT_NEAR(Seen.y, 0.5f, 1e-4f);
}

TEST_F(VirtualCameraTest, FramingFollowsTheGroupSmoothlyAndDropsWhatIsGone)
{
    Object& GroupObject = TheWorld.Create("Group");
    CameraTargetGroup& Group = GroupObject.Add<CameraTargetGroup>();
    VirtualCamera& Arena = AddCamera("Arena", 100, {0.0f, 14.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
    Arena.TargetGroup = &Group;
    Arena.Damping = 0.3f;
    const glm::vec3 Start = Arena.Owner().Position();

    TheWorld.Step(Frame);
    ExpectNear(Arena.Owner().Position(), Start, 1e-6f, "nothing to frame: it stays");

    AddMember(Group, "Near", {0.0f, 0.0f, 0.0f}, 2.0f);
    Object& Far = AddMember(Group, "Far", {0.0f, -20.0f, 0.0f}, 2.0f);
    // The last two arguments are a radius of 2 and a weight of 0. With a weight of 1 the centre
    // would shift to x = 4/3; as it is, it stays at (0, -10, 0), midway between Near and Far.
    Object& Heavy = AddMember(Group, "Heavy", {4.0f, 0.0f, 0.0f}, 2.0f, 0.0f);
    TheWorld.Step(Frame);
    const glm::vec3 Wide = Arena.Owner().Position();
    // Damping is 0.3 already, yet it does not slow the first framing after the group was empty.
    EXPECT_LE(Reach(Far.Position(), 2.0f), 1.0f + 1e-3f) << "a group that had nothing is framed at once";
    EXPECT_NEAR(Real->WorldToViewport({0.0f, -10.0f, 0.0f}).x, 0.5f, 1e-4f) << "a weight of 0 pulls nothing";
    EXPECT_TRUE(Group.HasMember(Heavy));

    Far.Destroy();
    TheWorld.Step(Frame);
    EXPECT_EQ(Group.Members().size(), 2u) << "a destroyed member is dropped";
    // One circle: the portrait picture's narrow width decides how far back.
    const float HalfWidth = std::atan(std::tan(glm::radians(19.0f)) * Real->Aspect());
    // A circle of radius 2 touches the sides of the view at a distance of 2 / sin(half width).
    // With an aspect of 0.5625 the half width is about 11 degrees and the distance about 10.5.
    // Heavy, at weight 0, counts neither for the centre nor for this distance.
    const glm::vec3 Close = *Group.Centre() - Arena.Owner().AxisY() * 2.0f / std::sin(HalfWidth);
    Run(0.1f);
    const float Moved = glm::distance(Arena.Owner().Position(), Wide);
    EXPECT_GT(Moved, 1.0f) << "on its way in";
    EXPECT_LT(Moved, glm::distance(Close, Wide) * 0.5f) << "but not there at once";
    Run(3.0f);
    ExpectNear(Arena.Owner().Position(), Close, 0.01f, "settled on the one member left");

    // Heavy is switched off before it gets a weight of 1, so no step sees it active with that
    // weight. If it counted, the centre would move from (0, 0, 0) to (2, 0, 0).
    Heavy.SetActive(false);
    Group.AddMember(Heavy, 1.0f, 2.0f);
    Run(1.0f);
    ExpectNear(Arena.Owner().Position(), Close, 0.01f, "an inactive member is not framed");
    EXPECT_TRUE(Group.HasMember(Heavy)) << "but kept";

    const glm::vec3 Last = Arena.Owner().Position();
    Group.Clear();
    Run(1.0f);
    EXPECT_TRUE(Group.IsEmpty());
    ExpectNear(Arena.Owner().Position(), Last, 1e-6f, "emptied: it stays where it was");
}

} // namespace
