/*
 * Finds the object's own camera on creation and, at start, sets the object active only if that is
 * the main camera.
 */
#include "framework/effects/CameraToggle.h"

#include "engine/scene/Object.h"

namespace Tamblo
{

void CameraToggle::OnCreate()
{
    CamComp = Engine::Ref<Engine::Camera>(Owner().Find<Engine::Camera>());
}

void CameraToggle::OnStart()
{
    // Main is checked for null first, or two missing cameras would compare as equal.
    const Engine::Camera* Main = Engine::Camera::Main(GetWorld());
    Owner().SetActive(Main && Main == CamComp.Get());
}

} // namespace Tamblo
