#pragma once
// Sits beside the real Camera and carries it to the live virtual camera: its pose and its field of view (for the
// camera's aspect), every frame in the camera phase. When the live camera changes it blends from where the camera is to
// the new one, easing in and out over BlendSeconds of scaled time; the first camera it ever follows is taken at once.
// With no live virtual camera the camera stays as it is.

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
template <class T>
class Fields;
class CameraDirector;

class CameraBrain : public Component
{
public:
    float BlendSeconds = 0.7f;

    static void Describe(Fields<CameraBrain>& InFields);

    /// The virtual camera followed now, or null.
    VirtualCamera* Followed() const { return Current.Get(); }
    bool IsBlending() const { return bBlending; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraDirector;

    void Follow(VirtualCamera* InLive, float InDelta);

    Ref<VirtualCamera> Current;
    bool bFollowedAny = false;
    bool bBlending = false;
    float BlendElapsed = 0.0f;
    CameraPose BlendFrom;
};

} // namespace Engine
