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
    if (!InLive)
        return;
    if (Current.Get() != InLive)
    {
        Current = InLive;
        bBlending = std::exchange(bFollowedAny, true) && BlendSeconds > 0.0f;
        BlendElapsed = 0.0f;
        BlendFrom = CurrentPose();
    }
    CameraPose Target = InLive->Pose();
    if (bBlending)
    {
        BlendElapsed += InDelta;
        const float Share = std::min(BlendElapsed / BlendSeconds, 1.0f);
        bBlending = Share < 1.0f;
        Target = CameraPose::Mix(BlendFrom, Target, ApplyEase(EEase::InOutQuad, Share));
    }
    Apply(Target);
}

CameraPose CameraBrain::CurrentPose() const
{
    const Camera* Eye = Owner().Find<Camera>();
    return {Owner().Position(), Owner().Rotation(), Eye ? Eye->FieldOfView : 38.0f};
}

void CameraBrain::Apply(const CameraPose& InPose)
{
    Owner().SetPosition(InPose.Position);
    Owner().SetRotation(InPose.Rotation);
    if (Camera* Eye = Owner().Find<Camera>())
        Eye->FieldOfView = InPose.FieldOfView;
}

} // namespace Engine
