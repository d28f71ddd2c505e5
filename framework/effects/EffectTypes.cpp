/*
 * Ties each effect component class to the name that content uses for it, in one call that
 * registers them all.
 */
#include "framework/effects/EffectTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/effects/CameraBGPlane.h"
#include "framework/effects/CameraToggle.h"
#include "framework/effects/DisableAfterPlay.h"
#include "framework/effects/FPSDisplay.h"
#include "framework/effects/FaceToCamera.h"
#include "framework/effects/IgnoreCollisions2D.h"
#include "framework/effects/Rotate.h"
#include "framework/effects/RotateOnStart.h"

namespace Tamblo
{

// The texts are keys into content, separate from the class names they match. If a class is
// renamed, its text must stay, or content that uses the old name no longer finds it. A new effect
// needs its own line here.
void RegisterEffectTypes()
{
    Engine::ComponentTypes::Register<CameraBGPlane>("CameraBGPlane");
    Engine::ComponentTypes::Register<CameraToggle>("CameraToggle");
    Engine::ComponentTypes::Register<DisableAfterPlay>("DisableAfterPlay");
    Engine::ComponentTypes::Register<FPSDisplay>("FPSDisplay");
    Engine::ComponentTypes::Register<FaceToCamera>("FaceToCamera");
    Engine::ComponentTypes::Register<IgnoreCollisions2D>("IgnoreCollisions2D");
    Engine::ComponentTypes::Register<Rotate>("Rotate");
    Engine::ComponentTypes::Register<RotateOnStart>("RotateOnStart");
}

} // namespace Tamblo
