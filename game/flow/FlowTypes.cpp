#include "game/flow/FlowTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "game/flow/config/Configs.h"
#include "game/flow/unit/AttributeSet.h"

namespace Kelvarn
{

void RegisterFlowTypes()
{
    Engine::ComponentTypes::Register<AttributeSet>("AttributeSet");
    Engine::ComponentTypes::Register<Configs>("Configs");
}

} // namespace Kelvarn
