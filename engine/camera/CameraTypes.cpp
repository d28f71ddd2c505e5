#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine
{

void RegisterCameraTypes()
{
    // The camera is placed by its object's transform and keeps its lens defaults.
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<CameraBrain>("CameraBrain");
    ComponentTypes::Register<VirtualCamera>("VirtualCamera");
    ComponentTypes::Register<CameraTargetGroup>("CameraTargetGroup");
}

} // namespace Engine
