/*
 * Enters the flow's components in the engine's type registry, each under the text by which content
 * asks for it. A scene that holds one of them depends on its entry, so this has to run before such
 * a scene is loaded.
 */
#include "game/flow/FlowTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/economy/Stats.h"
#include "game/flow/FakeLoadingRoutine.h"
#include "game/flow/GameInstance.h"
#include "game/flow/config/Configs.h"
#include "game/flow/hints/Hints.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/scene/CameraController.h"
#include "game/flow/scene/Environment.h"
#include "game/flow/scene/EnvironmentVisual.h"
#include "game/flow/scene/KelvarnRateUsController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/AttributeSet.h"

namespace Kelvarn
{

void RegisterFlowTypes()
{
    // The text is a literal apart from the class name. Renaming a class while keeping its text
    // leaves existing content valid; changing the text cuts off content that still uses the old
    // one. A new flow component needs its own line here.
    Engine::ComponentTypes::Register<AttributeSet>("AttributeSet");
    Engine::ComponentTypes::Register<CameraController>("CameraController");
    Engine::ComponentTypes::Register<Configs>("Configs");
    Engine::ComponentTypes::Register<Environment>("Environment");
    Engine::ComponentTypes::Register<EnvironmentVisual>("EnvironmentVisual");
    Engine::ComponentTypes::Register<FakeLoadingRoutine>("FakeLoadingRoutine");
    Engine::ComponentTypes::Register<GameInstance>("GameInstance");
    Engine::ComponentTypes::Register<Hints>("Hints");
    Engine::ComponentTypes::Register<KelvarnRateUsController>("KelvarnRateUsController");
    Engine::ComponentTypes::Register<TheGameMode>("TheGameMode");
    Engine::ComponentTypes::Register<UserController>("UserController");
    // The profile's statistics sit beside it in the scene; nothing else places them.
    Engine::ComponentTypes::Register<Tamblo::Stats>("Stats");
}

} // namespace Kelvarn
