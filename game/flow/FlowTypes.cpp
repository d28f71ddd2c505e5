#include "game/flow/FlowTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "game/flow/scene/CameraController.h"
#include "game/flow/scene/Environment.h"
#include "game/flow/scene/EnvironmentVisual.h"
#include "game/flow/scene/KelvarnRateUsController.h"

namespace Kelvarn
{

void RegisterFlowTypes()
{
    Engine::ComponentTypes::Register<CameraController>("CameraController");
    Engine::ComponentTypes::Register<Environment>("Environment");
    Engine::ComponentTypes::Register<EnvironmentVisual>("EnvironmentVisual");
    Engine::ComponentTypes::Register<KelvarnRateUsController>("KelvarnRateUsController");
}

} // namespace Kelvarn
