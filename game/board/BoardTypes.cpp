#include "game/board/BoardTypes.h"

#include "engine/scene/ComponentTypes.h"

namespace Kelvarn
{

void RegisterBoardTypes()
{
}

} // namespace Kelvarn
