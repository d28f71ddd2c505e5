#pragma once
// Keeps its object only under the main camera: a second camera placed for another screen switches itself off
// unless it is the one the world looks through.

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"

namespace Tamblo
{

class CameraToggle : public Engine::Component
{
public:
    Engine::Ref<Engine::Camera> CamComp;

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace Tamblo
