/*
 * Drives the Camera on the same object towards whichever virtual camera the director passes in.
 * The director calls Follow once per run, after the virtual cameras have been framed, so the pose
 * read here is this frame's. A change of camera records a starting view, and later calls mix from
 * it to the new camera's current pose.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraDirector.h"
#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <utility>

namespace Engine
{

void CameraBrain::Describe(Fields<CameraBrain>& InFields)
{
    InFields.Add("BlendSeconds", &CameraBrain::BlendSeconds);
}

void CameraBrain::OnEnable()
{
    CameraDirector::Of(GetWorld()).Enlist(*this);
}

void CameraBrain::OnDisable()
{
    if (CameraDirector* Director = GetWorld().Service<CameraDirector>())
        Director->Delist(*this);
}

void CameraBrain::Follow(VirtualCamera* InLive, float InDelta)
{
    Camera* Eye = Owner().Find<Camera>();
    if (!InLive || !Eye)
        return;
    if (Current.Get() != InLive)
    {
        Current = InLive;
        // The exchange returns false on the first follow only, so that one cuts straight to its
        // target. A BlendSeconds of zero also cuts, which keeps the division below from running
        // with it.
        bBlending = std::exchange(bFollowedAny, true) && BlendSeconds > 0.0f;
        BlendElapsed = 0.0f;
        // Taken from the real camera, not from the previous virtual one, so a change in the middle
        // of a blend continues without a jump.
        BlendFrom = {Owner().Position(), Owner().Rotation(), Eye->FieldOfView};
    }
    CameraPose Target = InLive->Pose(Eye->Aspect());
    if (bBlending)
    {
        BlendElapsed += InDelta;
        // 0.35 s into a 0.7 s blend gives 0.5. The cap at 1 stops a long frame from overshooting.
        const float Share = std::min(BlendElapsed / BlendSeconds, 1.0f);
        bBlending = Share < 1.0f;
        Target = CameraPose::Mix(BlendFrom, Target, ApplyEase(EEase::InOutQuad, Share));
    }
    Owner().SetPosition(Target.Position);
    Owner().SetRotation(Target.Rotation);
    Eye->FieldOfView = Target.FieldOfView;
}

} // namespace Engine
