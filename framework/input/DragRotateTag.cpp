/*
 * Turns pointer motion into rotation of HeroVisual through a small state machine. The pointer
 * handlers only record whether a press counts and where it began; the work is done in OnUpdate,
 * where CheckHold derives this frame's DeltaPos and Turn applies it. bPointerDown lasts while an
 * accepted press is held, bMoved from the moment the drag passes the threshold, and bRaycastHit
 * outlives the release so that the inertia can go on.
 */
#include "framework/input/DragRotateTag.h"

#include "engine/core/JsonFields.h"
#include "engine/input/Pointer.h"
#include "engine/scene/World.h"
#include "engine/visual/ModelRig.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace Tamblo
{
namespace
{
constexpr float FastRotationWindow = 2.0f;
constexpr float Inertia = 0.9f;

bool IsZero(const glm::vec3& InVector)
{
    return glm::dot(InVector, InVector) < 1e-10f;
}

/// Equal to zero as the engine's approximate float comparison has it: within a relative hair of it.
bool ApproximatelyZero(float InValue)
{
    // The limit is about 1e-37, so a decaying turn is cut off only once it is far too small to
    // see.
    return std::abs(InValue) < 8.0f * std::numeric_limits<float>::min();
}
} // namespace

void DragRotateTag::Describe(Engine::Fields<DragRotateTag>& InFields)
{
    InFields.Add("Cam", &DragRotateTag::Cam)
        .Add("HeroVisual", &DragRotateTag::HeroVisual)
        .Add("RotationAxis", &DragRotateTag::RotationAxis)
        .Add("bUseCanvasRaycater", &DragRotateTag::bUseCanvasRaycater)
        .Add("ROTATE_THRESHOLD", &DragRotateTag::ROTATE_THRESHOLD)
        .Add("RotationSpeed", &DragRotateTag::RotationSpeed)
        .Add("FastRotationThreshold", &DragRotateTag::FastRotationThreshold);
}

void DragRotateTag::OnCreate()
{
    Cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetWorld()));
}

void DragRotateTag::SetHeroVisual(Engine::Object* InVisual)
{
    HeroVisual = Engine::Ref<Engine::Object>(InVisual);
    // Covers the case where the world had no main camera yet when OnCreate ran.
    if (!Cam)
        Cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetWorld()));
}

glm::vec3 DragRotateTag::PointerWorldPoint() const
{
    const Engine::Pointer* Mouse = GetWorld().Service<Engine::Pointer>();
    const Engine::Camera* Eye = Cam.Get();
    // Without a pointer or a camera the point is the origin.
    if (!Mouse || !Eye)
        return glm::vec3(0.0f);
    const glm::vec2 Pixel = Mouse->Current().Position;
    glm::vec3 Point = Eye->ScreenToWorld(glm::vec3(Pixel, 10.0f));
    Point.z = 0.0f;
    return Point;
}

bool DragRotateTag::PressHitsVisual(const Engine::PointerEvent& InEvent) const
{
    if (bUseCanvasRaycater)
        return true;
    const Engine::Pointer* Mouse = GetWorld().Service<Engine::Pointer>();
    if (!Mouse || !HeroVisual)
        return false;
    const std::optional<Engine::PointerHit> Hit = Mouse->RaycastWorld(InEvent.Position);
    return Hit && Hit->Target && Hit->Target.Get() == HeroVisual.Get();
}

void DragRotateTag::OnPointerDown(const Engine::PointerEvent& InEvent)
{
    // A press that misses leaves bRaycastHit false, which also makes Turn drop what is left of an
    // earlier spin.
    bRaycastHit = PressHitsVisual(InEvent);
    if (bRaycastHit)
        bPointerDown = true;
    // Zero marks that no sample has been taken yet; clearing both values also stops the old
    // inertia at the press.
    PrevMousePos = glm::vec3(0.0f);
    DeltaPos = glm::vec3(0.0f);
    ClickPos = PointerWorldPoint();
}

void DragRotateTag::OnPointerUp(const Engine::PointerEvent& /*InEvent*/)
{
    // bPointerDown is set only by a press that counted, so a release after a miss is no tap.
    if (!bMoved && bPointerDown)
        OnPointerUpEvent.Raise();
    bPointerDown = false;
}

void DragRotateTag::OnUpdate(float /*InDelta*/)
{
    // CheckHold must come first: Turn uses the DeltaPos it has just computed or decayed.
    CheckHold();
    Turn();
}

void DragRotateTag::CheckHold()
{
    if (!bPointerDown)
    {
        bMoved = false;
        // Only x decays because only x turns the model: 10 becomes 9, then 8.1.
        DeltaPos.x *= Inertia;
        return;
    }
    const glm::vec3 Point = PointerWorldPoint();
    // The first held frame only records the point. A difference taken from the zero marker would
    // make the model jump.
    if (IsZero(PrevMousePos))
    {
        PrevMousePos = glm::vec3(Point.x, Point.y, 0.0f);
        return;
    }
    // Previous minus current, so moving 0.3 units towards +x at a speed of 10 gives -0.3 * 10 / 3
    // = -1 degree.
    DeltaPos = glm::vec3((PrevMousePos.x - Point.x) * RotationSpeed / 3.0f,
                         (PrevMousePos.y - Point.y) * RotationSpeed / 3.0f, 0.0f);
    PrevMousePos = glm::vec3(Point.x, Point.y, 0.0f);
    if (bMoved)
        return;
    const glm::vec3 Off = Point - ClickPos;
    const float Distance = glm::dot(Off, Off);
    // Called before LastRotationTime is renewed, so the window is measured from the start of the
    // previous drag.
    CountFastRotation(Distance);
    // Both sides are squared lengths: with a threshold of 1, a pull of 0.8 units (0.64) is still a
    // tap and one of 1.2 (1.44) is a drag. Until then DeltaPos is cleared, so the model stays
    // still.
    bMoved = Distance > ROTATE_THRESHOLD;
    if (bMoved)
        LastRotationTime = static_cast<float>(GetWorld().Time().SinceSceneLoad());
    else
        DeltaPos = glm::vec3(0.0f);
}

void DragRotateTag::CountFastRotation(float InDistance)
{
    const float Now = static_cast<float>(GetWorld().Time().SinceSceneLoad());
    if (Now - LastRotationTime > FastRotationWindow)
    {
        CummulativeDeltaPosX = 0.0f;
        return;
    }
    // InDistance is the squared distance from the press, added once per held frame until the drag
    // begins, not the length of the path.
    CummulativeDeltaPosX += InDistance;
    if (CummulativeDeltaPosX < FastRotationThreshold)
        return;
    EventOnFastRotation.Raise();
    CummulativeDeltaPosX = 0.0f;
}

void DragRotateTag::Turn()
{
    Engine::Object* Visual = HeroVisual.Get();
    if (!bRaycastHit || !Visual || ApproximatelyZero(DeltaPos.x))
    {
        DeltaPos = glm::vec3(0.0f);
        return;
    }
    // Multiplied on the right, so RotationAxis is an axis of the model itself.
    Visual->LocalRotation = Visual->LocalRotation * Engine::EulerDegrees(DeltaPos.x * RotationAxis);
}

} // namespace Tamblo
