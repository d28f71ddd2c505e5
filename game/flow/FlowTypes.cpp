#include "game/flow/FlowTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{

void RegisterFlowTypes()
{
    Engine::ComponentTypes::Register<TheGameMode>("TheGameMode");
    Engine::ComponentTypes::Register<UserController>("UserController");
}

} // namespace Kelvarn
