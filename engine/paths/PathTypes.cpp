/*
 * Pairs each path-finding component class with a string name; changing a string changes the name
 * that content files must use.
 */
#include "engine/paths/PathTypes.h"

#include "engine/paths/GridObstacle.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathGrid.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine
{

void RegisterPathTypes()
{
    ComponentTypes::Register<PathGrid>("PathGrid");
    ComponentTypes::Register<GridObstacle>("GridObstacle");
    ComponentTypes::Register<PathFollower>("PathFollower");
}

} // namespace Engine
