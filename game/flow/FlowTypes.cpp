#include "game/flow/FlowTypes.h"

#include "engine/scene/ComponentTypes.h"

namespace Kelvarn
{

void RegisterFlowTypes()
{
}

} // namespace Kelvarn
