#pragma once
// A billboard: late in every frame its object is turned to face the same way as the main camera, upright in
// the camera's picture.

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class FaceToCamera : public Engine::Component
{
public:
    Engine::Ref<Engine::Camera> FaceToMe;

    static void Describe(Engine::Fields<FaceToCamera>& InFields);

protected:
    void OnEnable() override;
    void OnLateUpdate(float InDelta) override;
};

} // namespace Tamblo
